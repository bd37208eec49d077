// Times the month's trial balance of one entity against the bare aggregation of the journal rows it
// reads, on an existing exercise database (bench/balancete.sh builds one).
//
//   BenchBalancete BANCO.FDB [MES] [ENTIDADE] [REPETICOES]
#include "bench/BenchComum.h"
#include "core/Funcoes.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "monthly/TCanalGravador.h"
#include "monthly/TDmBalanceteZELTRA.h"
#include "monthly/TRegrasBalancete.h"
#include "monthly/TValidacaoBalancete.h"
#include "monthly/TdmMensais.h"
#include "rules/VerificaTCE.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// (d) the month's view and checks of one type: the whole view, then each rule family on its own.
void TempoVisualizacao(TDM& dm, int mes, int tipo, const QString& entidade, int ano, int repeticoes,
                       double agregacao) {
    TDmBalanceteZELTRA bal(dm);
    bal.Tag = 88;
    bal.CALCULA_BALANCETE(mes, tipo, entidade);
    double melhorVista = 1e99;
    QStringList memo;
    for (int i = 0; i < repeticoes; ++i) {
        QElapsedTimer t;
        t.start();
        bal.VISUALIZAR(entidade, mes, tipo, true, tipo != 0, {}, tipo == 0, memo, false);
        melhorVista = std::min(melhorVista, segundos(t));
    }
    std::printf(
        "(d) view with checks, type %d: %8.3f s (%d rows, %lld report lines; %.2f x the aggregation)\n", tipo,
        melhorVista, bal.cdsbalancete.recordCount(), static_cast<long long>(memo.size()),
        melhorVista / agregacao);
    struct Etapa {
        const char* nome;
        void (*regra)(TValidacaoBalancete&);
    };
    const Etapa etapas[] = {{"47.4 pairs and groups", RegrasPares474},
                            {"system totals, opening and closing", RegrasTotaisSistemas},
                            {"inverted balances", RegrasSaldosInvertidos},
                            {"chart equations", RegrasEquacoesPlano},
                            {"closing movements", RegraMovimentoEncerramento}};
    for (const Etapa& e : etapas) {
        double melhor = 1e99;
        for (int i = 0; i < repeticoes; ++i) {
            QStringList linhas;
            TValidacaoBalancete v(dm.Conexao, mes, ano, dm.Estado(), VERIFICA_MCASP(), linhas);
            if (tipo == 0)
                v.filtroUG = bal.EMPRESA_MESMO_COD_ZELTRA("A.UG", entidade, v.parametros);
            else
                v.filtroUG = QStringLiteral(" AND A.UG <> 0 ");
            QElapsedTimer t;
            t.start();
            e.regra(v);
            melhor = std::min(melhor, segundos(t));
        }
        std::printf("    stage %-36s %8.3f s (%.2f x the aggregation)\n", e.nome, melhor, melhor / agregacao);
    }
}

} // namespace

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
        const TPeriodoBalancete periodo = TDmBalanceteZELTRA::Periodo(mes, ano, std::nullopt, false);

        // The same journal rows the calculation reads for a month: the entity's postings up to its end.
        const QString somas =
            "SELECT BALCO, SUM(DEBIT), SUM(CREDI) FROM CONDIA_TCE WHERE UG = :UG AND DATAE <= :FIM "
            "GROUP BY BALCO";
        TConsulta agregacao(dm.Conexao, somas);
        // The optimiser walks the account index for the grouping; this one sorts instead, as the calculation
        // does.
        TConsulta agregacaoOrdenada(dm.Conexao,
                                    somas + " PLAN SORT (CONDIA_TCE INDEX (IX_CONDIA_TCE_DATAE))");
        long long linhasDiario = 0;
        {
            TConsulta q(dm.Conexao, "SELECT COUNT(*) FROM CONDIA_TCE WHERE UG = :UG AND DATAE <= :FIM");
            q.setParam("UG", entidade.toInt());
            q.setParam("FIM", periodo.fim);
            q.abre();
            linhasDiario = q.valor(0).toLongLong();
        }
        double melhorCalculo = 1e99, melhorAgregacao = 1e99, melhorOrdenada = 1e99;
        int contas = 0, linhasBalancete = 0;
        for (int i = 0; i < repeticoes; ++i) {
            QElapsedTimer t;
            t.start();
            agregacao.setParam("UG", entidade.toInt());
            agregacao.setParam("FIM", periodo.fim);
            contas = 0;
            for (agregacao.abre(); !agregacao.eof(); agregacao.proximo())
                ++contas;
            agregacao.fecha();
            melhorAgregacao = std::min(melhorAgregacao, segundos(t));

            t.restart();
            agregacaoOrdenada.setParam("UG", entidade.toInt());
            agregacaoOrdenada.setParam("FIM", periodo.fim);
            for (agregacaoOrdenada.abre(); !agregacaoOrdenada.eof(); agregacaoOrdenada.proximo()) {
            }
            agregacaoOrdenada.fecha();
            melhorOrdenada = std::min(melhorOrdenada, segundos(t));

            t.restart();
            abreFormBalancete(dm, mes, tbEntidade, entidade);
            melhorCalculo = std::min(melhorCalculo, segundos(t));
        }
        {
            TConsulta q(dm.Conexao, "SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE MES = :MES");
            q.setParam("MES", mes);
            q.abre();
            linhasBalancete = q.valor(0).toInt();
        }
        // (c) the trial-balance document of the month from the rows just stored (the recalculation
        // question is answered No by the recorder's default).
        double melhorDocumento = 1e99;
        qint64 bytesDocumento = 0;
        {
            QTemporaryDir saida;
            TCanalGravador canal;
            TdmMensais mensais(dm);
            mensais.PreparaRodada(canal);
            mensais.ENTIDADE = entidade;
            mensais.escolhas.mesIndice = mes - 1;
            mensais.escolhas.mesTexto = QStringLiteral("MES");
            mensais.escolhas.tipoIndice = 0;
            mensais.escolhas.tipoTexto = QStringLiteral("BALANCETE-ISOLADO");
            mensais.ANOSCHEMA = QString::number(ano);
            mensais.CAM = saida.path() + "/";
            mensais.TCE = QStringLiteral("1");
            mensais.SIAFI = QStringLiteral("0000");
            for (int i = 0; i < repeticoes; ++i) {
                QElapsedTimer t;
                t.start();
                mensais.ContasContabeis();
                melhorDocumento = std::min(melhorDocumento, segundos(t));
            }
            const QStringList arquivos = QDir(saida.path()).entryList(QDir::Files);
            if (!arquivos.isEmpty())
                bytesDocumento = QFileInfo(saida.filePath(arquivos.first())).size();
        }
        std::printf("journal lines read: %lld (entity %s, period %d; %d accounts in the aggregation)\n",
                    linhasDiario, qPrintable(entidade), mes, contas);
        std::printf("trial-balance rows stored: %d\n", linhasBalancete);
        std::printf("(a) month's calculation:  %8.3f s (best of %d)\n", melhorCalculo, repeticoes);
        std::printf("(b) bare aggregation:     %8.3f s (best of %d)\n", melhorAgregacao, repeticoes);
        std::printf("(b') bare aggregation, sorted over the date index as the calculation reads: %8.3f s\n",
                    melhorOrdenada);
        std::printf("ratio (a)/(b):            %8.2f (target: 1.50 or less)\n",
                    melhorCalculo / melhorAgregacao);
        std::printf("ratio (a)/(b'):           %8.2f\n", melhorCalculo / melhorOrdenada);
        std::printf("(c) trial-balance document: %6.3f s (best of %d; %lld bytes)\n", melhorDocumento,
                    repeticoes, static_cast<long long>(bytesDocumento));
        // Every rule family may ask the chart question; the bench answers it as the national chart.
        DefineVerificadorMCASP([] { return true; });
        TempoVisualizacao(dm, mes, tbEntidade, entidade, ano, repeticoes, melhorAgregacao);
        TempoVisualizacao(dm, mes, tbPorEntidade, entidade, ano, repeticoes, melhorAgregacao);
        std::printf("peak memory: %ld kB\n", MemoriaKb("VmHWM:"));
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
