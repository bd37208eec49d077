/*
 * Tests the bank reconciliation in two layers. The first layer runs table-driven cases against the
 * pure rules of TConciliacaoBancaria: balance adjustment, sign normalization, bank coordinates and
 * file names. The second layer runs mensais->Conciliacao in full over the FixtureMensal demo data.
 * Those runs check the written XML against a golden file and the XSD, along with the SIT marks in
 * DESCON_CONCILIA, the TRAVA_CONCILIA lock in DESCON, the ADP_CONCILIA and ADP_CONCILIAMOV staging
 * rows, and the channel's log, rows and wait window. Each run test relies on
 * ConciliacaoTest::SetUp having set the entity, month, year, output folder and a fixed clock
 * first, and on TearDown clearing the clock and folder.
 */
#include "monthly/TConciliacaoBancaria.h"
#include "core/Configuracao.h"
#include "core/GravaArquivoXML.h"
#include "core/Relogio.h"
#include "tests/monthly/FixtureMensal.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace {

using TC = TConciliacaoBancaria;

// Builds a TValor from Latin-1 text so each case can write its amounts as exact decimal strings.
TValor V(const char* texto) {
    return TValor::deTexto(QString::fromLatin1(texto));
}

// Across the cases, kind 2 and kind 4 close the gap between bank and books, while kind 1 widens
// it. For example, 1000 against 900 with 100 of kind 2 gives 0, but with 100 of kind 1 it gives
// 200. Likewise 900 against 1000 with 12.5 of kind 2 gives -100 - 12.5 = -112.5.
TEST(ConciliacaoRegras, WorkedBalanceExamples) {
    struct Caso {
        const char* nome;
        const char *banco, *contabil;
        std::array<const char*, 4> totais;
        bool confere;
        const char* diferenca;
    };
    // The two 13-digit cases check exact decimal arithmetic. With 9876543210987.65 against
    // 9876543210987.64, 0.01 of kind 2 must leave exactly 0. With 9876543210987.63 as the book
    // balance, the same entry must leave exactly 0.01.
    const Caso casos[] = {
        {"a cheque not yet in the bank (kind 2) balances", "1000", "900", {"0", "100", "0", "0"}, true, "0"},
        {"the same as kind 1 leaves a difference of 200",
         "1000",
         "900",
         {"100", "0", "0", "0"},
         false,
         "200"},
        {"a bank credit not in the books (kind 3) balances",
         "1000",
         "900",
         {"0", "0", "100", "0"},
         true,
         "0"},
        {"a bank fee not in the books (kind 4) balances", "1000", "1100", {"0", "0", "0", "100"}, true, "0"},
        {"cents count", "10.10", "10.00", {"0", "0.05", "0", "0"}, false, "0.05"},
        {"a negative difference keeps its sign", "900", "1000", {"0", "12.5", "0", "0"}, false, "-112.5"},
        {"nothing to reconcile", "0", "0", {"0", "0", "0", "0"}, true, "0"},
        {"13-digit balances that a double cannot hold to four decimals",
         "9876543210987.65",
         "9876543210987.64",
         {"0", "0.01", "0", "0"},
         true,
         "0"},
        {"a one-cent difference on 13-digit balances",
         "9876543210987.65",
         "9876543210987.63",
         {"0", "0.01", "0", "0"},
         false,
         "0.01"},
    };
    for (const Caso& c : casos) {
        const auto s = TC::AjustaSaldos(V(c.banco), V(c.contabil),
                                        {V(c.totais[0]), V(c.totais[1]), V(c.totais[2]), V(c.totais[3])});
        EXPECT_EQ(s.confere(), c.confere) << c.nome;
        // The difference is taken from the adjusted balances that AjustaSaldos returns, not from
        // the raw inputs. FormataDiferenca drops trailing zeros, so 200 prints as "200" and -112.5
        // as "-112.5".
        EXPECT_EQ(TC::FormataDiferenca(s.banco - s.contabil), QString::fromLatin1(c.diferenca)) << c.nome;
    }
}

