// Times each built record kind beside the bare grouping of its journal rows on the kind's own key (groups
// beside staged rows), the two in pairs whose sides alternate, and the previous-balance check of its staged
// rows (time per row, which stays flat when the check is linear: run it on two sizes of municipality), then
// the month's current-accounts document against the floor, the sorted grouping of the entity's journal up to
// the month's end, in pairs whose sides alternate, with its file size and the peak memory, and last the
// put-back of the month's staging a cancel at the document's end makes, against the document that staged
// it (rows, seconds, ratio). The error-log lines are counted apart from the kinds that have no builder
// yet: the synthetic municipality gives a clean document. Works on an existing exercise database
// (bench/contascorrentes.sh prepares one).
//
//   BenchContasCorrentes BANCO.FDB [MES] [ENTIDADE] [PARES]
//
// BENCH_LINHAS=N prints the first N error-log lines of the document (5 without it). BENCH_TAG=N stages and
// times only the kind of that tag and leaves the document out. With ZELTRA_BENCH_ARQUIVO set, the month's
// document is also copied there (the temporary folder goes with the run).
#include "bench/BenchComum.h"
#include "bench/BenchPares.h"
#include "bindings/TDocumentoMensal.h"
#include "core/Funcoes.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "core/TRestauracaoRodada.h"
#include "monthly/TCanalGravador.h"
#include "monthly/TdmMensais.h"
#include "monthly/current_accounts/TConstrutorRegistroCC.h"
#include "monthly/current_accounts/TContasCorrentes.h"
#include "monthly/current_accounts/TTiposRegistroCC.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// A builder writing into a fresh document of its own, as the driver makes one for each kind.
struct TConstrutorAvulso {
    std::unique_ptr<TXMLDocument> doc;
    bool erroTag = false;
    std::unique_ptr<TConstrutorRegistroCC> construtor;
    TConstrutorAvulso(TdmMensais& m, const TPeriodoContasCorrentes& periodo) {
        auto* raiz = AbreDocumentoMensal<ZELTRA_CONTASCORRENTES_2023_A::TXMLCCDetalheMovimentoMensal_t>(
            doc, TDocumentoMensal::ContasCorrentes, QStringLiteral("ZELTRA_CONTASCORRENTES_A"));
        construtor =
            std::make_unique<TConstrutorRegistroCC>(m, periodo, *raiz->ContasCorrentes()->Add(), erroTag);
    }
};

} // namespace

