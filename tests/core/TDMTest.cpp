/*
 * Exercises the demo database that FixtureDM loads, through the fixture's dm object. The tests
 * cover the client and schema names built at creation, the schema-version gate, bound parameters,
 * journal locks on TABEMPRESA, the signatories' XML store, stored file copies and revenue
 * correlation. The helpers trava and defineTrava read and write lock columns straight through
 * TConsulta, so the lock functions are checked against the table rather than against themselves.
 * SchemaNamesTest runs without the fixture and calls MontaNomesSchemas directly; that call sets
 * the schema-name globals which the later reads see.
 */
#include "core/Globais.h"
#include "core/TErroBanco.h"
#include "tests/support/FixtureDM.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The demo municipality: client of SP, exercise 2024, entities 1 to 3 sending to the court.
class TDMTest : public FixtureDM {
protected:
    // Reads one column of the company's TABEMPRESA row, TRAVADIARIO unless another is named. The
    // column name becomes part of the SQL text while the company is bound as :E. The tests read a
    // null value as a lifted lock.
    QVariant trava(int empresa, const QString& coluna = "TRAVADIARIO") {
        TConsulta q(dm->Conexao, "SELECT " + coluna + " FROM TABEMPRESA WHERE EMPRESA = :E");
        q.setParam("E", empresa);
        q.abre();
        return q.valor(0);
    }
    // Sets TRAVADIARIO without going through the lock functions, so each test fixes its own
    // starting dates.
    void defineTrava(int empresa, const QVariant& data) {
        TConsulta q(dm->Conexao, "UPDATE TABEMPRESA SET TRAVADIARIO = :D WHERE EMPRESA = :E");
        q.setParam("D", data);
        q.setParam("E", empresa);
        q.executa();
    }
};

// From the one demo exercise, 2024, the schema names carry different years and prefixes: 2024,
// 2023 and 2025. An empty VerificaVersaoBanco result means the gate passes.
TEST_F(TDMTest, CreationReadsTheClientAndBuildsTheSchemaNames) {
    EXPECT_EQ(dm->Exercicio(), "2024");
    EXPECT_EQ(dm->Estado(), "SP");
    EXPECT_EQ(dm->CADCLI->GetDB(), -1);
    EXPECT_EQ(vCNPJCliente, "98765432/0001-98");
    EXPECT_EQ(XSD_CONTASCORRENTES_14, "ZELTRA_CONTASCORRENTES_14_2024_A");
    EXPECT_EQ(XSD_AJUSTE, "ZELTRA4_AJUSTE_2023_A");
    EXPECT_EQ(XSD_BALANCOS, "ZELTRA_BALANCOS_2025_A");
    EXPECT_FALSE(ClienteRJ());
    EXPECT_EQ(dm->VerificaVersaoBanco(), "");
}

// With 2006 the layout year is 2014 and the initial-plan name is empty; with 2007 that name
// appears. The ODS name carries its own year, 2019.
TEST(SchemaNamesTest, LayoutYearIs2014UpTo2014) {
    MontaNomesSchemas(2006);
    EXPECT_EQ(vAnoLayout, "2014");
    EXPECT_EQ(XSD_CADASTRO_PLANEJAMENTO, "ZELTRA_CADASTRO_PLANEJAMENTO_2014_A");
    EXPECT_EQ(XSD_PPA_INICIAL, "");
    MontaNomesSchemas(2007);
    EXPECT_EQ(XSD_PPA_INICIAL, "ZELTRA_PPA_INICIAL_2014_A");
    EXPECT_EQ(XSD_CADASTRO_PLANEJAMENTO_ODS, "ZELTRA_CADASTRO_PLANEJAMENTO_INCLUIR_ODS_2019_A");
}

TEST_F(TDMTest, SchemaGateNamesTheUpdateToRun) {
    // At script 18545 the gate message names the next script, 18546, and the main database's path;
    // at 18546 the message is empty again.
    dm->Conexao.executa("UPDATE VERSAO SET NROSCRIPT = 18545");
    const QString m = dm->VerificaVersaoBanco();
    EXPECT_TRUE(m.contains("18546")) << m.toStdString();
    EXPECT_TRUE(m.contains(principal.caminho())) << m.toStdString();
    dm->Conexao.executa("UPDATE VERSAO SET NROSCRIPT = 18546");
    EXPECT_EQ(dm->VerificaVersaoBanco(), "");
    // A second connection to the chart database lowers NROVERSAO to 2468, and the gate then names
    // 2469.
    TConexao c;
    c.setParametros(pcasp.parametros());
    c.executa("UPDATE VERSAO SET NROVERSAO = 2468");
    c.desconectar();
    EXPECT_TRUE(dm->VerificaVersaoBanco().contains("2469"));
}

