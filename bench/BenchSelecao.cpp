// Times the loading of each tab of the record-selection screen (InicializaCds with that tab alone,
// deadlines and detail lists included) and the tab's own listing read to the end, both against the plain
// listing of the same rows without the columns the tab reads per row from other tables (first contract,
// commitment, price registration, publication, supplier, documents: NULL in their place); a tab that reads
// them once per look-up, grouped by key, times its listing as that listing plus those reads, and reports the
// peak memory of each load against its rows, on an exercise database with procurement records
// (bench/selecao.sh builds one). Each repetition times both sides, the one that goes first alternating,
// so the median of their ratios holds under a machine whose load changes between repetitions.
//
//   BenchSelecao BANCO.FDB [MES] [ENTIDADE] [REPETICOES] [ABAS]
// ABAS: the kinds to time by their file codes ("LICITACAO,EMPENHO"); all of them by default.
#include "bench/BenchComum.h"
#include "core/Mensagens.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "procurement/TTiposSelecao.h"
#include "procurement/TdmSelecaoLicit.h"
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Restarts the peak resident memory count where the system allows it.
bool ZeraPico() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

void CarregaAba(TdmSelecaoLicit& sel, TTipoSel tipo) {
    bool abas[QtdTiposSel] = {};
    abas[size_t(tipo)] = true;
    sel.InicializaCds(abas[0], abas[1], abas[2], abas[3], abas[4], abas[5], abas[6], abas[7]);
}

} // namespace

int main(int argc, char** argv) {
    const auto argumentos = LeArgumentosBench(argc, argv);
    if (!argumentos)
        return 2;
    const int repeticoes = argumentos->repeticoes;
    const QString entidade = argumentos->entidade;
    try {
        std::setvbuf(stdout, nullptr, _IOLBF, 0); // figures appear as each tab ends
        TMensageiroRoteiro mensageiro;
        DefineMensageiro(&mensageiro);
        QTemporaryDir dados;
        TDM dm(ParametrosBench(argumentos->banco, dados.path()));
        DM = &dm;
        QString exercicio;
        {
            TConsulta q(dm.Conexao, QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI"));
            q.abre();
            exercicio = q.eof() ? QString() : q.valor(0).toString().trimmed();
        }
        const QVariantMap params = {{QStringLiteral("MEXER"), exercicio},
                                    {QStringLiteral("EMPRESA"), entidade.toInt()}};
        const QStringList abas =
            argc > 5 ? QString::fromLocal8Bit(argv[5]).toUpper().split(QLatin1Char(','), Qt::SkipEmptyParts)
                     : QStringList();
        const bool pico = ZeraPico();
        std::printf("entity %s, exercise %s, best of %d and median of the paired ratios; memory: %s\n",
                    qPrintable(entidade), qPrintable(exercicio), repeticoes,
                    pico ? "peak resident growth of each load" : "peak resident (cannot be reset here)");
        std::printf("%-30s %9s %10s %10s %10s %7s %7s %7s %12s %10s\n", "tab", "rows", "bare s", "list s",
                    "load s", "list x", "load x", "median", "peak kB", "B/row");
        double somaSelect = 0, somaCarga = 0;
        for (const TTipoSelecao& k : TiposSelecao()) {
            if (!abas.isEmpty() && !abas.contains(QLatin1String(k.tipoArquivo)))
                continue;
            // The tab's listing as the load reads it: with its look-ups per row, or without them followed
            // by their grouped reads.
            const QStringList agrupadas = SqlConsultasAgrupadas(k.tipo);
            const QString sql = SqlSelecao(k.tipo, false), completo = SqlSelecao(k.tipo, agrupadas.isEmpty());
            double melhorSelect = 1e99, melhorLista = 1e99, melhorCarga = 1e99, melhorPorLinha = 1e99;
            std::vector<double> razoes;
            long linhas = 0, linhasCds = 0, picoKb = 0;
            for (int i = 0; i < repeticoes; ++i) {
                const auto lista = [&](const QString& texto) {
                    QElapsedTimer t;
                    t.start();
                    TConsulta q(dm.Conexao, texto);
                    q.setParams(params);
                    linhas = 0;
                    for (q.abre(); !q.eof(); q.proximo())
                        ++linhas;
                    q.fecha();
                    return segundos(t);
                };
                const auto carrega = [&] {
                    TdmSelecaoLicit sel(dm.Conexao, &dm.ConexaoPCASP);
                    sel._empresa = entidade;
                    ZeraPico();
                    const long antes = MemoriaKb("VmRSS:");
                    QElapsedTimer t;
                    t.start();
                    CarregaAba(sel, k.tipo);
                    const double carga = segundos(t);
                    picoKb = std::max(picoKb, MemoriaKb("VmHWM:") - (pico ? antes : 0));
                    TClientDataSet& cds = sel.Cds(k.tipo);
                    cds.setFiltro({});
                    linhasCds = cds.recordCount();
                    return carga;
                };
                double select = 0, carga = 0;
                if (i % 2 == 0) {
                    select = lista(sql);
                    carga = carrega();
                } else {
                    carga = carrega();
                    select = lista(sql);
                }
                // The tab's own listing, look-ups included, read to the end.
                double completa = lista(completo);
                const long linhasLista = linhas;
                for (const QString& agrupada : agrupadas)
                    completa += lista(agrupada);
                linhas = linhasLista;
                if (!agrupadas.isEmpty())
                    melhorPorLinha = std::min(melhorPorLinha, lista(SqlSelecao(k.tipo)));
                linhas = linhasLista;
                melhorLista = std::min(melhorLista, completa);
                melhorSelect = std::min(melhorSelect, select);
                melhorCarga = std::min(melhorCarga, carga);
                razoes.push_back(carga / select);
            }
            if (linhasCds != linhas)
                std::printf("  (rows differ: %ld in the dataset, %ld in the select)\n", linhasCds, linhas);
            somaSelect += melhorSelect;
            somaCarga += melhorCarga;
            std::sort(razoes.begin(), razoes.end());
            const size_t meio = razoes.size() / 2;
            const double mediana = razoes.size() % 2 ? razoes[meio] : (razoes[meio - 1] + razoes[meio]) / 2;
            std::printf("%-30s %9ld %10.3f %10.3f %10.3f %7.2f %7.2f %7.2f %12ld %10.0f\n",
                        qPrintable(QString::fromUtf8(k.nome)), linhas, melhorSelect, melhorLista, melhorCarga,
                        melhorLista / melhorSelect, melhorCarga / melhorSelect, mediana, picoKb,
                        linhas ? picoKb * 1024.0 / double(linhas) : 0.0);
            if (!agrupadas.isEmpty())
                std::printf("%-30s %9s %10s %10.3f %10s %7.2f  (look-ups read per row instead)\n", "", "", "",
                            melhorPorLinha, "", melhorPorLinha / melhorSelect);
        }
        std::printf("%-30s %9s %10.3f %10.3f %7.2f\n", "all tabs", "", somaSelect, somaCarga,
                    somaCarga > 0 ? somaCarga / somaSelect : 0.0);
        std::printf("(list x: the tab's listing against the same rows without its look-ups; load x and its "
                    "median: the tab's whole load, deadlines and dataset included; target 1.50 or less)\n");
        std::printf("peak memory since the last load: %ld kB\n", MemoriaKb("VmHWM:"));
        DM = nullptr;
        DefineMensageiro(nullptr);
        return 0;
    } catch (const TErroBanco& e) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(e.mensagem()), qPrintable(e.sql()));
    } catch (const TErroZeltra& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensagem()));
    }
    return 1;
}