TEST(ConciliacaoRegras, NegativeRawValuesTurnIntoThePartnerKind) {
    struct Caso {
        const char* nome;
        int tipo;
        const char* valor;
        int tipoDepois;
        const char* valorDepois;
    };
    // A negative amount switches kind 1 with kind 2 and kind 3 with kind 4, and keeps the amount's
    // absolute value. Zero and positive amounts keep both their kind and their value.
    const Caso casos[] = {
        {"-150 in kind 1 is 150 in kind 2", 1, "-150", 2, "150"},
        {"kind 2 turns into kind 1", 2, "-1", 1, "1"},
        {"kind 3 turns into kind 4", 3, "-5", 4, "5"},
        {"kind 4 turns into kind 3", 4, "-5", 3, "5"},
        {"a positive value stays", 1, "150", 1, "150"},
        {"zero stays", 2, "0", 2, "0"},
    };
    for (const Caso& c : casos) {
        const auto [tipo, valor] = TC::NormalizaAjuste(c.tipo, V(c.valor));
        EXPECT_EQ(tipo, c.tipoDepois) << c.nome;
        EXPECT_EQ(valor, V(c.valorDepois)) << c.nome;
    }
}

TEST(ConciliacaoRegras, CoordinatesFromTheRegister) {
    struct Caso {
        const char* nome;
        const char *conta, *contaXml, *dvContaXml, *agencia, *agenciaXml, *dvAgenciaXml;
        TDomicilioConciliacao esperado;
    };
    // When the court fields are blank, the register values are split at the last digit. "12345-6"
    // gives "12345" and "6", and a lone "9" gives an empty number with "9" as its digit. The
    // agency is left-padded to five digits: its digit comes only from a sixth character, otherwise
    // it is "0". A blank agency gives "00000". Court fields that are filled are kept verbatim, and
    // a check digit of only spaces becomes empty.
    const Caso casos[] = {
        {"blank court numbers come from the account and agency",
         "12345-6",
         "",
         "",
         "1234-5",
         "",
         "",
         {"12345", "6", "01234", "0"}},
        {"the agency's sixth digit is its check digit",
         "9",
         "",
         "",
         "123456",
         "",
         "",
         {"", "9", "01234", "6"}},
        {"a letter check digit is upper case", "1234x", " ", "", "", "", "", {"1234", "X", "00000", "0"}},
        {"the court's numbers are kept", "1", "000123", "X", "1", "1234", "5", {"000123", "X", "1234", "5"}},
        {"a blank check digit stays empty", "1", "000123", " ", "1", "1234", "", {"000123", "", "1234", ""}},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(TC::Domicilio(c.conta, c.contaXml, c.dvContaXml, c.agencia, c.agenciaXml, c.dvAgenciaXml),
                  c.esperado)
            << c.nome;
    }
}

TEST(ConciliacaoRegras, FileNames) {
    // A complement inserts COMPLEMENTO after the prefix; the year, month and entity stay in the
    // same order.
    EXPECT_EQ(TC::NomeArquivo(false, "2023", "03", "1"), "ZELTRA_CONCILIACAO_2023_03_ENT_1.XML");
    EXPECT_EQ(TC::NomeArquivo(true, "2023", "03", "1"), "ZELTRA_CONCILIACAO_COMPLEMENTO_2023_03_ENT_1.XML");
    // texto(2) always prints two decimals and keeps the sign, and a default TValor prints as zero.
    EXPECT_EQ(V("-1234.5").texto(2), "-1234.50");
    EXPECT_EQ(TValor().texto(2), "0.00");
}

// Returns an empty string when the bytes validate against the schema under the test data folder.
// Otherwise it returns one short reason: the schema did not load, the document did not parse, or
// it is invalid.
QString ValidaXSD(const QByteArray& bytes, const QString& xsd) {
    const QByteArray caminho = DadosTeste(xsd).toLocal8Bit();
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(caminho.constData());
    xmlSchemaPtr schema = xmlSchemaParse(parser);
    // The parser context is no longer needed once the schema is built, so it is freed at once, on
    // both outcomes.
    xmlSchemaFreeParserCtxt(parser);
    if (!schema)
        return QStringLiteral("schema does not load");
    QString erros;
    // XML_PARSE_NONET keeps the parser from fetching anything over the network while it reads the
    // document.
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "d.xml", nullptr, XML_PARSE_NONET);
    if (!doc) {
        erros = QStringLiteral("does not parse");
    } else {
        xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(schema);
        if (xmlSchemaValidateDoc(v, doc) != 0)
            erros = QStringLiteral("invalid");
        xmlSchemaFreeValidCtxt(v);
        xmlFreeDoc(doc);
    }
    // The schema is freed on every path after it loads, including when the document does not
    // parse.
    xmlSchemaFree(schema);
    return erros;
}

