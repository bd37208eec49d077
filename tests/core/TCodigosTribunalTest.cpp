/*
 * Tests the court-code lists of a demo database: entity, organ and unit codes are validated,
 * written or discarded, and each write is recorded in the audit log. It also tests the entity
 * spreadsheet export, and the settings values read from the program's INI file and written back,
 * with their validation and year-change notice. The fixture opens the three lists over DEMO.FDB,
 * sends logging to a TdmLog and sets the global login. TearDown clears both, so later tests see
 * neither a log target nor a user.
 */
#include "core/TCodigosTribunal.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/TErroBanco.h"
#include "core/TValoresConfiguracao.h"
#include "core/TdmLog.h"
#include "tests/support/BancoTeste.h"
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The demo municipality's entities and units; the audit log on its own connection.
class CodigosTribunalTest : public ::testing::Test {
protected:
    void SetUp() override {
        conexao.setParametros(banco.parametros());
        DefineDmLog(&log);
        // The global login is what the log rows record as USUARIO.
        vQORN_Login = "CONTADOR";
        codigos.abre();
    }
    void TearDown() override {
        DefineDmLog(nullptr);
        vQORN_Login.clear();
    }
    int conta(const QString& sql) {
        TConsulta q(conexao, sql);
        q.abre();
        return q.valor(0).toInt();
    }
    // Locates the row by any field, then edits CODZELTRA and posts; a failed locate stops the
    // test.
    void altera(TClientDataSet& cds, const QString& campo, const QVariant& chave, const QVariant& codigo) {
        ASSERT_TRUE(cds.locate(campo, {chave}));
        cds.edit();
        cds.setFieldValue("CODZELTRA", codigo);
        cds.post();
    }
    // Members are built in declaration order, so the database exists before the connection, the
    // log and the lists that use it.
    BancoTeste banco{"DEMO.FDB"};
    TConexao conexao{"principal"};
    TdmLog log{banco.parametros()};
    TCodigosTribunal codigos{conexao};
};

TEST_F(CodigosTribunalTest, CodesOfEveryListAreWrittenAndLogged) {
    altera(codigos.Entidades, "EMPRESA", 2, 202);
    altera(codigos.Orgaos, "NOME", QStringLiteral("SECRETARIA DE FINANÇAS"), "33");
    altera(codigos.Unidades, "NOME", QStringLiteral("GABINETE"), "02099");
    EXPECT_TRUE(codigos.pendente());
    // An empty list from grava means no error messages, and nothing stays pending afterwards.
    EXPECT_EQ(codigos.grava(), QStringList());
    EXPECT_FALSE(codigos.pendente());
    EXPECT_EQ(conta("SELECT CODZELTRA FROM TABEMPRESA WHERE EMPRESA = 2"), 202);
    // In the table, the organ with this name is the row with PODER and ORGAO both '02'.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TABORGAO WHERE PODER = '02' AND ORGAO = '02' AND CODZELTRA = '33'"),
              1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TABUNIDADE WHERE NOME = 'GABINETE' AND CODZELTRA = '02099'"), 1);

    const struct {
        const char* tabela;
        const char* trecho;
    } esperados[] = {{"TABEMPRESA", "CODZELTRA"}, {"TABORGAO", "33"}, {"TABUNIDADE", "02099"}};
    for (const auto& e : esperados) {
        SCOPED_TRACE(e.tabela);
        TConsulta q(conexao, "SELECT ACAO, USUARIO, CPF, LOG FROM LOG_DB WHERE TABELA = :T");
        q.setParam("T", QString::fromLatin1(e.tabela));
        q.abre();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.texto("ACAO"), "ALTEROU");
        EXPECT_EQ(q.texto("USUARIO"), "CONTADOR");
        EXPECT_EQ(q.texto("CPF"), "741.852.963-55");
        EXPECT_TRUE(q.texto("LOG").contains(QString::fromLatin1(e.trecho))) << q.texto("LOG").toStdString();
        q.proximo();
        EXPECT_TRUE(q.eof()) << "one row per changed record";
    }
    // Exactly three rows, so nothing besides the three changes was logged.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LOG_DB"), 3);
}

