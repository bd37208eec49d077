// The fiscal-document and payment documents of one entity among two, and the dates the execution,
// fiscal-document and payment documents require.
#include "core/TEscopoTransacao.h"
#include "tests/procurement/FixtureExecucao.h"

namespace {

class EntidadeDatasExecucao : public FixtureExecucao {
protected:
    // Commitment 18 (PKEMP 9104, adjustment 9004) goes to entity 2 with an allocation of its own.
    void duasEntidades() {
        // A new allocation 901 is added for company 2, and commitment 9104 moves to it. Adjustment
        // 9004 is then assigned to entity 2, so both links point to the second entity.
        executa(
            "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) VALUES (901, 2, 'S', '02', "
            "'02', '01')");
        executa("UPDATE DESPES SET FICHA = 901 WHERE PKEMP = 9104");
        executa("UPDATE AJUSTE_ZELTRA SET EMPRESA = 2 WHERE CODAJUSTE = 9004");
    }
};

TEST_F(EntidadeDatasExecucao, FiscalDocumentsAndPaymentsOfEntityOneCarryAndMarkOnlyItsOwn) {
    execucoesEnviadas();
    duasEntidades();
    documentoFiscal();
    const QByteArray docs = bytes("ZELTRA4_DOCUMENTOFISCAL_LT1.XML");
    // Commitment 15 appears in two items, and entity 2's commitment 18 appears in none.
    EXPECT_EQ(docs.count("<ns1:NotaEmpenhoNumero>15</ns1:NotaEmpenhoNumero>"), 2) << docs.toStdString();
    EXPECT_EQ(docs.count("<ns1:NotaEmpenhoNumero>18</ns1:NotaEmpenhoNumero>"), 0);
    // Entity 1's liquidations 9201 and 9202 are marked, while entity 2's liquidation 9204 stays X.
    EXPECT_EQ(
        coluna("SELECT PKEMP || '/' || NUMSUB || ENVIOU_DOC_TCE FROM DESLIQ WHERE PKLIQ IN (9201, 9202, "
               "9204) ORDER BY PKLIQ"),
        QStringList({"9101/1S", "9101/2S", "9104/1X"}));
    // Invoice 9601 is marked and 9603 stays unflagged.
    EXPECT_EQ(coluna("SELECT COALESCE(ENVIOU_TCE, '-') FROM NOTA WHERE ID IN (9601, 9603) ORDER BY ID"),
              QStringList({"S", "-"}));

    // Entity 2's fiscal documents counted as sent: its payment is selectable but not entity 1's to send.
    executa("UPDATE DESLIQ SET ENVIOU_DOC_TCE = 'S' WHERE PKLIQ = 9204");
    // The log is cleared so the checks below see only the payment run.
    canal.limpa();
    pagamento();
    const QByteArray pagos = bytes("ZELTRA4_PAGAMENTO_LT1.XML");
    // Commitment 17 is sent once. Commitment 18 is left out even though its fiscal documents now
    // count as sent, and its payment 9104/11 stays X.
    EXPECT_EQ(pagos.count("<ns1:NotaEmpenhoNumero>17</ns1:NotaEmpenhoNumero>"), 1) << pagos.toStdString();
    EXPECT_EQ(pagos.count("<ns1:NotaEmpenhoNumero>18</ns1:NotaEmpenhoNumero>"), 0);
    EXPECT_EQ(coluna("SELECT PKEMP || '/' || NUMSUB || ENVIOU_TCE FROM DESSUB WHERE PKEMP IN (9103, 9104) "
                     "ORDER BY PKEMP"),
              QStringList({"9103/11S", "9104/11X"}));
}

TEST_F(EntidadeDatasExecucao, AnEmptyRequiredDateIsAnErrorLineAndNothingIsWritten) {
    struct Caso {
        const char* nome;
        const char* sql;
        const char* rotulo;
    };
    const Caso casos[] = {
        {"IT purchases without delivery date",
         "UPDATE AJUSTE_ZELTRA_EXECUCAO SET DATAENTREGA = NULL WHERE ID = 502", "Data de Entrega"},
        {"works without receipt date",
         "UPDATE AJUSTE_ZELTRA_EXECUCAO SET FORMARECEBIMENTODT = NULL WHERE ID = 503", "Data do Recebimento"},
        {"measurement without its date",
         "UPDATE AJUSTE_ZELTRA_EXECUCAO SET DATAMEDICAO = NULL WHERE ID = 503", "Data da Medição"},
        {"partial non-execution without its opening date",
         "UPDATE AJUSTE_ZELTRA_EXECUCAO SET ABERTPROCADM = NULL WHERE ID = 502",
         "Data de Abertura do Procedimento Administrativo"},
    };
    // Each case blanks one required date of one record before generating again.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TEscopoTransacao caso(dm->Conexao); // each case undone when it ends
        executa(QString::fromUtf8(c.sql));
        canal.limpa();
        execucao();
        // Exactly one error line is expected, and it names the field's label.
        ASSERT_EQ(canal.log.size(), 1) << canal.log.join('\n').toStdString();
        EXPECT_TRUE(canal.log[0].contains(QString::fromUtf8(c.rotulo))) << canal.log[0].toStdString();
        EXPECT_TRUE(arquivos().isEmpty());
        EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
        // A single bad record keeps all three records, including the valid ones, unmarked.
        EXPECT_EQ(
            coluna("SELECT ENVIOU_TCE FROM AJUSTE_ZELTRA_EXECUCAO WHERE ID IN (501, 502, 503) ORDER BY ID"),
            QStringList({"X", "X", "X"}));
    }
}