TEST_F(TDMTest, ParametersAreBoundNotSpliced) {
    EXPECT_EQ(dm->RETORNA_PARAMETRO("CONTAS", "PAG_RET_EXTRA"), "N");
    // A key that carries a quoted OR clause must find nothing, because the arguments are bound,
    // not spliced into the SQL.
    EXPECT_EQ(dm->RETORNA_PARAMETRO("CONTAS' OR '1'='1", "X"), "");
    QString descricao = "antes", filtro = "x";
    // Group 1 of UG yields a filter over UG 1 and 2 and overwrites descricao with the group's
    // name.
    FiltroGrupoEntidades("UG", "1", descricao, filtro);
    EXPECT_EQ(filtro, "(UG=1 OR UG=2)");
    EXPECT_EQ(descricao, QString::fromUtf8("ADMINISTRAÇÃO DIRETA"));
    descricao = "antes";
    // An unknown group clears the filter but leaves descricao as it was, so callers cannot take
    // descricao as reset.
    FiltroGrupoEntidades("UG", "99", descricao, filtro);
    EXPECT_EQ(filtro, "");
    EXPECT_EQ(descricao, "antes");
}

TEST_F(TDMTest, JournalLocksAreLiftedAndNeverPutBackEarlier) {
    defineTrava(1, QDate(2024, 3, 31));
    defineTrava(2, QDate(2024, 4, 30));
    QString anterior;
    // Lifting company 1's TDO lock returns its date as dd/MM/yyyy text and leaves company 2's lock
    // alone.
    TIRA_TRAVA_EMPRESA("TDO", "1", false, anterior);
    EXPECT_EQ(anterior, "31/03/2024");
    EXPECT_TRUE(trava(1).isNull());
    EXPECT_EQ(trava(2).toDate(), QDate(2024, 4, 30));
    POE_TRAVA_EMPRESA("TDO", "1", anterior, false);
    EXPECT_EQ(trava(1).toDate(), QDate(2024, 3, 31));

    // All sending entities: the latest date is remembered and put back on all of them.
    TIRA_TRAVA_EMPRESA("TDO", "", true, anterior);
    // Across all sending entities the remembered date is the latest one: company 2's 30/04/2024
    // beats company 1's 31/03/2024.
    EXPECT_EQ(anterior, "30/04/2024");
    EXPECT_TRUE(trava(1).isNull() && trava(2).isNull());
    defineTrava(3, QDate(2024, 5, 31)); // moved on meanwhile
    POE_TRAVA_EMPRESA("TDO", "", anterior, true);
    EXPECT_TRUE(trava(1).isNull());
    // Company 3's later date is not replaced by the earlier remembered one.
    EXPECT_EQ(trava(3).toDate(), QDate(2024, 5, 31));
    POE_TRAVA_EMPRESA("TDO", "", "", true); // empty changes nothing
    // The posting lock: the chamber's is lifted and remembered; once lifted there is none to remember.
    TIRA_TRAVA_EMPRESA("TRA", "2", false, anterior);
    // TRA works on the TRAVA column, so the date remembered for company 2 comes from there and not
    // from its lifted TRAVADIARIO.
    EXPECT_EQ(anterior, "31/03/2024");
    EXPECT_TRUE(trava(2, "TRAVA").isNull());
    TIRA_TRAVA_EMPRESA("TRA", "2", false, anterior);
    EXPECT_EQ(anterior, "");
    // An unknown lock kind throws TErroBanco.
    EXPECT_THROW(TIRA_TRAVA_EMPRESA("XX", "2", false, anterior), TErroBanco);
}

TEST_F(TDMTest, XmlStoreAndSignatories) {
    // Removing the stored signatures makes VerificaAssinatura take its asking path.
    executa("DELETE FROM XMLFORFILES WHERE ARQUIVO = 'ASSINATURA_RELATORIO.XML'"); // the demo's own
    EXPECT_FALSE(dm->XML_DB_EXISTE("ASSINATURA_RELATORIO.XML"));
    mensageiro.responde(mrNo);
    EXPECT_TRUE(dm->VerificaAssinatura("1")); // No: print without signatures
    ASSERT_EQ(mensageiro.mostradas().size(), 1u);
    EXPECT_EQ(mensageiro.mostradas()[0].titulo, "Definir Assinaturas?");
    // The entity code "1" appears padded to four digits in the question.
    EXPECT_TRUE(mensageiro.mostradas()[0].texto.contains("\"0001\""));
    // The XML is stored even on a No answer, so the next call no longer finds it missing.
    EXPECT_TRUE(dm->XML_DB_EXISTE("ASSINATURA_RELATORIO.XML"));
    mensageiro.responde(mrYes);
    EXPECT_FALSE(dm->VerificaAssinatura("1"));

    TClientDataSet& a = dm->CdsAssinatura;
    a.setFiltro({});
    a.append();
    a.setFieldValue("COD_EMPRESA", "0001");
    // An apostrophe and accents check that SAVE_XML_DB followed by a reload keeps the text
    // unchanged.
    a.setFieldValue("NOME_CENTRO", QString::fromUtf8("José D'Ávila"));
    a.setFieldValue("FAZ_CENTRO", true);
    a.post();
    dm->SAVE_XML_DB(a, "ASSINATURA_RELATORIO.XML");
    mensageiro.limpa();
    // Once entity 0001 has a row flagged FAZ_CENTRO, the check passes without asking anything.
    EXPECT_TRUE(dm->VerificaAssinatura("0001"));
    EXPECT_TRUE(mensageiro.mostradas().empty());
    EXPECT_EQ(a.asString("NOME_CENTRO"), QString::fromUtf8("José D'Ávila"));
    EXPECT_EQ(a.fieldByName("FAZ_CENTRO").toBool(), true);
}

