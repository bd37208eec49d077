// The demo installation laid out by scripts/cria-demo.sh names its folders relative to itself, so a copy
// of it reads and writes its own.
#include "core/Configuracao.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Matches the section name that the demo's ZELTRA.INI uses for its client.
const QString kCnpjDemo = QStringLiteral("98765432/0001-98");

// Runs the layout script with the target folder and the build folder. Returns an empty string on
// success, a fixed text if the script runs past 60 s, or the script's merged output on a nonzero
// exit, so a failed assertion shows why.
QString CriaDemo(const QString& pasta) {
    const QString fontes = QDir(QStringLiteral(ZELTRA_TEST_FONTES "/../..")).absolutePath();
    const QString build = QDir(QStringLiteral(ZELTRA_TEST_DATA "/..")).absolutePath();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(fontes + "/scripts/cria-demo.sh", {pasta, build});
    if (!p.waitForFinished(60000))
        return QStringLiteral("cria-demo.sh não terminou");
    return p.exitCode() == 0 ? QString() : QString::fromLocal8Bit(p.readAll());
}

// Gives an empty array when the file cannot be opened, so the checks on its contents fail instead
// of stopping.
QByteArray Le(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(DemoInstalacao, ACopyReadsItsOwnFolders) {
    QTemporaryDir raiz;
    const QString original = raiz.filePath("demo");
    const QString copia = raiz.filePath("copia");
    ASSERT_EQ(CriaDemo(original), QString());
    // The written INI must not hold the absolute path of the folder it was laid out in.
    EXPECT_FALSE(Le(original + "/ZELTRA.INI").contains(original.toUtf8()));

    QProcess cp;
    cp.start("cp", {"-a", original, copia});
    ASSERT_TRUE(cp.waitForFinished(60000) && cp.exitCode() == 0);
    // Points the program at the copy; the last line sets it back to empty so later tests are
    // unaffected.
    DefinePastaPrograma(copia);
    EXPECT_EQ(LeConfigZeltra(kCnpjDemo, "2023").diretorio, copia + "/SAIDA/");
    EXPECT_EQ(LeConfigZeltra(kCnpjDemo, "2024").diretorio, copia + "/SAIDA/");
    // The lambda answers only if the program asks for the folder; getting the copy's XSD folder
    // shows that no question was needed.
    EXPECT_EQ(RETORNA_CAMINHO_ZELTRA([] { return QString("perguntou"); }), copia + "/XSD/");
    DefinePastaPrograma({});
}

TEST(DemoInstalacao, ADemoLaidOutBeforeGetsRelativeFolders) {
    QTemporaryDir raiz;
    const QString demo = raiz.filePath("demo");
    ASSERT_TRUE(QDir().mkpath(demo));
    QFile ini(demo + "/ZELTRA.INI");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Absolute paths under the demo folder are expected to become relative, while /outra/SAIDA/,
    // which lies outside it, must be kept as written, CRLF line ends included.
    ini.write(("[PATH]\r\nCOLETOR=\r\nXSDOFICIAL=" + demo +
               "/XSD/\r\n\r\n[98765432/0001-98]\r\nDIR2023=" + demo + "/SAIDA/\r\nDIR2024=/outra/SAIDA/\r\n")
                  .toUtf8());
    ini.close();
    ASSERT_EQ(CriaDemo(demo), QString());
    EXPECT_EQ(Le(demo + "/ZELTRA.INI"), "[PATH]\r\nCOLETOR=\r\nXSDOFICIAL=XSD/\r\n\r\n[98765432/0001-98]\r\n"
                                        "DIR2023=SAIDA/\r\nDIR2024=/outra/SAIDA/\r\n");
}

} // namespace