int main(int argc, char** argv) {
    const auto argumentos = LeArgumentosBench(argc, argv);
    if (!argumentos)
        return 2;
    const QString banco = argumentos->banco;
    const int mes = argumentos->mes;
    const QString entidade = argumentos->entidade;
    const int repeticoes = argumentos->repeticoes;
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // lines show while the run goes on
    try {
        TMensageiroRoteiro mensageiro;
        DefineMensageiro(&mensageiro);
        QTemporaryDir dados;
        TDM dm(ParametrosBench(banco, dados.path()));
        DM = &dm;
        const int ano = dm.Exercicio().toInt();
        {
            // The journal counts as posted up to the year's end.
            TConsulta q(dm.Conexao, "UPDATE TABEMPRESA SET TRAVA = :T WHERE EMPRESA = :E");
            q.setParam("T", QDate(ano, 12, 31));
            q.setParam("E", entidade.toInt());
            q.executa();
        }
        TCanalGravador canal;
        for (bool& parte : canal.partes)
            parte = true;
        TdmMensais m(dm);
        m.PreparaRodada(canal);
        m.escolhas.mesIndice = mes - 1;
        m.escolhas.mesTexto = QStringLiteral("Mes%1").arg(mes);
        m.escolhas.tipoTexto = QStringLiteral("BALANCETE-ISOLADO");
        m.ENTIDADE = entidade;
        m.CAMPO_ENTIDADE_ZELTRA = QStringLiteral(" CONDIA_TCE.UG ");
        m.GERA_ISOLADO = m.gravatabela = true;
        m.ANOSCHEMA = QString::number(ano);
        m.CAM = dados.path() + "/";
        m.TCE = m.SIAFI = QStringLiteral("1");
        // The months before are staged first, untimed, as the municipality's own runs leave them: the
        // kinds' openings compare with the last month that staged each current account.
        // With one kind asked, only that kind is staged: its comparison reads its own table alone.
        const int soTag = qEnvironmentVariableIntValue("BENCH_TAG");
        TFormaCC forma;
        forma.vinculo = forma.previsao = forma.cronograma = true;
        QElapsedTimer preparo;
        preparo.start();
        for (int anterior = 1; anterior < mes; ++anterior) {
            m.escolhas.mesIndice = anterior - 1;
            m.escolhas.mesTexto = QStringLiteral("Mes%1").arg(anterior);
            m.verificasaldo = false;
            if (const TTipoRegistroCC* so = soTag ? TTiposRegistroCC::PorTag(soTag, forma) : nullptr) {
                const TPeriodoContasCorrentes antes =
                    TPeriodoContasCorrentes::Monta(anterior, ano, std::nullopt, entidade, {}, false);
                TConstrutorAvulso(m, antes).construtor->Executa(*so);
            } else
                TContasCorrentes(m).contasCorrentes();
            canal.limpaLog();
            canal.limpaLista();
        }
        if (mes > 1)
            std::printf("months 1 to %d staged beforehand in %.1f s\n", mes - 1, segundos(preparo));
        m.escolhas.mesIndice = mes - 1;
        m.escolhas.mesTexto = QStringLiteral("Mes%1").arg(mes);
        const TPeriodoContasCorrentes periodo =
            TPeriodoContasCorrentes::Monta(mes, ano, std::nullopt, entidade, {}, false);

        m.verificasaldo = true;
        // Per kind: its builder against the bare grouping of its journal rows on its own key.
        std::printf("entity %s, period %d\n", qPrintable(entidade), mes);
        std::printf("%-34s %9s %9s %9s %8s %7s %8s %8s\n", "kind", "groups", "staged", "builder", "grouping",
                    "ratio", "check", "us/row");
        long long linhasVerificadas = 0;
        double somaVerificacoes = 0;
        long long errosTipos = 0;
        double somaAgrupamentos = 0;
        for (int parte = 1; parte <= 7; ++parte)
            for (int tag : TContasCorrentes::TagsDaParte(parte)) {
                const TTipoRegistroCC* tipo = TTiposRegistroCC::PorTag(tag, forma);
                if (!tipo || (soTag && tipo->tag != soTag))
                    continue;
                TConsulta agrupamento(dm.Conexao);
                {
                    TConstrutorAvulso avulso(m, periodo);
                    agrupamento.setSql(avulso.construtor->sqlAgrupamento(*tipo));
                    avulso.construtor->liga(agrupamento);
                }
                // Builder and bare grouping in pairs whose sides alternate.
                int grupos = 0, estagiadas = 0;
                const TPares par = MedePares(
                    repeticoes,
                    [&] {
                        m.verificasaldo = true;
                        canal.limpaLog();
                        canal.limpaLista();
                        TConstrutorAvulso avulso(m, periodo);
                        avulso.construtor->Executa(*tipo);
                        estagiadas = avulso.construtor->linhasEstagiadas();
                    },
                    [&] {
                        grupos = 0;
                        for (agrupamento.abre(); !agrupamento.eof(); agrupamento.proximo())
                            ++grupos;
                        agrupamento.fecha();
                    });
                const double tipoMediana = Mediana(par.lado), agrupamentoMediana = Mediana(par.referencia);
                // The check's read of the rows just stored, with the previous balance of each.
                int verificadas = 0;
                const double verifica = Cronometra([&] {
                    verificadas =
                        int(TConstrutorAvulso(m, periodo).construtor->linhasVerificadas(*tipo).size());
                });
                linhasVerificadas += verificadas;
                somaVerificacoes += verifica;
                errosTipos += static_cast<long long>(canal.log.size());
                somaAgrupamentos += agrupamentoMediana;
                // A refused staging names its database error.
                for (const QString& l : canal.log.filter(QStringLiteral("ERRO: ")).mid(0, 1))
                    if (l.startsWith(QStringLiteral("ERRO: ")))
                        std::printf("  %s\n", qPrintable(QString(l).replace('\n', ' ')));
                std::printf("%-34s %9d %9d %8.3fs %7.3fs %7.2f %7.3fs %8.1f\n", qPrintable(tipo->legenda()),
                            grupos, estagiadas, tipoMediana, agrupamentoMediana, par.razao(), verifica,
                            verificadas ? verifica * 1e6 / verificadas : 0.0);
            }
        std::printf(
            "(staged rows equal to groups; builder and grouping: medians of %d alternated pairs, the ratio "
            "the median of the pairs' ratios)\n",
            repeticoes);
        std::printf("previous-balance check: %lld staged rows in %.3f s, %.1f us per row\n",
                    linhasVerificadas, somaVerificacoes,
                    linhasVerificadas ? somaVerificacoes * 1e6 / linhasVerificadas : 0.0);
        if (soTag) {
            DM = nullptr;
            DefineMensageiro(nullptr);
            return 0;
        }

        // The month's whole document against the floor.
        TPisoOrdenado piso(dm.Conexao, entidade.toInt(), periodo.fim);
        QStringList linhas;
        const TPares documento = MedePares(
            repeticoes,
            [&] {
                canal.limpaLog();
                canal.limpaLista();
                TContasCorrentes(m).contasCorrentes();
                linhas = canal.log;
            },
            [&] { piso.executa(); });
        const QStringList ausentes = TContasCorrentes::RegistrosAusentes(0);
        QStringList outras;
        for (const QString& l : linhas)
            if (!ausentes.contains(l))
                outras << l;
        const QFileInfo arquivo(QDir(m.CAM).filePath(
            TContasCorrentes::NomeArquivo(m.escolhas.tipoTexto, m.ANOSCHEMA, mes, m.escolhas.mesTexto)));
        std::printf(
            "(c) the month's document: file %.1f MB, peak memory %.1f MB; floor: the sorted grouping, %s\n",
            double(arquivo.size()) / 1048576.0, MemoriaPicoMB(), qPrintable(piso.plano()));
        documento.imprime("    the document against the floor", "5.00 or less");
        CopiaArquivoBench(arquivo.filePath());
        std::printf("    (the kinds' bare groupings add up to %.3f s)\n", somaAgrupamentos);
        std::printf(
            "error-log lines: kinds %lld; document %lld besides the %lld kinds without builder (a clean "
            "run has none)\n",
            errosTipos, static_cast<long long>(outras.size()), static_cast<long long>(ausentes.size()));
        const int mostradas =
            qEnvironmentVariableIsSet("BENCH_LINHAS") ? qEnvironmentVariableIntValue("BENCH_LINHAS") : 5;
        for (const QString& l : outras.mid(0, mostradas))
            std::printf("  %s\n", qPrintable(l));

        // (d) A cancel at the document's end puts back the month's staging (every kind's rows, keys
        // included) and the earlier file: the put-back against the document that staged it, pair by pair
        // (each put-back needs the staging just before it).
        TPares desfeitos;
        qint64 linhasDesfeitas = 0;
        int avancos = 0;
        for (int r = 0; r < repeticoes; ++r) {
            TRestauracaoRodada livro;
            m.restauracao = &livro;
            canal.limpaLog();
            canal.limpaLista();
            const double estagio = Cronometra([&] { TContasCorrentes(m).contasCorrentes(); });
            m.restauracao = nullptr;
            avancos = 0;
            const double desfaz = Cronometra([&] {
                livro.Restaura(dm.Conexao, [&](qint64, qint64 total) {
                    linhasDesfeitas = total;
                    ++avancos;
                });
            });
            desfeitos.lado.push_back(desfaz);
            desfeitos.referencia.push_back(estagio);
            desfeitos.razoes.push_back(estagio > 0 ? desfaz / estagio : 0);
        }
        std::printf("(d) put-back of the month's staging: %lld rows and files, progress told %d times\n",
                    static_cast<long long>(linhasDesfeitas), avancos);
        desfeitos.imprime("    the put-back against the document that staged it", "1.00 or less");
        DM = nullptr;
        DefineMensageiro(nullptr);
        return 0;
    } catch (const TErroBanco& e) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(e.mensagem()), qPrintable(e.sql()));
    } catch (const ErroConversao& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensagem()));
    }
    return 1;
}
