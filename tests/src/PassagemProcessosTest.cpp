/*
 * Runs the tools/qorn launcher and the src/zeltra program as real child processes against a
 * throwaway installation and checks their exit codes, their merged console output and what they
 * leave in the database. SetUp copies the demo databases into a temporary folder and writes
 * QORN.INI. It clears the PPA_ANOINI and PPA_ANOFIM columns, so a later read shows whether the
 * child's start-up ran, and builds the environment every child inherits. inicia starts a process
 * with that environment and esperaTexto polls its output. pidDoZeltra takes the grandchild's pid
 * from the "ZELTRA " line so TearDown can kill it when a test stops early.
 */
#include "core/TConsulta.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// The stand-in for the suite's main module and the program, as two processes on a demo installation.
class PassagemProcessosTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here ends SetUp and gtest then skips the test body.
        ASSERT_TRUE(pasta.isValid());
        // The three folders are the ones the CAMINHOS section written below names as B, TD and D,
        // relative to the temporary folder.
        for (const char* sub : {"BANCO", "REFERENCIA", "DADOS"})
            QDir(pasta.path()).mkpath(sub);
        const QString dados = QStringLiteral(ZELTRA_TEST_DATA);
        ASSERT_TRUE(QFile::copy(dados + "/DEMO.FDB", banco()));
        ASSERT_TRUE(QFile::copy(dados + "/TCE_PCASP.FDB", pasta.filePath("REFERENCIA/TCE_PCASP.FDB")));
        ASSERT_TRUE(QFile::copy(dados + "/TCE.FDB", pasta.filePath("REFERENCIA/TCE.FDB")));
        // Owner read and write is set on the two files the children write to, the main database
        // and TCE_PCASP.FDB; TCE.FDB keeps the permissions it was copied with.
        for (const QString& f : {banco(), pasta.filePath("REFERENCIA/TCE_PCASP.FDB")})
            QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
        QFile ini(pasta.filePath("QORN.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // CRLF line endings and an empty SERVIDOR; ANO=2024 matches the year in the database file
        // name QORN2024.FDB.
        ini.write("[QORN]\r\nANO=2024\r\n[BANCO]\r\nSERVIDOR=\r\n[CAMINHOS]\r\nB=BANCO\r\nTD=REFERENCIA\r\nD="
                  "DADOS\r\n");
        ini.close();
        // Both columns start NULL in every test, so the 2022, 2025 and 0 the tests read back can
        // only come from the child process.
        executa("UPDATE CADCLI SET PPA_ANOINI = NULL, PPA_ANOFIM = NULL");
        // The static counter lives across tests in this process, so pid 4321 gives
        // zeltra-teste-4321-1, then zeltra-teste-4321-2, and no two tests share a hand-off name.
        static int serie = 0;
        ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("ZELTRA_PASTA_PROGRAMA", pasta.path());
        ambiente.insert(
            "ZELTRA_PASSAGEM",
            QStringLiteral("zeltra-teste-%1-%2").arg(QCoreApplication::applicationPid()).arg(++serie));
        // Offscreen lets the GUI program start without a display, and the tests look for the
        // program's messages in the console output they read.
        ambiente.insert("QT_QPA_PLATFORM", "offscreen");
        ambiente.insert("ZELTRA_MENSAGENS", "terminal");
    }
    // The program started by the stand-in is a grandchild: ended here when a check failed before it was.
    void TearDown() override {
        // Only pids a test recorded are killed; a test that ends the program itself clears the
        // list first.
        for (qint64 pid : netos)
            ::kill(pid_t(pid), SIGKILL);
    }
    QString banco() const { return pasta.filePath("BANCO/QORN2024.FDB"); }
    // Binaries are resolved from the test executable's folder, one level up, e.g. tools/qorn and
    // src/zeltra.
    static QString binario(const QString& relativo) {
        return QDir(QCoreApplication::applicationDirPath()).filePath("../" + relativo);
    }
    // Each call opens its own connection to the copied database and returns nothing.
    void executa(const QString& sql) {
        TConexao c;
        TParametrosConexao p;
        p.banco = banco();
        c.setParametros(p);
        c.executa(sql);
    }
    // Returns the first column of the first row as text, so a NULL column compares as an empty
    // string.
    QString valor(const QString& sql) {
        TConexao c;
        TParametrosConexao p;
        p.banco = banco();
        c.setParametros(p);
        TConsulta q(c, sql);
        q.abre();
        return q.valor(0).toString();
    }
    // Reads the merged output until `texto` appears; false after the time is up or when the process ended.
    bool esperaTexto(QProcess& p, const QString& texto, QString& saida, int ms = 30000) {
        QElapsedTimer t;
        t.start();
        while (!saida.contains(texto)) {
            if (t.elapsed() > ms)
                return false;
            if (!p.waitForReadyRead(200) && p.state() == QProcess::NotRunning) {
                saida += QString::fromLocal8Bit(p.readAll());
                return saida.contains(texto);
            }
            saida += QString::fromLocal8Bit(p.readAll());
        }
        return true;
    }
    qint64 pidDoZeltra(const QString& saida) {
        const int i = saida.indexOf("ZELTRA ");
        // Takes the rest of the line after the 7 characters of "ZELTRA ": "ZELTRA 5120\n" gives
        // 5120. A missing marker or a non-number gives 0.
        return i < 0 ? 0 : saida.mid(i + 7).section('\n', 0, 0).trimmed().toLongLong();
    }
    // EXPECT is used because ASSERT cannot appear in a function that returns a value. The process
    // is returned even when it failed to start.
    std::unique_ptr<QProcess> inicia(const QString& programa, const QStringList& args) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(ambiente);
        // Merged channels let readAll see stderr text as well.
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(programa, args);
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }
    QTemporaryDir pasta;
    QProcessEnvironment ambiente;
    std::vector<qint64> netos;
};