TEST_F(TDMTest, StoredFileCopiesGetTheNextCodes) {
    // The existing CODIGO 7 is the base, so the new rows get 8 and 9. The row with CHAVE A gets 8
    // even though B was appended first.
    dm->Conexao.executa("INSERT INTO ZELTRA4_ARQUIVOS (CODIGO, TABELA, CHAVE) VALUES (7, 'X', '1')");
    const QString arq = principal.pasta() + "/LOTE.XML";
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<x/>");
    f.close();
    dm->AbreCdsArqZeltra();
    for (const char* chave : {"B", "A"}) {
        dm->CdsArqZeltra.append();
        // Appended rows hold CODIGO -1 until ZELTRA4_CARREGA_ARQ gives them real codes.
        EXPECT_EQ(dm->CdsArqZeltra.asInteger("CODIGO"), -1);
        dm->CdsArqZeltra.setFieldValue("TABELA", "CONTRATOS");
        dm->CdsArqZeltra.setFieldValue("CHAVE", chave);
        dm->CdsArqZeltra.setFieldValue("USUARIO", "CONTADOR");
        dm->CdsArqZeltra.post();
    }
    // Each pending row is stored with the given date and the file's bytes, and CdsArqZeltra is
    // closed afterwards.
    dm->ZELTRA4_CARREGA_ARQ(QTime(10, 0), QDate(2024, 5, 2), arq);
    EXPECT_FALSE(dm->CdsArqZeltra.active());
    EXPECT_TRUE(mensageiro.mostradas().empty());
    TConsulta q(dm->Conexao,
                "SELECT CODIGO, CHAVE, DATA, ARQUIVO FROM ZELTRA4_ARQUIVOS WHERE TABELA = 'CONTRATOS' "
                "ORDER BY CODIGO");
    q.abre();
    EXPECT_EQ(q.valor("CODIGO").toInt(), 8);
    EXPECT_EQ(q.texto("CHAVE"), "A");
    EXPECT_EQ(q.valor("DATA").toDate(), QDate(2024, 5, 2));
    EXPECT_EQ(q.valor("ARQUIVO").toByteArray(), QByteArray("<x/>"));
    q.proximo();
    EXPECT_EQ(q.valor("CODIGO").toInt(), 9);

    // A missing file is reported and nothing is stored.
    dm->AbreCdsArqZeltra();
    dm->CdsArqZeltra.append();
    dm->CdsArqZeltra.setFieldValue("TABELA", "CONTRATOS");
    dm->CdsArqZeltra.post();
    // A missing file yields one message that starts with the log error text, and leaves no
    // transaction open.
    dm->ZELTRA4_CARREGA_ARQ(QTime(10, 0), QDate(2024, 5, 2), principal.pasta() + "/NAO.XML");
    ASSERT_EQ(mensageiro.mostradas().size(), 1u);
    EXPECT_TRUE(mensageiro.mostradas()[0].texto.startsWith("Erro ao Gravar Log dos Arquivos !!!"));
    EXPECT_FALSE(dm->Conexao.emTransacao());
}

TEST_F(TDMTest, RevenueCorrelation) {
    // 1.1.1.2.02.00.00 maps to 1112500100. An unmapped 9.9 comes back without dots only when the
    // third argument is true; otherwise it comes back empty.
    EXPECT_EQ(dm->Retorna_codre_correlacao("1.1.1.2.02.00.00", false, true), "1112500100");
    EXPECT_EQ(dm->Retorna_codre_correlacao("9.9", false, true), "99");
    EXPECT_EQ(dm->Retorna_codre_correlacao("9.9", false, false), "");
}

} // namespace
