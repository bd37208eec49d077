// The run on a recorder: a section query that fails ends the run naming the process and the table and
// marks nothing; a failing main query is a row of its own; characters outside ISO-8859-1 reach the file
// as "?".
#include "core/Configuracao.h"
#include "procurement/GeradoresLicitacao.h"
#include "procurement/TRodadaLicitacao.h"
#include "tests/procurement/FixtureLicitacao.h"
#include <QDir>
#include <QFile>

namespace {

// Fixture for whole runs: each test gets its own program folder holding a ZELTRA.INI and the
// registered document generators, and TearDown undoes all three so no test sees another's setup.
class RodadaLicitacao : public FixtureLicitacao {
protected:
    void SetUp() override {
        FixtureLicitacao::SetUp();
        ASSERT_TRUE(programa.isValid());
        DefinePastaPrograma(programa.path());
        // The client's CNPJ must match the INI section name written below, because the INI's keys
        // are read from the section named after it.
        vCNPJCliente = QStringLiteral("98765432/0001-98");
        QFile ini(QDir(programa.path()).filePath("ZELTRA.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // DIR2024 points the run's output at the fixture's `saida` folder, which is why the tests
        // look for generated files there; the lines end in CRLF.
        ini.write(("[98765432/0001-98]\r\nDIR2024=" + saida.path() +
                   "\r\nSIAFI_CODIGO=123456789012345678901234567894321\r\n")
                      .toUtf8());
        ini.close();
        RegistraGeradoresLicitacao();
    }
    void TearDown() override {
        // Clears the registry that RegistraGeradoresLicitacao filled in SetUp, and resets the
        // program folder before the base fixture tears down.
        GeradoresLicitacao().clear();
        DefinePastaPrograma({});
        FixtureLicitacao::TearDown();
    }
    // Runs one TRodadaLicitacao for the process code "1" over the listed document rows; the result
    // is false when the run stops early and true when it reaches the end, even if every row
    // failed.
    bool roda(std::vector<int> linhas) {
        TRodadaLicitacao rodada(*dm, canal);
        return rodada.executa({QStringLiteral("1"), std::move(linhas)});
    }
    // Holds ZELTRA.INI for the test's lifetime; removed with the fixture.
    QTemporaryDir programa;
};

TEST_F(RodadaLicitacao, ASectionQueryThatFailsEndsTheRunAndMarksNothing) {
    processo(1, 1, QStringLiteral("7/2024"));
    // These updates make process 7/2024 a non-adhesion dispensation of modality 77 in 2024 with a
    // value, so document 3 goes past its main query; dropping PUBLICLIC then makes one of its
    // section queries fail.
    executa(QString::fromUtf8("UPDATE MODLIC SET DESCMODLEI = 'DISPENSA'"));
    executa("INSERT INTO MODLIC (CODMOD, DESCMODLEI) VALUES (77, 'DISPENSA')");
    executa("INSERT INTO MODLICANO (CODMOD, EMPRESA, ANOMOD) VALUES (77, 1, 2024)");
    executa("UPDATE CADLIC SET CARONA = 'N', CODMOD = 77, ANOMOD = 2024");
    executa("UPDATE CADLIC SET VALOR = 100");
    executa("DROP TABLE PUBLICLIC");
    EXPECT_FALSE(roda({3}));
    // Exactly one log line: the failing section ends the run instead of being logged and skipped.
    ASSERT_EQ(canal.log.size(), 1) << canal.log.join(QLatin1Char(10)).toStdString();
    EXPECT_TRUE(canal.log[0].startsWith(QString::fromUtf8("ERRO: Processo Licitatório 7/2024: ")))
        << canal.log[0].toStdString();
    EXPECT_TRUE(canal.log[0].contains("PUBLICLIC")) << canal.log[0].toStdString();
    ASSERT_FALSE(canal.roteiro.textos().isEmpty());
    EXPECT_TRUE(canal.roteiro.textos().last().startsWith("Erro ao Gerar o xml!\r"));
    EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
    // ENVIOU_TCE keeps its "X", so the failed run marks nothing as sent.
    EXPECT_EQ(coluna("SELECT ENVIOU_TCE FROM CADLICITACAO"), QStringList({"X"}));
    EXPECT_TRUE(QDir(saida.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(RodadaLicitacao, AFailingMainQueryIsAReadingProblemRowAndTheNextDocumentRuns) {
    processo(1, 1, QStringLiteral("7/2024"));
    // Dropping a column the main queries read makes both documents fail before any section runs.
    executa("ALTER TABLE CADLIC DROP DTRATIF_PUBLIC_TCE");
    // A label left from an earlier run must be cleared when this run writes no file.
    canal.defineRotulo("ZELTRA4_0_REGISTRO_PRECO_LT9.XML"); // a file of an earlier run
    // True although both rows failed: a main-query failure becomes that row's state and the run
    // moves on to the next document.
    EXPECT_TRUE(roda({1, 3}));
    EXPECT_EQ(canal.rotulo(), QString()) << "no file written, none named";
    // Each document's main query names the missing column in a row of its own, shown as a reading problem.
    EXPECT_TRUE(QDir(saida.path()).entryList(QDir::Files).isEmpty());
    ASSERT_EQ(canal.linhas.size(), 2u);
    EXPECT_EQ(canal.linhas[0].descricao, QString::fromUtf8("Registro de Preço"));
    EXPECT_EQ(canal.linhas[1].descricao, QStringLiteral("Dispensa/Inexigibilidade"));
    ASSERT_EQ(canal.log.size(), 2) << canal.log.join(QLatin1Char(10)).toStdString();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(canal.linhas[std::size_t(i)].estado, eslFalhaLeitura);
        EXPECT_TRUE(canal.log[i].startsWith("ERRO: "));
        EXPECT_TRUE(canal.log[i].contains("DTRATIF_PUBLIC_TCE")) << canal.log[i].toStdString();
    }
    EXPECT_EQ(canal.roteiro.textos().last(), "Existem Arquivo(s) Gerado(s) com Erro!");
    EXPECT_EQ(coluna("SELECT ENVIOU_TCE FROM CADLICITACAO"), QStringList({"X"}));
}

TEST_F(RodadaLicitacao, CharactersOutsideLatin1BecomeQuestionMarks) {
    processo(1, 1, QStringLiteral("7/2024"));
    // Holds a Latin-1 letter, a character outside ISO-8859-1 and double quotes.
    executa(QString::fromUtf8("UPDATE CADLIC SET NOME_ORGAO_CARONA_RP = 'Consórcio 漢 \"Vale\"'"));
    EXPECT_TRUE(roda({1}));
    QFile f(QDir(saida.path()).filePath("ZELTRA4_0_REGISTRO_PRECO_LT1.XML"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const qsizetype i = bytes.indexOf("<ns3:NomeDetentor>");
    // In the saved bytes, ó is the single Latin-1 byte 0xF3, the CJK character becomes "?", and
    // the quotes are written as they are, not as entities; on failure the 60 bytes from the tag
    // are shown in hex.
    EXPECT_TRUE(bytes.contains("<ns3:NomeDetentor>Cons\xf3rcio ? \"Vale\"</ns3:NomeDetentor>"))
        << bytes.mid(i, 60).toHex().toStdString();
}

} // namespace
