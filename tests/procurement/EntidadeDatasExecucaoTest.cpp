// The fiscal-document and payment documents of one entity among two, and the dates the execution document
// requires.
#include "core/TEscopoTransacao.h"
#include "tests/procurement/FixtureExecucao.h"

namespace {

class EntidadeDatasExecucao : public FixtureExecucao {
protected:
    // Commitment 18 (PKEMP 9104, adjustment 9004) goes to entity 2 with an allocation of its own.
    void duasEntidades() {
        executa(
            "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) VALUES (901, 2, 'S', '02', "
            "'02', '01')");
        executa("UPDATE DESPES SET FICHA = 901 WHERE PKEMP = 9104");
        executa("UPDATE AJUSTE_ZELTRA SET EMPRESA = 2 WHERE CODAJUSTE = 9004");
    }
};

TEST_F(EntidadeDatasExecucao, FiscalDocumentsAndPaymentsOfEntityOneCarryAndMarkOnlyItsOwn) {
    duasEntidades();
    documentoFiscal();
    const QByteArray docs = bytes("ZELTRA4_DOCUMENTOFISCAL_LT1.XML");
    EXPECT_EQ(docs.count("<ns1:NotaEmpenhoNumero>15</ns1:NotaEmpenhoNumero>"), 2) << docs.toStdString();
    EXPECT_EQ(docs.count("<ns1:NotaEmpenhoNumero>18</ns1:NotaEmpenhoNumero>"), 0);
    EXPECT_EQ(
        coluna("SELECT PKEMP || '/' || NUMSUB || ENVIOU_DOC_TCE FROM DESLIQ WHERE PKLIQ IN (9201, 9202, "
               "9204) ORDER BY PKLIQ"),
        QStringList({"9101/1S", "9101/2S", "9104/1X"}));
    EXPECT_EQ(coluna("SELECT COALESCE(ENVIOU_TCE, '-') FROM NOTA WHERE ID IN (9601, 9603) ORDER BY ID"),
              QStringList({"S", "-"}));

    // Entity 2's fiscal documents counted as sent: its payment is selectable but not entity 1's to send.
    executa("UPDATE DESLIQ SET ENVIOU_DOC_TCE = 'S' WHERE PKLIQ = 9204");
    canal.limpa();
    pagamento();
    const QByteArray pagos = bytes("ZELTRA4_PAGAMENTO_LT1.XML");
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
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TEscopoTransacao caso(dm->Conexao); // each case undone when it ends
        executa(QString::fromUtf8(c.sql));
        canal.limpa();
        execucao();
        ASSERT_EQ(canal.log.size(), 1) << canal.log.join('\n').toStdString();
        EXPECT_TRUE(canal.log[0].contains(QString::fromUtf8(c.rotulo))) << canal.log[0].toStdString();
        EXPECT_TRUE(arquivos().isEmpty());
        EXPECT_EQ(canal.linhas.back().estado, eslFalhou);
        EXPECT_EQ(
            coluna("SELECT ENVIOU_TCE FROM AJUSTE_ZELTRA_EXECUCAO WHERE ID IN (501, 502, 503) ORDER BY ID"),
            QStringList({"X", "X", "X"}));
    }
}

} // namespace
