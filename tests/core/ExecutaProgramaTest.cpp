// The launcher of the suite's programs: a direct start with "ok", no second copy while one runs, and
// the message for a missing program.
#include "core/ExecutaPrograma.h"
#include "core/Configuracao.h"
#include "core/Mensagens.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

TEST(ExecutaPrograma, StartsOnceWithOkAndReportsAMissingProgram) {
    QTemporaryDir pasta;
    DefinePastaPrograma(pasta.path());
    TMensageiroRoteiro mensageiro;
    DefineMensageiro(&mensageiro);
    // A name with a blank and a quote stays one argument-free path: no shell sees it.
    const QString programa = QDir(pasta.path()).filePath("compara 'x'.sh");
    const QString saida = QDir(pasta.path()).filePath("saida.txt");
    QFile f(programa);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("#!/bin/sh\necho \"$1\" >> '" + saida + "'\nsleep 2\n").toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_TRUE(ExecutaPrograma("compara 'x'.sh", "TfrmCompara"));
    EXPECT_TRUE(ExecutaPrograma("compara 'x'.sh", "TfrmCompara"));
    for (int i = 0; i < 100 && QFileInfo(saida).size() == 0; ++i)
        QThread::msleep(20);
    QFile s(saida);
    ASSERT_TRUE(s.open(QIODevice::ReadOnly));
    EXPECT_EQ(s.readAll(), "ok\n");
    EXPECT_TRUE(mensageiro.textos().isEmpty());

    EXPECT_FALSE(ExecutaPrograma("comparaxml.exe", "TfrmCompara"));
    ASSERT_EQ(mensageiro.mostradas().size(), 1u);
    EXPECT_EQ(mensageiro.mostradas()[0].titulo, "ATENÇÃO");
    EXPECT_EQ(mensageiro.textos()[0],
              "O arquivo " + QDir(pasta.path()).filePath("comparaxml.exe") + " não foi encontrado!");
    DefineMensageiro(nullptr);
    DefinePastaPrograma({});
}

TEST(ExecutaPrograma, AProgramThatEndedIsStartedAgain) {
    QTemporaryDir pasta;
    DefinePastaPrograma(pasta.path());
    const QString saida = QDir(pasta.path()).filePath("saida.txt");
    QFile f(QDir(pasta.path()).filePath("rapido.sh"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each start writes a line with its process number.
    f.write(("#!/bin/sh\necho \"$$\" >> '" + saida + "'\n").toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto linhas = [&] {
        QFile s(saida);
        QByteArrayList l = s.open(QIODevice::ReadOnly) ? s.readAll().split('\n') : QByteArrayList();
        l.removeAll(QByteArray());
        return l;
    };
    // Polls until the condition holds; the bound only stops a failing test.
    const auto espera = [](const auto& condicao) {
        QDeadlineTimer limite(30000);
        while (!condicao() && !limite.hasExpired())
            QThread::msleep(10);
        return condicao();
    };
    for (int vez = 1; vez <= 2; ++vez) {
        ASSERT_TRUE(ExecutaPrograma("rapido.sh", "TfrmCompara"));
        ASSERT_TRUE(espera([&] { return linhas().size() >= vez; }));
        EXPECT_EQ(linhas().size(), vez);
        // The shell has ended once its process no longer runs the script (gone, or a zombie not yet reaped).
        const QString processo =
            QStringLiteral("/proc/") + QString::fromLatin1(linhas().last()) + QStringLiteral("/cmdline");
        ASSERT_TRUE(espera([&] {
            QFile c(processo);
            return !c.open(QIODevice::ReadOnly) || !c.readAll().contains("rapido.sh");
        }));
    }
    DefinePastaPrograma({});
}

} // namespace
