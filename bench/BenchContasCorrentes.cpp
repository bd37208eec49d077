// Times available funds (kind 1) against the bare grouping of its journal rows on the kind's own key
// (entity, source, application code, account), like with like: (a) every phase of the kind, (s) its
// staging statement alone, (b) the grouping alone; then the month's current-accounts document. The
// error-log lines of the runs are counted: the synthetic municipality gives a clean document. Works on
// an existing exercise database (bench/contascorrentes.sh prepares one).
//
//   BenchContasCorrentes BANCO.FDB [MES] [ENTIDADE] [REPETICOES]
#include "bench/BenchComum.h"
#include "bindings/TDocumentoMensal.h"
#include "core/Funcoes.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "core/TEscopoTransacao.h"
#include "monthly/TCanalGravador.h"
#include "monthly/TdmMensais.h"
#include "monthly/current_accounts/TConstrutorRegistroCC.h"
#include "monthly/current_accounts/TContasCorrentes.h"
#include "monthly/current_accounts/TTiposRegistroCC.h"
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    const auto argumentos = LeArgumentosBench(argc, argv);
    if (!argumentos)
        return 2;
    const QString banco = argumentos->banco;
    const int mes = argumentos->mes;
    const QString entidade = argumentos->entidade;
    const int repeticoes = argumentos->repeticoes;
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
        m.ComboMesIndex = mes - 1;
        m.ComboMesText = QStringLiteral("Mes%1").arg(mes);
        m.ComboTipoText = QStringLiteral("BALANCETE-ISOLADO");
        m.ENTIDADE = entidade;
        m.CAMPO_ENTIDADE_ZELTRA = QStringLiteral(" CONDIA_TCE.UG ");
        m.GERA_ISOLADO = m.gravatabela = true;
        m.ANOSCHEMA = QString::number(ano);
        m.CAM = dados.path() + "/";
        m.TCE = m.SIAFI = QStringLiteral("1");
        const TPeriodoContasCorrentes periodo =
            TPeriodoContasCorrentes::Monta(mes, ano, std::nullopt, entidade, {}, false);

        // The bare grouping: the journal rows of the kind, grouped on its key, as the staging reads them.
        const TTipoRegistroCC& tipo = TTiposRegistroCC::DisponibilidadeFinanceira();
        m.verificasaldo = true;
        TConsulta agrupamento(dm.Conexao);
        TConsulta estagio(dm.Conexao);
        {
            std::unique_ptr<TXMLDocument> doc;
            auto* raiz = AbreDocumentoMensal<ZELTRA_CONTASCORRENTES_2023_A::TXMLCCDetalheMovimentoMensal_t>(
                doc, TDocumentoMensal::ContasCorrentes, QStringLiteral("ZELTRA_CONTASCORRENTES_A"));
            bool erroTag = false;
            TConstrutorRegistroCC construtor(m, periodo, *raiz->ContasCorrentes()->Add(), erroTag);
            agrupamento.setSql(construtor.sqlAgrupamento(tipo));
            construtor.liga(agrupamento);
            estagio.setSql(construtor.sqlEstagio(tipo));
            construtor.liga(estagio);
        }

        double melhorAgrupamento = 1e99, melhorEstagio = 1e99, melhorTipo = 1e99, melhorDocumento = 1e99;
        int grupos = 0, inseridas = 0, estagiadas = 0;
        long long errosTipo = 0, errosDocumento = 0;
        for (int i = 0; i < repeticoes; ++i) {
            QElapsedTimer t;
            t.start();
            grupos = 0;
            for (agrupamento.abre(); !agrupamento.eof(); agrupamento.proximo())
                ++grupos;
            agrupamento.fecha();
            melhorAgrupamento = std::min(melhorAgrupamento, segundos(t));

            {
                // The staging statement alone, undone afterwards.
                TEscopoTransacao transacao(dm.Conexao);
                t.restart();
                inseridas = estagio.executa();
                melhorEstagio = std::min(melhorEstagio, segundos(t));
                transacao.rollback();
            }

            std::unique_ptr<TXMLDocument> doc;
            auto* raiz = AbreDocumentoMensal<ZELTRA_CONTASCORRENTES_2023_A::TXMLCCDetalheMovimentoMensal_t>(
                doc, TDocumentoMensal::ContasCorrentes, QStringLiteral("ZELTRA_CONTASCORRENTES_A"));
            bool erroTag = false;
            m.verificasaldo = true;
            canal.limpaLog();
            canal.limpaLista();
            t.restart();
            TConstrutorRegistroCC construtor(m, periodo, *raiz->ContasCorrentes()->Add(), erroTag);
            construtor.Executa(tipo);
            melhorTipo = std::min(melhorTipo, segundos(t));
            estagiadas = construtor.linhasEstagiadas();
            errosTipo = static_cast<long long>(canal.log.size());

            canal.limpaLog();
            canal.limpaLista();
            t.restart();
            TContasCorrentes(m).contasCorrentes();
            melhorDocumento = std::min(melhorDocumento, segundos(t));
            errosDocumento = static_cast<long long>(canal.log.size());
        }
        std::printf("entity %s, period %d, key entity/source/application code/account: %d groups, %d rows "
                    "staged by the statement, %d by the kind\n",
                    qPrintable(entidade), mes, grupos, inseridas, estagiadas);
        std::printf("(a) kind 1, all phases:          %8.3f s (best of %d)\n", melhorTipo, repeticoes);
        std::printf("(s) kind 1, staging statement:   %8.3f s (best of %d)\n", melhorEstagio, repeticoes);
        std::printf("(b) bare grouping on the key:    %8.3f s (best of %d)\n", melhorAgrupamento, repeticoes);
        std::printf("ratio (a)/(b), all phases:       %8.2f (target: 2.00 or less)\n",
                    melhorTipo / melhorAgrupamento);
        std::printf("ratio (s)/(b), staging:          %8.2f\n", melhorEstagio / melhorAgrupamento);
        std::printf("(c) the month's document:        %8.3f s (best of %d)\n", melhorDocumento, repeticoes);
        std::printf("error-log lines: kind 1 %lld, document %lld (a clean run has none)\n", errosTipo,
                    errosDocumento);
        if (errosDocumento > 0)
            for (const QString& l : canal.log.mid(0, 5))
                std::printf("  %s\n", qPrintable(l));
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
