// The demo's works requirements, execution, fiscal documents and payments: golden documents validated
// against the test schemas, the status statements in their order, the stored copies, and entity 2's
// failing records, which change nothing.
#include "tests/bindings/DocumentoTeste.h"
#include "tests/procurement/FixtureExecucao.h"

namespace {

// Builds a QString from UTF-8 bytes, so the expected error lines can hold accented characters as
// written.
QString T(const char* texto) {
    return QString::fromUtf8(texto);
}

// Gives these tests their own fixture name over FixtureExecucao's setup and helpers; it adds no
// members.
class DemoExecucao : public FixtureExecucao {};

TEST_F(DemoExecucao, WorksOfEntityOneWriteTheGoldenDocumentAndMarkTheirAdjustments) {
    obras();
    // ASSERT rather than EXPECT stops the test on the first generation message and prints the
    // whole log, so the file checks below never run against a failed generation.
    ASSERT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
    ASSERT_EQ(arquivos(), QStringList({"ZELTRA4_EXIGENCIAOBRA_LT1.XML"}));
    const QByteArray b = bytes("ZELTRA4_EXIGENCIAOBRA_LT1.XML");
    // The comparison and validation helpers report no difference or error by returning an empty
    // string, which is what each EXPECT_EQ here requires.
    EXPECT_EQ(ComparaComOriginal(b, "procurement/exigenciaobras_demo.xml"), QString());
    EXPECT_EQ(ValidaContraXSD(b, "bindings/xsd/exigenciasobras.xsd"), QString());
    EXPECT_EQ(canal.rotulo(), QStringLiteral("ZELTRA4_EXIGENCIAOBRA_LT1.XML"));
    // Each row reads adjustment, flag, batch or '-', then date or '-'. For example,
    // "9003:S1:2024-12-02" is adjustment 9003 flagged S in batch 1 on that date. "9011:X-:-" is
    // the adjustment that entity 2's run in the last test also leaves at X, with no batch or date.
    EXPECT_EQ(
        coluna(
            "SELECT CODAJUSTE || ':' || ENVIOU_TCE_CADOBRA || COALESCE(LOTEENVIO_TCE_CADOBRA, '-') || ':' "
            "|| COALESCE(DTENVIO_TCE_CADOBRA, '-') FROM AJUSTE_ZELTRA WHERE ENVIOU_TCE_CADOBRA IS NOT NULL "
            "ORDER BY CODAJUSTE"),
        QStringList({"9003:S1:2024-12-02", "9004:S1:2024-12-02", "9011:X-:-"}));
    // There is one stored-copy row per sent adjustment, with the user recorded, and none for 9011.
    EXPECT_EQ(coluna("SELECT TABELA || ':' || CHAVE || ':' || USUARIO FROM ZELTRA4_ARQUIVOS ORDER BY CHAVE"),
              QStringList({"AJUSTE_ZELTRA(OBRA):9003:ana", "AJUSTE_ZELTRA(OBRA):9004:ana"}));
    // Each sent adjustment logs three updates in the order batch, date, flag. The date is written
    // as dd.mm.yyyy here, while the column reads back as yyyy-mm-dd above.
    EXPECT_EQ(
        coluna("SELECT LOG FROM LOG_DB ORDER BY PK_LOG_DB"),
        QStringList({"update AJUSTE_ZELTRA set LOTEENVIO_TCE_CADOBRA = '1'  where CODAJUSTE = '9003' ",
                     "update AJUSTE_ZELTRA set DTENVIO_TCE_CADOBRA = '02.12.2024'  where CODAJUSTE = '9003' ",
                     "update AJUSTE_ZELTRA set ENVIOU_TCE_CADOBRA = 'S'  where CODAJUSTE = '9003' ",
                     "update AJUSTE_ZELTRA set LOTEENVIO_TCE_CADOBRA = '1'  where CODAJUSTE = '9004' ",
                     "update AJUSTE_ZELTRA set DTENVIO_TCE_CADOBRA = '02.12.2024'  where CODAJUSTE = '9004' ",
                     "update AJUSTE_ZELTRA set ENVIOU_TCE_CADOBRA = 'S'  where CODAJUSTE = '9004' "}));
}

TEST_F(DemoExecucao, ExecutionOfEntityOneWritesEveryKindAndAddsUpTheLiquidationsOfOneDate) {
    execucao();
    ASSERT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
    ASSERT_EQ(arquivos(), QStringList({"ZELTRA4_EXECUCAO_LT1.XML"}));
    const QByteArray b = bytes("ZELTRA4_EXECUCAO_LT1.XML");
    EXPECT_EQ(ComparaComOriginal(b, "procurement/execucao_demo.xml"), QString());
    EXPECT_EQ(ValidaContraXSD(b, "bindings/xsd/execucao.xsd"), QString());
    // The liquidation value must appear as this single element with 150.25.
    EXPECT_TRUE(b.contains("<ns3:LiquidacaoEmpenhoValor>150.25</ns3:LiquidacaoEmpenhoValor>"));
    EXPECT_EQ(b.count("<ns3:LiquidacaoDocSimilarSim>"), 2);
    // The batch and date are concatenated and COALESCEd to '' together. So "501S12024-12-02" is
    // record 501, flag S, batch 1, date, and "511X" is an unsent record with neither.
    EXPECT_EQ(coluna("SELECT ID || ENVIOU_TCE || COALESCE(LOTEENVIO_TCE || DTENVIO_TCE, '') FROM "
                     "AJUSTE_ZELTRA_EXECUCAO "
                     "ORDER BY ID"),
              QStringList({"501S12024-12-02", "502S12024-12-02", "503S12024-12-02", "511X"}));
    // Each row reads PKEMP/NUMSUB, then the flag or '-', then the batch or '-'. Liquidations
    // 9102/1 and 9104/1 stay "--", so the execution run marks only some of the liquidations.
    EXPECT_EQ(
        coluna("SELECT PKEMP || '/' || NUMSUB || COALESCE(ENVIOU_TCE, '-') || COALESCE(LOTEENVIO_TCE, '-') "
               "FROM VIEWLIQ WHERE PKEMP > 9000 ORDER BY PKEMP, NUMSUB"),
        QStringList({"9101/1S1", "9101/2S1", "9102/1--", "9103/1S1", "9104/1--"}));
    // Each record's liquidations before the record itself: 6 + 3, 3, 3 + 3.
    QStringList tabelas = coluna("SELECT SUBSTRING(LOG FROM 8 FOR 22) FROM LOG_DB ORDER BY PK_LOG_DB");
    // SUBSTRING FROM 8 skips "update " (7 characters), and FOR 22 fits the longest name,
    // AJUSTE_ZELTRA_EXECUCAO. Cutting at the first space then keeps only the table, e.g. "VIEWLIQ
    // set LOTEENVIO_" becomes "VIEWLIQ".
    for (QString& t : tabelas)
        t = t.section(' ', 0, 0);
    QStringList esperado;
    // Adjacent runs of the same table merge in this list. The second record's 3 updates with no
    // liquidations join the first record's 3, giving VIEWLIQ 6, then execution 6, then VIEWLIQ 3,
    // then execution 3.
    for (const auto& [tabela, vezes] : {std::pair{"VIEWLIQ", 6}, std::pair{"AJUSTE_ZELTRA_EXECUCAO", 6},
                                        std::pair{"VIEWLIQ", 3}, std::pair{"AJUSTE_ZELTRA_EXECUCAO", 3}})
        for (int i = 0; i < vezes; ++i)
            esperado << QLatin1String(tabela);
    EXPECT_EQ(tabelas, esperado);
    // ROWS 3 limits the result to the first three log rows. They are the batch, date and flag
    // updates of liquidation 9101/1, keyed by PKEMP and NUMSUB together.
    EXPECT_EQ(
        coluna("SELECT LOG FROM LOG_DB ORDER BY PK_LOG_DB ROWS 3"),
        QStringList({"update VIEWLIQ set LOTEENVIO_TCE = '1'  where PKEMP = '9101'  AND NUMSUB = '1'",
                     "update VIEWLIQ set DTENVIO_TCE = '02.12.2024'  where PKEMP = '9101'  AND NUMSUB = '1'",
                     "update VIEWLIQ set ENVIOU_TCE = 'S'  where PKEMP = '9101'  AND NUMSUB = '1'"}));
    // Stored copies exist only for the three sent execution records, not for the liquidations
    // marked with them.
    EXPECT_EQ(coluna("SELECT TABELA || ':' || CHAVE FROM ZELTRA4_ARQUIVOS ORDER BY CHAVE"),
              QStringList({"AJUSTE_ZELTRA_EXECUCAO:501", "AJUSTE_ZELTRA_EXECUCAO:502",
                           "AJUSTE_ZELTRA_EXECUCAO:503"}));
}

// Once the execution document sent their liquidations.
TEST_F(DemoExecucao, FiscalDocumentsOfTheFourArmsGoIntoOneLayoutBDocument) {
    // The execution must be sent first. The payment test shows that fiscal documents of a
    // liquidation whose execution was not sent stay unsent.
    execucoesEnviadas();
    documentoFiscal();
    ASSERT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
    ASSERT_EQ(arquivos(), QStringList({"ZELTRA4_DOCUMENTOFISCAL_LT1.XML"}));
    const QByteArray b = bytes("ZELTRA4_DOCUMENTOFISCAL_LT1.XML");
    EXPECT_EQ(ComparaComOriginal(b, "procurement/documentofiscal_demo.xml"), QString());
    EXPECT_EQ(ValidaContraXSD(b, "bindings/xsd/documentofiscal.xsd"), QString());
    // The single document holds four ArrayDocumentoFiscal items.
    EXPECT_EQ(b.count("<ns1:ArrayDocumentoFiscal>"), 4);
    // Here the flag is ENVIOU_DOC_TCE, separate from the execution's ENVIOU_TCE, while the batch
    // column is LOTEENVIO_TCE. 9103/1 is flagged without a batch, and 9102/1 is left untouched.
    EXPECT_EQ(
        coluna(
            "SELECT PKEMP || '/' || NUMSUB || COALESCE(ENVIOU_DOC_TCE, '-') || COALESCE(LOTEENVIO_TCE, '-') "
            "FROM VIEWLIQ WHERE PKEMP > 9000 ORDER BY PKEMP, NUMSUB"),
        QStringList({"9101/1S1", "9101/2S1", "9102/1--", "9103/1S-", "9104/1S1"}));
    // Invoices 9601 and 9603 get batch 1, 9602 is flagged S with no batch, and 9604 stays
    // unmarked.
    EXPECT_EQ(
        coluna(
            "SELECT ID || COALESCE(ENVIOU_TCE, '-') || COALESCE(LOTEENVIO_TCE, '-') FROM NOTA ORDER BY ID"),
        QStringList({"9601S1", "9602S-", "9603S1", "9604--"}));
    // Both receipts in VIEWLIQ_DOCFISCAL are marked with batch 1.
    EXPECT_EQ(coluna("SELECT ID || ENVIOU_TCE || LOTEENVIO_TCE FROM VIEWLIQ_DOCFISCAL ORDER BY ID"),
              QStringList({"9701S1", "9702S1"}));
    // The key pair 9104/1 appears twice, so one liquidation can have more than one stored-copy
    // row.
    EXPECT_EQ(
        coluna("SELECT TABELA || ':' || CHAVE || ':' || CHAVE2 FROM ZELTRA4_ARQUIVOS ORDER BY CHAVE, CHAVE2"),
        QStringList({"VIEWLIQ:9101:1", "VIEWLIQ:9101:2", "VIEWLIQ:9104:1", "VIEWLIQ:9104:1"}));
}

TEST_F(DemoExecucao, PaymentsGoOnceTheirFiscalDocumentsWentAndOneWaitsForItsInvoice) {
    pagamento();
    ASSERT_EQ(arquivos(), QStringList({"ZELTRA4_PAGAMENTO_LT1.XML"}));
    const QByteArray b = bytes("ZELTRA4_PAGAMENTO_LT1.XML");
    EXPECT_EQ(ComparaComOriginal(b, "procurement/pagamento_demo.xml"), QString());
    EXPECT_EQ(ValidaContraXSD(b, "bindings/xsd/pagamento.xsd"), QString());
    // The first run sends a single payment.
    EXPECT_EQ(b.count("<ns1:ArrayPagamento>"), 1);
    EXPECT_TRUE(b.contains("<ns1:RecolhidoEncargosPrevidenciario>S</ns1:RecolhidoEncargosPrevidenciario>"));
    // The road's payment waited for its fiscal documents, and they for its execution; then both its
    // documents give an item.
    documentoFiscal();
    // Fiscal documents and payment run again without sending the execution. The road's payment
    // (PKEMP 9104) therefore still stays X.
    pagamento();
    EXPECT_EQ(coluna("SELECT ENVIOU_TCE FROM DESSUB WHERE PKEMP = 9104"), QStringList({"X"}));
    // Only after the execution is sent do its fiscal documents and then its payment go, in that
    // order.
    execucoesEnviadas();
    documentoFiscal();
    pagamento();
    ASSERT_TRUE(canal.log.isEmpty()) << canal.log.join('\n').toStdString();
    // The second successful payment run writes batch 2, so the file suffix becomes LT2.
    const QByteArray b2 = bytes("ZELTRA4_PAGAMENTO_LT2.XML");
    EXPECT_EQ(ValidaContraXSD(b2, "bindings/xsd/pagamento.xsd"), QString());
    // The road's two documents give two payment items, each of 500.00 with N for the
    // social-security charges.
    EXPECT_EQ(b2.count("<ns1:ArrayPagamento>"), 2);
    EXPECT_EQ(b2.count("<ns1:NotaFiscalValorPago>500.00</ns1:NotaFiscalValorPago>"), 2);
    EXPECT_EQ(b2.count("<ns1:RecolhidoEncargosPrevidenciario>N</ns1:RecolhidoEncargosPrevidenciario>"), 2);
    // The batch numbers match the files: 9103/11 went in batch 1, 9104/11 in batch 2, and 9102/11
    // never went.
    EXPECT_EQ(
        coluna("SELECT PKEMP || '/' || NUMSUB || ENVIOU_TCE || COALESCE(LOTEENVIO_TCE, '-') FROM DESSUB "
               "WHERE PKEMP > 9000 ORDER BY PKEMP"),
        QStringList({"9102/11X-", "9103/11S1", "9104/11S2"}));
}

TEST_F(DemoExecucao, ASavedLayoutBDocumentDeclaresItsOwnNamespaceAsNs1) {
    pagamento();
    const QByteArray b = bytes("ZELTRA4_PAGAMENTO_LT1.XML");
    // The root element must match byte for byte, with every namespace declaration and the schema
    // location in this order. On failure the first 900 bytes are printed.
    EXPECT_TRUE(b.contains("<ns1:Pagamento xmlns=\"http://tribunal.example/zeltra/xml/pagamento \" "
                           "xmlns:ns1=\"http://tribunal.example/zeltra/xml/pagamento\" "
                           "xmlns:ns2=\"http://tribunal.example/zeltra/xml/tagcomum\" "
                           "xmlns:ns3=\"http://tribunal.example/zeltra/xml/generico\" "
                           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                           "xsi:schemaLocation=\"http://tribunal.example/zeltra/xml/pagamento "
                           "file:../pagamento/ZELTRA4_PAGAMENTO_2023_A.XSD\">"))
        << b.left(900).toStdString();
    // Either line ending is accepted before the four-space indented year element.
    EXPECT_TRUE(b.contains("<ns1:Descritor>\r\n    <ns3:AnoExercicio>2023</ns3:AnoExercicio>") ||
                b.contains("<ns1:Descritor>\n    <ns3:AnoExercicio>2023</ns3:AnoExercicio>"));
    EXPECT_TRUE(b.contains("<ns1:Pagto>"));
    // The document must begin with a declaration naming ISO-8859-1 as its encoding.
    EXPECT_TRUE(b.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
}

TEST_F(DemoExecucao, EntityTwoListsItsFailingRecordsAndChangesNothing) {
    // Both generators run for entity 2, and each adds one error line to the same log.
    obras("2");
    execucao("2");
    EXPECT_EQ(
        canal.log,
        QStringList({T("Obra: \"Data de Emissão de Ordem de Serviço\" não pode ser vazia para o Número da "
                       "Obra: 3"),
                     T("Licitação: O campo \"Tipo de Objeto do TCE\" não pode ser vazio para o Processo "
                       "Licitatório: 31/2024")}));
    // The script shows only the general error text, and the errors tab is the one left active.
    EXPECT_EQ(canal.roteiro.textos(), QStringList({"Erro ao Gerar o(s) Arquivo(s)!!!"}));
    EXPECT_EQ(canal.aba, abaErros);
    EXPECT_TRUE(arquivos().isEmpty());
    // Nothing changes on failure: both records stay X, and no change log or stored copy is
    // written.
    EXPECT_EQ(coluna("SELECT ENVIOU_TCE_CADOBRA FROM AJUSTE_ZELTRA WHERE CODAJUSTE = 9011"),
              QStringList({"X"}));
    EXPECT_EQ(coluna("SELECT ENVIOU_TCE FROM AJUSTE_ZELTRA_EXECUCAO WHERE ID = 511"), QStringList({"X"}));
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM LOG_DB"), QStringList({"0"}));
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM ZELTRA4_ARQUIVOS"), QStringList({"0"}));
}

} // namespace
