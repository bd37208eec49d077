#pragma once
// What every benchmark shares: its command line (BANCO.FDB [MES] [ENTIDADE] [REPETICOES]), a clock in
// seconds, the main data module over the one database given and the process's memory.
#include "core/TDM.h"
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

struct TArgumentosBench {
    QString banco;
    int mes = 12;
    QString entidade = QStringLiteral("1");
    int repeticoes = 3;
};

inline std::optional<TArgumentosBench> LeArgumentosBench(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s BANCO.FDB [MES] [ENTIDADE] [REPETICOES]\n", argv[0]);
        return std::nullopt;
    }
    TArgumentosBench a;
    a.banco = QString::fromLocal8Bit(argv[1]);
    if (argc > 2)
        a.mes = std::atoi(argv[2]);
    if (argc > 3)
        a.entidade = QString::fromLocal8Bit(argv[3]);
    a.repeticoes = std::max(1, argc > 4 ? std::atoi(argv[4]) : 3);
    return a;
}

inline double segundos(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

// The benchmark database serves as exercise, chart and reference database alike.
inline TParametrosTDM ParametrosBench(const QString& banco, const QString& pastaDados) {
    TParametrosTDM p;
    p.principal.banco = banco;
    p.pcasp.banco = banco;
    p.tcefdb.banco = banco;
    p.pastaDados = pastaDados;
    p.pastaBancoAnterior = QFileInfo(banco).absolutePath();
    p.exercicio = 2024;
    return p;
}

// A line of /proc/self/status in kB ("VmHWM:" the peak, "VmRSS:" the resident set now), where the system
// tells it; -1 elsewhere.
inline long MemoriaKb(const char* chave) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(chave))
            return l.mid(int(qstrlen(chave))).trimmed().split(' ').value(0).toLong();
    return -1;
}

// With ZELTRA_BENCH_ARQUIVO set, a copy of the written document there; false when it could not be made.
inline bool CopiaArquivoBench(const QString& escrito) {
    const QString copia = qEnvironmentVariable("ZELTRA_BENCH_ARQUIVO");
    if (copia.isEmpty())
        return true;
    QFile::remove(copia);
    if (QFile::copy(escrito, copia))
        return true;
    std::fprintf(stderr, "could not copy %s to %s\n", qPrintable(escrito), qPrintable(copia));
    return false;
}

// The process's peak resident memory in MiB, where the system tells it; 0 elsewhere.
inline double MemoriaPicoMB() {
    const long pico = MemoriaKb("VmHWM:");
    return pico > 0 ? double(pico) / 1024.0 : 0.0;
}
