// Times the month's trial balance of one entity against the sorted grouping of the journal rows it reads
// (the floor), and the view with checks against the calculation, each ratio the median of pairs whose
// sides alternate, on an existing exercise database (bench/balancete.sh builds one).
//
//   BenchBalancete BANCO.FDB [MES] [ENTIDADE] [PARES]
#include "bench/BenchComum.h"
#include "bench/BenchPares.h"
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

// (d) the month's view and checks of one type against the calculation of that type, in pairs; then each
// rule family on its own against the floor.
void TempoVisualizacao(TDM& dm, int mes, int tipo, const QString& entidade, int ano, int repeticoes,
                       double piso) {
    TDmBalanceteZELTRA bal(dm);
    bal.Tag = 88;
    bal.CALCULA_BALANCETE(mes, tipo, entidade);
    QStringList memo;
    const TPares r = MedePares(
        repeticoes, [&] { bal.VISUALIZAR(entidade, mes, tipo, true, tipo != 0, {}, tipo == 0, memo, false); },
        [&] { abreFormBalancete(dm, mes, tipo, entidade); });
    std::printf("(d) type %d, %d rows, %lld report lines\n", tipo, bal.cdsbalancete.recordCount(),
                static_cast<long long>(memo.size()));
    r.imprime("    view with checks against the calculation", "1.50 or less");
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
        std::printf("    stage %-36s %8.3f s (%.2f x the floor)\n", e.nome, melhor, melhor / piso);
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

        // The same journal rows the calculation reads for a month: the entity's postings up to its end,
        // grouped on the optimiser's own plan (it walks the account index) and on the sorted floor.
        TConsulta agregacao(dm.Conexao, "SELECT BALCO, SUM(DEBIT), SUM(CREDI) FROM CONDIA_TCE WHERE UG = :UG "
                                        "AND DATAE <= :FIM GROUP BY BALCO");
        TPisoOrdenado piso(dm.Conexao, entidade.toInt(), periodo.fim);
        long long linhasDiario = 0;
        {
            TConsulta q(dm.Conexao, "SELECT COUNT(*) FROM CONDIA_TCE WHERE UG = :UG AND DATAE <= :FIM");
            q.setParam("UG", entidade.toInt());
            q.setParam("FIM", periodo.fim);
            q.abre();
            linhasDiario = q.valor(0).toLongLong();
        }
        int contas = 0, linhasBalancete = 0;
        const double navegada = Cronometra([&] {
            agregacao.setParam("UG", entidade.toInt());
            agregacao.setParam("FIM", periodo.fim);
            for (agregacao.abre(); !agregacao.eof(); agregacao.proximo())
                ++contas;
            agregacao.fecha();
        });
        abreFormBalancete(dm, mes, tbEntidade, entidade); // warms the cache
        const TPares calculo = MedePares(
            repeticoes, [&] { abreFormBalancete(dm, mes, tbEntidade, entidade); }, [&] { piso.executa(); });
        const double tempoPiso = Mediana(calculo.referencia);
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
        std::printf("floor: the sorted grouping, %s\n", qPrintable(piso.plano()));
        std::printf("(b) the grouping on the optimiser's own plan: %.3f s (once; %.2f x the floor)\n",
                    navegada, navegada / tempoPiso);
        calculo.imprime("(a) month's calculation against the floor", "1.50 or less");
        std::printf("(c) trial-balance document: %6.3f s (best of %d; %lld bytes)\n", melhorDocumento,
                    repeticoes, static_cast<long long>(bytesDocumento));
        // Every rule family may ask the chart question; the bench answers it as the national chart.
        DefineVerificadorMCASP([] { return true; });
        TempoVisualizacao(dm, mes, tbEntidade, entidade, ano, repeticoes, tempoPiso);
        TempoVisualizacao(dm, mes, tbPorEntidade, entidade, ano, repeticoes, tempoPiso);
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