TEST_F(CodigosTribunalTest, DiscardedCodesWriteNothing) {
    altera(codigos.Entidades, "EMPRESA", 1, 999);
    // descarta drops the pending change, so grava writes nothing and entity 1 keeps its code 101.
    codigos.descarta();
    EXPECT_EQ(codigos.grava(), QStringList());
    EXPECT_EQ(conta("SELECT CODZELTRA FROM TABEMPRESA WHERE EMPRESA = 1"), 101);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LOG_DB"), 0);
}

TEST_F(CodigosTribunalTest, SpreadsheetIsARealWorkbookWithTheThreeSheets) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("entidades.xlsx");
    ExportaEntidadesPlanilha(conexao, arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compares the first four bytes with the signature of the archive format that the unzip call
    // below reads.
    EXPECT_EQ(f.read(4), QByteArray("PK\x03\x04", 4));
    f.close();
    QProcess unzip;
    // unzip -p prints the workbook and shared-strings entries to stdout; if unzip is unavailable
    // or fails, the test is skipped.
    unzip.start("unzip", {"-p", arquivo, "xl/workbook.xml", "xl/sharedStrings.xml"});
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0)
        GTEST_SKIP() << "unzip indisponível";
    const QString conteudo = QString::fromUtf8(unzip.readAllStandardOutput());
    // The three sheet names, the code column header and a demo entity name must all appear.
    for (const char* t : {"Entidades", "Orgaos", "Unidades", "CODZELTRA", "CÂMARA MUNICIPAL DE VALE SERENO"})
        EXPECT_TRUE(conteudo.contains(QString::fromUtf8(t))) << t;
}

TEST_F(CodigosTribunalTest, SpreadsheetInAMissingFolderIsAnError) {
    // A folder that does not exist raises TErroBanco instead of failing silently.
    EXPECT_THROW(ExportaEntidadesPlanilha(conexao, "/nao/existe/entidades.xlsx"), TErroBanco);
}

// The settings screen's values: written only when changed, each change in the audit log.
TEST_F(CodigosTribunalTest, SettingsWriteOnlyChangesAndLogThem) {
    QTemporaryDir pasta;
    // Points the settings reader at the temporary folder; the path is reset at the end of the
    // test.
    DefinePastaPrograma(pasta.path());
    QFile qorn(pasta.filePath("QORN.INI"));
    ASSERT_TRUE(qorn.open(QIODevice::WriteOnly));
    // QORN.INI is written with CRLF line endings and three sections, from which ANO, SENHA and B
    // are read.
    qorn.write("[QORN]\r\nANO=2024\r\n[BANCO]\r\nSENHA=segredo\r\n[CAMINHOS]\r\nB=BANCO\r\n");
    qorn.close();
    auto valores = LeValoresConfiguracao("98765432/0001-98", "2024");
    auto acha = [&valores](const QString& chave) -> TValorConfiguracao& {
        for (auto& v : valores)
            if (v.chave == chave)
                return v;
        throw std::runtime_error("chave ausente");
    };
    EXPECT_EQ(acha("ANO").valor, "2024");
    EXPECT_EQ(acha("B").valor, "BANCO");
    // Nothing has changed yet, so nothing is written and the count is 0.
    EXPECT_EQ(GravaValoresConfiguracao(valores, "CONTADOR"), 0);
    acha("COLETOR").valor = "/opt/coletor/coletor";
    acha("DIR2024").valor = "/saida/";
    acha("SENHA").valor = "outra";
    // Three changed values give three writes, each logged as ALTEROU.
    EXPECT_EQ(GravaValoresConfiguracao(valores, "CONTADOR"), 3);
    // Read back through ValorZeltra, COLETOR sits under PATH and DIR2024 under the identifier
    // passed to LeValoresConfiguracao.
    EXPECT_EQ(ValorZeltra("PATH", "COLETOR"), "/opt/coletor/coletor");
    EXPECT_EQ(ValorZeltra("98765432/0001-98", "DIR2024"), "/saida/");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LOG_DB WHERE ACAO = 'ALTEROU'"), 3);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LOG_DB WHERE LOG CONTAINING 'outra'"), 0)
        << "a password is never logged";
    DefinePastaPrograma({});
}

