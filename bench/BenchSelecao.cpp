// Times the loading of each tab of the record-selection screen (InicializaCds with that tab alone,
// deadlines and detail lists included) against the bare listing SELECT of the tab read to the end, and
// reports the peak memory of each load against its rows, on an exercise database with procurement
// records (bench/selecao.sh builds one).
//
//   BenchSelecao BANCO.FDB [MES] [ENTIDADE] [REPETICOES]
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

namespace {

long LeStatusKb(const char* campo) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(campo))
            return l.mid(int(qstrlen(campo))).trimmed().split(' ').value(0).toLong();
    return -1;
}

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
        const bool pico = ZeraPico();
        std::printf("entity %s, exercise %s, best of %d; memory: %s\n", qPrintable(entidade),
                    qPrintable(exercicio), repeticoes,
                    pico ? "peak resident growth of each load" : "peak resident (cannot be reset here)");
        std::printf("%-30s %9s %10s %10s %7s %12s %10s\n", "tab", "rows", "select s", "load s", "ratio",
                    "peak kB", "B/row");
        double somaSelect = 0, somaCarga = 0;
        for (const TTipoSelecao& k : TiposSelecao()) {
            const QString sql = SqlSelecao(k.tipo);
            double melhorSelect = 1e99, melhorCarga = 1e99;
            long linhas = 0, linhasCds = 0, picoKb = 0;
            for (int i = 0; i < repeticoes; ++i) {
                QElapsedTimer t;
                t.start();
                TConsulta q(dm.Conexao, sql);
                q.setParams(params);
                linhas = 0;
                for (q.abre(); !q.eof(); q.proximo())
                    ++linhas;
                q.fecha();
                melhorSelect = std::min(melhorSelect, segundos(t));

                TdmSelecaoLicit sel(dm.Conexao, &dm.ConexaoPCASP);
                sel._empresa = entidade;
                ZeraPico();
                const long antes = LeStatusKb("VmRSS:");
                t.restart();
                CarregaAba(sel, k.tipo);
                melhorCarga = std::min(melhorCarga, segundos(t));
                picoKb = std::max(picoKb, LeStatusKb("VmHWM:") - (pico ? antes : 0));
                TClientDataSet& cds = sel.Cds(k.tipo);
                cds.setFiltro({});
                linhasCds = cds.recordCount();
            }
            if (linhasCds != linhas)
                std::printf("  (rows differ: %ld in the dataset, %ld in the select)\n", linhasCds, linhas);
            somaSelect += melhorSelect;
            somaCarga += melhorCarga;
            std::printf("%-30s %9ld %10.3f %10.3f %7.2f %12ld %10.0f\n",
                        qPrintable(QString::fromUtf8(k.nome)), linhas, melhorSelect, melhorCarga,
                        melhorCarga / melhorSelect, picoKb, linhas ? picoKb * 1024.0 / double(linhas) : 0.0);
        }
        std::printf("%-30s %9s %10.3f %10.3f %7.2f   (target: 2.00 or less per tab)\n", "all tabs", "",
                    somaSelect, somaCarga, somaCarga / somaSelect);
        std::printf("peak memory since the last load: %ld kB\n", LeStatusKb("VmHWM:"));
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
