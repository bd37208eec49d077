// The launcher of the suite's programs: a direct start with "ok", no second copy while one runs, and
// the message for a missing program.
#include "core/ExecutaPrograma.h"
#include "core/Configuracao.h"
#include "core/Mensagens.h"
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
    f.write(("#!/bin/sh\necho \"$1\" >> '" + saida + "'\n").toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto linhas = [&] {
        QFile s(saida);
        return s.open(QIODevice::ReadOnly) ? s.readAll().count('\n') : 0;
    };
    for (int vez = 1; vez <= 2; ++vez) {
        ASSERT_TRUE(ExecutaPrograma("rapido.sh", "TfrmCompara"));
        for (int i = 0; i < 250 && linhas() < vez; ++i)
            QThread::msleep(20);
        EXPECT_EQ(linhas(), vez);
        QThread::msleep(200); // the shell ends after its line
    }
    DefinePastaPrograma({});
}

} // namespace