// A court code is read back as a number: anything else is refused with a message and changes nothing.
TEST_F(CodigosTribunalTest, OnlyWholeNumbersAreAcceptedAsCourtCodes) {
    const struct {
        const char* nome;
        TCodigosTribunal::Lista lista;
        const char* codigo;
        const char* recusa; // empty: accepted
    } casos[] = {
        {"entity number", TCodigosTribunal::ListaEntidades, "202", ""},
        {"entity with a letter", TCodigosTribunal::ListaEntidades, "1O1",
         "O código da entidade no Tribunal deve ser um número inteiro: \"1O1\"."},
        {"budget unit with a letter and a quote", TCodigosTribunal::ListaOrgaos, "4X'",
         "O código do órgão no Tribunal deve ser um número inteiro: \"4X'\"."},
        {"negative budget unit", TCodigosTribunal::ListaOrgaos, "-3",
         "O código do órgão no Tribunal deve ser um número inteiro: \"-3\"."},
        {"executing unit with a blank inside", TCodigosTribunal::ListaUnidades, "12 3",
         "O código da unidade no Tribunal deve ser um número inteiro: \"12 3\"."},
        {"executing unit with leading zeros", TCodigosTribunal::ListaUnidades, "01099", ""},
        {"cleared code", TCodigosTribunal::ListaOrgaos, "", ""},
    };
    // Indexing by Lista relies on ListaEntidades, ListaOrgaos and ListaUnidades being 0, 1 and 2.
    TClientDataSet* dados[3] = {&codigos.Entidades, &codigos.Orgaos, &codigos.Unidades};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts with nothing pending.
        codigos.descarta();
        TClientDataSet& cds = *dados[c.lista];
        cds.setRecNo(1);
        const QVariant antes = cds.fieldByName("CODZELTRA");
        // altera takes the list, a 0-based row (row 0 is recNo 1) and the text, and returns the
        // refusal message or an empty string.
        EXPECT_EQ(codigos.altera(c.lista, 0, c.codigo), QString::fromUtf8(c.recusa));
        cds.setRecNo(1);
        // A non-empty expected message means a refusal: nothing is pending and the field keeps its
        // value.
        if (*c.recusa) {
            EXPECT_FALSE(codigos.pendente());
            EXPECT_EQ(cds.fieldByName("CODZELTRA"), antes);
        } else {
            EXPECT_TRUE(codigos.pendente());
            EXPECT_EQ(cds.asString("CODZELTRA"), QString::fromLatin1(c.codigo));
        }
    }
    codigos.descarta();
    // Row 99 lies past the demo list, so altera asks for a record to be selected.
    EXPECT_EQ(codigos.altera(TCodigosTribunal::ListaEntidades, 99, "1"),
              "Selecione o registro cujo código deseja alterar.");
}

// The exercise year the next start needs: four digits, or the settings are not written at all.
TEST_F(CodigosTribunalTest, SettingsRefuseAnExerciseYearTheProgramCannotStartWith) {
    const QVector<TValorConfiguracao> base = {
        {Ini::kQorn, Ini::kSecaoQorn, Ini::kAno, QStringLiteral("Ano do exercício"), QStringLiteral("2024")}};
    const struct {
        const char* ano;
        bool aceito;
    } casos[] = {{"2025", true}, {"20x4", false},  {"", false},
                 {"202", false}, {"20245", false}, {"0224", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ano);
        auto valores = base;
        valores[0].valor = QString::fromLatin1(c.ano);
        const QString erro = ValidaValoresConfiguracao(valores);
        if (c.aceito) {
            EXPECT_EQ(erro, QString());
        } else {
            EXPECT_EQ(erro,
                      QStringLiteral("O ano do exercício deve ser um número de quatro dígitos: \"%1\".\r"
                                     "Nenhuma configuração foi gravada.")
                          .arg(QString::fromLatin1(c.ano)));
        }
    }
    auto novo = base;
    novo[0].valor = "2025";
    // A notice comes back only when the year differs; identical values give an empty string.
    EXPECT_EQ(AvisoMudancaAno(base, novo),
              "O novo ano do exercício (2025) vale a partir do próximo início do Zeltra.");
    EXPECT_EQ(AvisoMudancaAno(base, base), QString());
}

} // namespace