TEST_F(PassagemProcessosTest, MainModuleHandsTheUserOver) {
    auto qorn = inicia(binario("tools/qorn"),
                       {"--login", "CONTADOR", "--usuario", QStringLiteral("JOÃO FICTÍCIO DA SILVA"),
                        "--zeltra", binario("src/zeltra")});
    QString saida;
    const bool iniciou = esperaTexto(*qorn, "Zeltra iniciado", saida);
    // The pid is recorded before the start is asserted, so TearDown still kills the program when
    // the assertion fails.
    const qint64 zeltra = pidDoZeltra(saida);
    if (zeltra > 0)
        netos.push_back(zeltra);
    ASSERT_TRUE(iniciou) << saida.toStdString();
    EXPECT_TRUE(saida.contains("Passagem entregue"));
    EXPECT_TRUE(saida.contains(QStringLiteral("usuário CONTADOR, exercício 2024"))) << saida.toStdString();
    ASSERT_GT(zeltra, 0);
    ::kill(pid_t(zeltra), SIGKILL);
    // Cleared right after the kill so TearDown does not signal a pid that is already gone.
    netos.clear();
    ASSERT_TRUE(qorn->waitForFinished(10000)) << "the stand-in ends with the program";
    EXPECT_EQ(valor("SELECT PPA_ANOINI FROM CADCLI"), "2022") << "the plan cycle runs after the hand-off";
}

TEST_F(PassagemProcessosTest, InstallationCheckEndsAfterTheStart) {
    // With this variable the run is expected to end by itself with exit code 0 after the start.
    ambiente.insert("ZELTRA_VERIFICA_INICIO", "1");
    auto qorn = inicia(binario("tools/qorn"), {"--login", "CONTADOR", "--zeltra", binario("src/zeltra")});
    ASSERT_TRUE(qorn->waitForFinished(30000));
    const QString saida = QString::fromLocal8Bit(qorn->readAll());
    EXPECT_EQ(qorn->exitCode(), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains("Zeltra iniciado")) << saida.toStdString();
    EXPECT_EQ(valor("SELECT PPA_ANOFIM FROM CADCLI"), "2025");
}

TEST_F(PassagemProcessosTest, StartWithoutAWorkingMainWindow) {
    // Table of failing starts. padrao chooses qorn with --zeltra over a direct src/zeltra start.
    // preparo is SQL run first, codigo is the expected exit code and mensagem a text the output
    // must contain.
    const struct {
        const char* nome;
        bool padrao; // through the stand-in
        QStringList argsQorn;
        const char* preparo;
        int codigo;
        const char* mensagem;
    } casos[] = {
        {"refused hand-off",
         true,
         {"--recusa", QStringLiteral("Usuário sem acesso ao módulo")},
         nullptr,
         1,
         "recusou a passagem"},
        {"no main module", false, {}, nullptr, 1, "não foi encontrado"},
        {"database below the first gate", true, {}, "UPDATE VERSAO SET NROSCRIPT = 18000", 2, "18546"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // All cases share the fixture's database, so a preparo change stays in place for the cases
        // after it; the version change therefore comes last.
        if (c.preparo)
            executa(QString::fromUtf8(c.preparo));
        auto p = c.padrao ? inicia(binario("tools/qorn"), QStringList(c.argsQorn)
                                                              << "--zeltra" << binario("src/zeltra"))
                          : inicia(binario("src/zeltra"), {"QORN"});
        ASSERT_TRUE(p->waitForFinished(30000)) << "a failed start never hangs";
        const QString saida = QString::fromLocal8Bit(p->readAll());
        EXPECT_EQ(p->exitCode(), c.codigo) << saida.toStdString();
        EXPECT_TRUE(saida.contains(QString::fromUtf8(c.mensagem))) << saida.toStdString();
        EXPECT_FALSE(saida.contains("Zeltra iniciado"));
    }
    // PPA_ANOINI is still NULL after all three cases; COALESCE turns it into "0".
    EXPECT_EQ(valor("SELECT COALESCE(PPA_ANOINI, 0) FROM CADCLI"), "0") << "nothing ran past a failed start";
}

TEST_F(PassagemProcessosTest, MissingSettingsFile) {
    QFile::remove(pasta.filePath("QORN.INI"));
    // With QORN.INI gone even design mode must stop, with exit code 1.
    auto p = inicia(binario("src/zeltra"), {"QORN", "design"});
    ASSERT_TRUE(p->waitForFinished(30000));
    EXPECT_EQ(p->exitCode(), 1);
    EXPECT_TRUE(QString::fromLocal8Bit(p->readAll())
                    .contains(QStringLiteral("Arquivo de configuração não encontrado")));
}

TEST_F(PassagemProcessosTest, DesignModeNeedsNoHandOffAndASecondInstanceEnds) {
    auto primeiro = inicia(binario("src/zeltra"), {"QORN", "design"});
    QString saida;
    ASSERT_TRUE(esperaTexto(*primeiro, "Zeltra iniciado", saida)) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("usuário MASTER")));
    auto segundo = inicia(binario("src/zeltra"), {"QORN", "design"});
    ASSERT_TRUE(segundo->waitForFinished(30000));
    // The second design-mode start, made while the first still runs, must end with code 3.
    EXPECT_EQ(segundo->exitCode(), 3);
    EXPECT_TRUE(QString::fromLocal8Bit(segundo->readAll()).contains(QStringLiteral("já está em execução")));
    primeiro->kill();
    primeiro->waitForFinished(10000);
}

} // namespace