// March 2024 of the demo city hall: account 1 is chosen, its cheque of the 28th is not yet in the bank.
class ConciliacaoTest : public FixtureMensal {
protected:
    // The order matters: the base fixture must be set up first, and the temporary folder must
    // exist before it becomes the program folder and the output path.
    void SetUp() override {
        FixtureMensal::SetUp();
        ASSERT_TRUE(pasta.isValid());
        DefinePastaPrograma(pasta.path());
        // Every run in these tests sees the same fixed moment, 5 April 2024 at 10:00.
        DefineRelogio([] { return QDateTime(QDate(2024, 4, 5), QTime(10, 0)); });
        mensais->ENTIDADE = "1";
        // Month index 2 is the month that the expected file names and the MES filters show as
        // "03".
        mensais->escolhas.mesIndice = 2;
        mensais->Ano = "2024";
        mensais->TCE = "101";
        mensais->SIAFI = "3550";
        mensais->CAM = pasta.path() + "/";
        mensais->SCHEMA_CONCILIA_MENSAL = "ZELTRA_CONCILIACOESBANCARIASMENSAIS_2024_A";
    }
    void TearDown() override {
        // Both globals are cleared before the base teardown so no later test inherits this clock
        // or folder.
        DefineRelogio({});
        DefinePastaPrograma({});
        FixtureMensal::TearDown();
    }
    // Returns empty bytes when the file is missing or cannot be opened, so the contains and count
    // checks simply fail.
    QByteArray arquivo(const QString& nome) {
        QFile f(pasta.filePath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString situacao(int conta, const QString& mes = "03") {
        return valor("SELECT SIT FROM DESCON_CONCILIA WHERE CONTA = :C AND MES = :M",
                     {{"C", conta}, {"M", mes}})
            .toString();
    }
    QVariant trava(int conta) {
        return valor("SELECT TRAVA_CONCILIA FROM DESCON WHERE CONTA = :C", {{"C", conta}});
    }
    // The run's court-code package, as the run sets it up.
    void porCodigo(const QString& codigo) {
        mensais->GERA_CODIGO_ZELTRA = true;
        mensais->CODZELTRA = codigo;
    }
    QTemporaryDir pasta;
    // The expected file name for entity 1, March 2024, when the run is not a complement.
    const QString normal = "ZELTRA_CONCILIACAO_2024_03_ENT_1.XML";
};

TEST_F(ConciliacaoTest, TheDemoMonthIsWrittenBalancedAndMarked) {
    mensais->Conciliacao("31.03.2024");
    EXPECT_EQ(canal.log, QStringList());
    const QByteArray bytes = arquivo(normal);
    QFile golden(DadosTeste("monthly/conciliacao_demo.xml"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // On a mismatch, the produced bytes are saved to the system temp folder so they can be
    // inspected or copied over the golden file.
    if (bytes != golden.readAll()) {
        QFile saida(QDir::temp().filePath("conciliacao_demo.xml"));
        if (saida.open(QIODevice::WriteOnly))
            saida.write(bytes);
        ADD_FAILURE() << "the document differs from the golden file; written to "
                      << saida.fileName().toStdString();
    }
    EXPECT_EQ(ValidaXSD(bytes, "bindings/xsd/conciliacoes.xsd"), QString());
    // Once the account is sent it is marked "E" and locked at the closing date passed to
    // Conciliacao.
    EXPECT_EQ(situacao(1), "E");
    EXPECT_EQ(trava(1).toDate(), QDate(2024, 3, 31));
    // The demo cheque is staged as one kind-2 movement, linked to its parent ADP_CONCILIA row
    // through FK_ADP_CONCILIA.
    EXPECT_EQ(
        valor("SELECT COUNT(*) FROM ADP_CONCILIAMOV WHERE CONTA_QORN = '1' AND MES = '03' AND TIPO_TAG = 2")
            .toInt(),
        1);
    EXPECT_GT(valor("SELECT FK_ADP_CONCILIA FROM ADP_CONCILIAMOV WHERE CONTA_QORN = '1'").toLongLong(), 0);
    ASSERT_EQ(canal.linhas.size(), 2u);
    EXPECT_EQ(canal.linhas[0].descricao, "Descritor");
    EXPECT_EQ(canal.linhas[1].descricao, "DomicilioBancario");
    EXPECT_EQ(canal.linhas[1].estado, eslConcluida);
    // The save runs under the wait window, closed afterwards.
    EXPECT_EQ(canal.textoAguarde, "Salvando Arquivo...");
    EXPECT_GT(canal.aguardeMostrado, 0);
    EXPECT_FALSE(canal.aguardeVisivel);
}

TEST_F(ConciliacaoTest, NoChosenAccountIsANegativeDeclaration) {
    // With no chosen account the document still validates, as a negative declaration with no
    // Conciliacao item.
    executa("DELETE FROM DESCON_CONCILIA");
    mensais->Conciliacao("31.03.2024");
    const QByteArray bytes = arquivo(normal);
    EXPECT_TRUE(bytes.contains("<DeclaracaoNegativa>Nenhum dado a declarar</DeclaracaoNegativa>"));
    EXPECT_FALSE(bytes.contains("<Conciliacao>"));
    EXPECT_EQ(ValidaXSD(bytes, "bindings/xsd/conciliacoes.xsd"), QString());
}

TEST_F(ConciliacaoTest, ASentAccountMakesTheNextDocumentAComplement) {
    // Account 1 is already sent and account 4 is waiting, so only account 4 goes in. The run
    // writes the complement file instead of the normal one.
    executa("UPDATE DESCON_CONCILIA SET SIT = 'E' WHERE CONTA = 1");
    executa("INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES (4, '03', 'S')");
    mensais->Conciliacao("31.03.2024");
    const QByteArray bytes = arquivo("ZELTRA_CONCILIACAO_COMPLEMENTO_2024_03_ENT_1.XML");
    EXPECT_FALSE(QFile::exists(pasta.filePath(normal)));
    EXPECT_TRUE(QString::fromLatin1(bytes).contains(
        QString::fromLatin1(QStringLiteral("Complemento de Conciliações Bancárias").toLatin1())));
    EXPECT_EQ(bytes.count("<Conciliacao>"), 1);
    // Account 4 has no court numbers and no bank code: they come from its register.
    EXPECT_TRUE(bytes.contains("<gen:Banco>001</gen:Banco>"));
    EXPECT_TRUE(bytes.contains("<gen:Agencia>03210</gen:Agencia>"));
    EXPECT_EQ(situacao(4), "E");
}

TEST_F(ConciliacaoTest, ADifferenceIsLoggedAndTheAccountStaysWaiting) {
    // A credit of 200 in group 1 unbalances account 1. The difference is logged, the account is
    // neither marked nor locked, and the channel's last row fails. The file is still written and
    // includes the pending entry.
    executa("INSERT INTO CONCILIA_PENDENCIA (PKPEND, CONTA, GRUPO, DTLAN, CHEQN, NOME, CREDI, DEBIT) "
            "VALUES (90, 1, 1, '2024-03-30', '1', 'DEPÓSITO', 200, 0)");
    mensais->Conciliacao("31.03.2024");
    EXPECT_EQ(canal.log,
              QStringList{"Erro: Existe uma diferença de 200 na Conciliação Bancária da Conta: 1."});
    EXPECT_EQ(situacao(1), "S");
    EXPECT_TRUE(trava(1).isNull());
    EXPECT_TRUE(arquivo(normal).contains("<ValoresCredContabNaoBanco>"));
    EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
}

TEST_F(ConciliacaoTest, AccountsWithTheSameCoordinatesAreOneItem) {
    // Account 5 is inserted with bank 001, agency 3210-5 and account 10001-1. The two balance
    // checks expect one Conciliacao item whose balances include both accounts, and both accounts
    // are marked.
    executa(
        "INSERT INTO DESCON (CONTA, EMPRESA, NOME, BANCO, AGENCIA, BALCO, AGENCIA_XML, DVAGENCIA_XML, "
        "CONTA_XML, DV_CONTA_XML, DTLAN) VALUES (5, 1, 'APLICAÇÃO', '001', '3210', '111110103', '3210', '5', "
        "'10001', '1', '2024-01-01')");
    executa("INSERT INTO CONCILIA_EXTRATO (CONTA, DATA, SALDO) VALUES (5, '2024-03-31', 1000)");
    executa("INSERT INTO ORDCAI (PKORD, CONTA, DTLAN, CREDI, DEBIT) VALUES (90, 5, '2024-03-01', 1000, 0)");
    executa("INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES (5, '03', 'S')");
    mensais->Conciliacao("31.03.2024");
    const QByteArray bytes = arquivo(normal);
    EXPECT_EQ(bytes.count("<Conciliacao>"), 1);
    EXPECT_TRUE(bytes.contains("<SaldoBanco>7363522.77</SaldoBanco>"));
    EXPECT_TRUE(bytes.contains("<SaldoContabil>7335767.68</SaldoContabil>"));
    EXPECT_EQ(situacao(1), "E");
    EXPECT_EQ(situacao(5), "E");
}

// A cheque of 900 billion and ten of one cent wait for the bank: summed as doubles, the totals drifted
// by ten-thousandths and the balanced account was logged with a difference and kept waiting.
TEST_F(ConciliacaoTest, LargeAndSmallPendingAmountsBalanceExactly) {
    executa("INSERT INTO DESCON (CONTA, EMPRESA, NOME, BANCO, AGENCIA, BALCO, AGENCIA_XML, DVAGENCIA_XML, "
            "CONTA_XML, DV_CONTA_XML, DTLAN) VALUES (6, 1, 'OBRAS', '001', '3210', '111110104', '3210', '5', "
            "'20002', '2', '2024-01-01')");
    executa("INSERT INTO CONCILIA_EXTRATO (CONTA, DATA, SALDO) VALUES (6, '2024-03-31', 900000000000.10)");
    executa("INSERT INTO CONCILIA_PENDENCIA (PKPEND, CONTA, GRUPO, DTLAN, CHEQN, NOME, CREDI, DEBIT) "
            "VALUES (100, 6, 2, '2024-03-01', '100', 'OBRA', 0, 900000000000.00)");
    for (int i = 1; i <= 10; ++i)
        executa("INSERT INTO CONCILIA_PENDENCIA (PKPEND, CONTA, GRUPO, DTLAN, CHEQN, NOME, CREDI, DEBIT) "
                "VALUES (:PK, 6, 2, '2024-03-02', :CHEQN, 'TARIFA', 0, 0.01)",
                {{"PK", 100 + i}, {"CHEQN", QString::number(100 + i)}});
    executa("INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES (6, '03', 'S')");
    mensais->Conciliacao("31.03.2024");
    EXPECT_EQ(canal.log, QStringList());
    const QByteArray bytes = arquivo(normal);
    EXPECT_TRUE(bytes.contains("<SaldoBanco>900000000000.10</SaldoBanco>"));
    EXPECT_EQ(bytes.count("<ValoresDebContabNaoBanco>"), 12) << "the demo cheque and the eleven here";
    EXPECT_EQ(situacao(6), "E");
    // The sum is cast to text in the database so the comparison is exact: 900000000000.00 plus ten
    // times 0.01 gives 900000000000.10.
    EXPECT_EQ(valor("SELECT CAST(SUM(VALOR) AS VARCHAR(30)) FROM ADP_CONCILIAMOV WHERE CONTA_QORN = '6'")
                  .toString(),
              "900000000000.10");
}

TEST_F(ConciliacaoTest, StagingOfAnotherMonthIsNeitherMarkedNorLocked) {
    // Account 6 shares account 1's coordinates but was staged in February only.
    executa("INSERT INTO DESCON (CONTA, EMPRESA, NOME, BANCO, AGENCIA, BALCO, AGENCIA_XML, DVAGENCIA_XML, "
            "CONTA_XML, DV_CONTA_XML) VALUES (6, 1, 'ANTIGA', '001', '3210', '111110104', '3210', '5', "
            "'10001', '1')");
    // The staging row and the "E" mark for account 6 belong to month 02. The March run must leave
    // both the account's lock and its March mark untouched.
    executa(
        "INSERT INTO ADP_CONCILIA (PK_ADP_CONCILIA, CONTA_QORN, EXERC, MES, BANCO, CONTA_XML, DV_CONTA_XML, "
        "AGENCIA_XML, DV_AGENCIA_XML) VALUES (0, '6', '2024', '02', '001', '10001', '1', '3210', '5')");
    executa("INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES (6, '02', 'E')");
    mensais->Conciliacao("31.03.2024");
    EXPECT_EQ(situacao(1), "E");
    EXPECT_TRUE(trava(6).isNull());
    EXPECT_EQ(situacao(6, "03"), QString());
}

// A file that cannot be saved is an error of the run like any other document's: a box and an error line
// naming the file and what stood in its way (no word of the collector, which cannot be the cause), every
// row of the document failed; the accounts stay waiting.
TEST_F(ConciliacaoTest, AFailedSaveIsLoggedAndLeavesTheAccountsAsTheyWere) {
    const QString alvo = pasta.filePath(normal);
    // The run must log the error and not throw. Every channel row fails, and the accounts keep "S"
    // with no lock.
    ASSERT_TRUE(QDir().mkpath(alvo)); // a folder in the file's place: nothing can be saved there
    EXPECT_NO_THROW(mensais->Conciliacao("31.03.2024"));
    EXPECT_EQ(situacao(1), "S");
    EXPECT_TRUE(trava(1).isNull());
    // Filtering the channel texts isolates the file-system reason: it appears exactly once, and no
    // collector notice appears at all.
    EXPECT_EQ(textosCanal().filter(AvisoColetor()).size(), 0);
    const QString pastaRecusou = QStringLiteral("há uma pasta com esse nome no lugar do arquivo");
    EXPECT_EQ(textosCanal().filter(pastaRecusou).size(), 1) << textosCanal().join("\n").toStdString();
    ASSERT_EQ(canal.log.size(), 1);
    EXPECT_TRUE(canal.log[0].startsWith("ERRO: Não foi possível gravar o arquivo \"" + alvo + "\""))
        << canal.log[0].toStdString();
    EXPECT_TRUE(canal.log[0].contains(pastaRecusou)) << canal.log[0].toStdString();
    ASSERT_FALSE(canal.linhas.empty());
    for (const auto& linha : canal.linhas)
        EXPECT_EQ(linha.estado, int(eslFalhou)) << linha.descricao.toStdString();
    EXPECT_TRUE(QFileInfo(alvo).isDir());
    EXPECT_FALSE(canal.aguardeVisivel) << "the wait window closes after a failed save";
}

// A folder typed without its final separator still gets the file inside it.
TEST_F(ConciliacaoTest, TheFileGoesInsideAFolderTypedWithoutSeparator) {
    const QString pastaAno = pasta.filePath("DIR2024");
    ASSERT_TRUE(QDir().mkpath(pastaAno));
    mensais->CAM = pastaAno;
    mensais->Conciliacao("31.03.2024");
    EXPECT_TRUE(QFile::exists(QDir(pastaAno).filePath(normal)));
    EXPECT_FALSE(QFile::exists(pasta.filePath("DIR2024" + normal)));
    EXPECT_EQ(canal.log, QStringList());
}

TEST_F(ConciliacaoTest, APostingAfterTheExerciseIsLoggedAndKept) {
    executa("INSERT INTO CONCILIA_PENDENCIA (PKPEND, CONTA, GRUPO, DTLAN, CHEQN, NOME, CREDI, DEBIT) "
            "VALUES (91, 1, 3, '2024-03-30', '2', 'TARIFA', 0, 0)");
    // Pushing the year back to 2023 puts the 30 March 2024 posting past the exercise. The log
    // names the court account number, 10001, and account 1 stays waiting.
    mensais->Ano = "2023";
    mensais->Conciliacao("31.03.2024");
    EXPECT_TRUE(
        canal.log.contains("Erro: A data de lançamento não pode ser superior ao exercício (Conta: 10001)"));
    EXPECT_EQ(situacao(1), "S");
}

TEST_F(ConciliacaoTest, AnInvalidBankIsStagedAs999) {
    // A bank code that fails validation is staged as "999", logged against the register account,
    // and the account is not marked.
    executa("UPDATE DESCON SET BANCO = 'XYZ' WHERE CONTA = 1");
    mensais->Conciliacao("31.03.2024");
    EXPECT_EQ(valor("SELECT BANCO FROM ADP_CONCILIA WHERE CONTA_QORN = '1'").toString(), "999");
    EXPECT_TRUE(canal.log.contains("ERRO: MÓDULO CONTAS - CONTA CORRENTE - 1 BANCO INVÁLIDO->XYZ"));
    EXPECT_EQ(situacao(1), "S");
}

TEST_F(ConciliacaoTest, ACancelDuringTheStagingWritesNoFile) {
    // Every message pump during the run requests a cancel, and the answer to the confirmation is
    // yes. The prompt is asked once, no file is written, no staging row remains and the account
    // stays waiting.
    canal.aoProcessarMensagens = [this] { mensais->PedeCancelamento(); };
    canal.roteiro.responde(mrYes); // "Cancelar?"
    mensais->Conciliacao("31.03.2024");
    EXPECT_EQ(textosCanal().count("Cancelar?"), 1);
    EXPECT_FALSE(QFile::exists(pasta.filePath(normal)));
    EXPECT_EQ(situacao(1), "S");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ADP_CONCILIA").toInt(), 0);
}

TEST_F(ConciliacaoTest, AnExistingFileIsReplaced) {
    // The placeholder content "velho" must be overwritten by the new document, not appended to or
    // kept.
    QFile velho(pasta.filePath(normal));
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("velho");
    velho.close();
    mensais->Conciliacao("31.03.2024");
    EXPECT_TRUE(arquivo(normal).contains("<ConciliacoesBancarias"));
}

TEST_F(ConciliacaoTest, GroupModeTakesTheAccountsOfTheCourtCode) {
    // Group mode, with company 2 given court code 101, brings account 2 into the same document as
    // account 1.
    executa("UPDATE CADCLI SET ADP_TIPOBALANC = 'G'");
    executa("UPDATE TABEMPRESA SET CODZELTRA = 101 WHERE EMPRESA = 2");
    executa("INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES (2, '03', 'S')");
    porCodigo("101");
    mensais->Conciliacao("31.03.2024");
    EXPECT_EQ(canal.log, QStringList());
    EXPECT_EQ(arquivo(normal).count("<Conciliacao>"), 2);
    EXPECT_EQ(situacao(2), "E");
    // Without group mode the council's account stays out.
    executa("UPDATE CADCLI SET ADP_TIPOBALANC = 'I'");
    // Every mark is reset to "S" so the second run writes the normal file rather than a
    // complement.
    executa("UPDATE DESCON_CONCILIA SET SIT = 'S'");
    mensais->GERA_CODIGO_ZELTRA = false;
    mensais->Conciliacao("31.03.2024");
    EXPECT_EQ(arquivo(normal).count("<Conciliacao>"), 1);
    EXPECT_EQ(situacao(2), "S");
}

// A court-code run from the council, which shares the town hall's code: both accounts go in, the
// institute's (its own code) stays out, whatever entity the client is.
TEST_F(ConciliacaoTest, ACourtCodeRunFromAnotherEntityOfTheCodeTakesOnlyTheCodesAccounts) {
    // The run is made as entity 2 with code 101. The file carries entity 2 in its name but holds
    // only code 101's accounts. Account 6, of company 3, is neither written nor staged nor marked.
    executa("UPDATE CADCLI SET ADP_TIPOBALANC = 'G'");
    executa("UPDATE TABEMPRESA SET CODZELTRA = 101 WHERE EMPRESA = 2");
    executa("INSERT INTO DESCON (CONTA, EMPRESA, NOME, BANCO, AGENCIA, BALCO, AGENCIA_XML, DVAGENCIA_XML, "
            "CONTA_XML, DV_CONTA_XML, DTLAN) VALUES (6, 3, 'INSTITUTO', '001', '3210', '111110101', '3210', "
            "'5', '30003', '3', '2024-01-01')");
    executa("INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES (2, '03', 'S')");
    executa("INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES (6, '03', 'S')");
    mensais->ENTIDADE = "2";
    porCodigo("101");
    mensais->Conciliacao("31.03.2024");
    const QByteArray bytes = arquivo("ZELTRA_CONCILIACAO_2024_03_ENT_2.XML");
    EXPECT_EQ(bytes.count("<Conciliacao>"), 2);
    EXPECT_FALSE(bytes.contains("30003"));
    EXPECT_EQ(situacao(1), "E");
    EXPECT_EQ(situacao(2), "E");
    EXPECT_EQ(situacao(6), "S");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ADP_CONCILIA WHERE CONTA_QORN = '6'").toInt(), 0);
}

} // namespace