// No placeholder day is sent: an empty date names its record and field, and nothing is written or marked.
TEST_F(EntidadeDatasExecucao, AFiscalDocumentOrPaymentWithoutItsDateIsAnErrorLineAndNothingIsMarked) {
    // Each case pairs an update with the exact error line, the query for the flags it may touch,
    // and those flags' expected values.
    struct Caso {
        const char* nome;
        const char* sql;
        bool ehPagamento; // else the fiscal-document document
        const char* linha;
        const char* marcas;
        QStringList esperadas;
    };
    const char* liquidacoes = "SELECT PKEMP || '/' || NUMSUB || ENVIOU_DOC_TCE FROM DESLIQ WHERE PKLIQ IN "
                              "(9201, 9202) ORDER BY PKLIQ";
    const char* pagamentos = "SELECT ENVIOU_TCE FROM DESSUB WHERE PKEMP = 9103 AND NUMSUB = 11";
    // Runs once, before the loop and outside every case's transaction scope, so each case starts
    // with the execution already sent.
    execucoesEnviadas();
    // Each expected line names the record as PKEMP/NUMSUB and the document number. For example, a
    // blank date on receipt 9701 is reported as liquidation 9101/2 with document REC-77.
    const Caso casos[] = {
        {"receipt without its date",
         "UPDATE VIEWLIQ_DOCFISCAL SET DATADOC = NULL WHERE ID = 9701",
         false,
         "Documento Fiscal: \"Data de Emissão do Documento Fiscal\" não informada - Liquidação 9101/2 - "
         "Documento REC-77",
         liquidacoes,
         {"9101/1X", "9101/2X"}},
        {"invoice without its date",
         "UPDATE NOTA SET DTLAN = NULL WHERE ID = 9601",
         false,
         "Documento Fiscal: \"Data de Emissão do Documento Fiscal\" não informada - Liquidação 9101/1 - "
         "Documento 1234",
         liquidacoes,
         {"9101/1X", "9101/2X"}},
        {"payment without its date",
         "UPDATE DESSUB SET DTPAG = NULL WHERE PKEMP = 9103 AND NUMSUB = 11",
         true,
         "Pagamento: \"Data do Pagamento\" não informada - Pagamento 9103/11 - Documento 2001",
         pagamentos,
         {"X"}},
        {"payment of an invoice without its date",
         "UPDATE NOTA SET DTLAN = NULL WHERE ID = 9602",
         true,
         "Pagamento: \"Data de Emissão do Documento Fiscal\" não informada - Pagamento 9103/11 - "
         "Documento 2001",
         pagamentos,
         {"X"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TEscopoTransacao caso(dm->Conexao); // each case undone when it ends
        executa(QString::fromUtf8(c.sql));
        canal.limpa();
        if (c.ehPagamento)
            pagamento();
        else
            documentoFiscal();
        // The log must hold only this line, with no second message.
        EXPECT_EQ(canal.log, QStringList({QString::fromUtf8(c.linha)}));
        EXPECT_TRUE(arquivos().isEmpty()) << arquivos().join(' ').toStdString();
        EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
        // A fiscal-document failure leaves both 9101 liquidations at X, not only the one whose
        // document lacks its date.
        EXPECT_EQ(coluna(QString::fromUtf8(c.marcas)), c.esperadas);
    }
}

} // namespace
