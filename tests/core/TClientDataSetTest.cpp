/*
 * Tests the client dataset against a scratch database and in memory. It covers parameters filled
 * from a registered callback, provisional keys for appended rows, and applyUpdates with its error
 * limit, transactions and per-row callbacks. It also covers indexes, filters, locate, computed
 * fields and exact amounts. The fixture creates ITENS with three rows, two with DB 5 and one with
 * DB 6, and registers a static callback returning 5, which TearDown replaces with an empty one so
 * no other test inherits it.
 */
#include "core/TClientDataSet.h"
#include "core/TErroBanco.h"
#include "core/TPacoteDados.h"
#include "tests/support/BancoTeste.h"
#include <gtest/gtest.h>

namespace {

class TClientDataSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        conexao.setParametros(banco.parametros());
        conexao.executa("CREATE TABLE ITENS (PK_ITENS INTEGER NOT NULL PRIMARY KEY, DB INTEGER, "
                        "NOME VARCHAR(20) NOT NULL, VALOR NUMERIC(14,2))");
        conexao.executa("INSERT INTO ITENS VALUES (1, 5, 'B', 10)");
        conexao.executa("INSERT INTO ITENS VALUES (2, 5, 'A', 20)");
        conexao.executa("INSERT INTO ITENS VALUES (3, 6, 'C', 30)");
        TClientDataSet::DefineBancoMultiEntidade([] { return 5; });
    }
    void TearDown() override { TClientDataSet::DefineBancoMultiEntidade({}); }
    // Reads through a fresh dataset, so the list shows what the database holds and none of another
    // dataset's pending changes.
    QStringList nomes() {
        TClientDataSet c(&conexao);
        c.setCommandText("SELECT NOME FROM ITENS ORDER BY PK_ITENS");
        c.open();
        QStringList r;
        for (c.first(); !c.eof(); c.next())
            r << c.asString("NOME");
        return r;
    }
    BancoTeste banco;
    TConexao conexao{"teste"};
};

TEST_F(TClientDataSetTest, DbParameterComesFromTheClientRecord) {
    TClientDataSet c(&conexao);
    c.setCommandText("SELECT * FROM ITENS WHERE DB = :DB");
    c.open();
    // The test never sets :DB, yet rows 1 and 2 come back, so the dataset filled the parameter
    // with 5 from the callback.
    EXPECT_EQ(c.recordCount(), 2);
}

TEST_F(TClientDataSetTest, NewRowGetsDbAndDistinctProvisionalKeys) {
    TClientDataSet c(&conexao);
    c.setCommandText("SELECT * FROM ITENS WHERE 1 = 0");
    c.open();
    QSet<int> chaves;
    // Two hundred appends show that provisional keys stay distinct and inside -10000..-1 across
    // many rows.
    for (int i = 0; i < 200; ++i) {
        c.append();
        EXPECT_EQ(c.asInteger("DB"), 5);
        const int k = c.asInteger("PK_ITENS");
        EXPECT_GE(k, -10000);
        EXPECT_LE(k, -1);
        chaves.insert(k);
        c.setFieldValue("NOME", QString("N%1").arg(i));
        c.post();
    }
    EXPECT_EQ(chaves.size(), 200);
    EXPECT_EQ(c.applyUpdates(), 0);
    // Three fixture rows plus the 200 applied inserts give 203.
    EXPECT_EQ(nomes().size(), 203);
}

TEST_F(TClientDataSetTest, ApplyReportsRefusedRowsAndKeepsThemPending) {
    TClientDataSet c(&conexao);
    c.setCommandText("SELECT * FROM ITENS ORDER BY PK_ITENS");
    c.open();
    std::vector<TTipoAtualizacao> auditados;
    QStringList recusas;
    // aposAplicarRegistro runs for each applied row with its table and delta, and onUpdateError
    // receives the message of each refused row.
    c.aposAplicarRegistro = [&](const QString& tabela, const TDeltaRegistro& d) {
        EXPECT_EQ(tabela, "ITENS");
        auditados.push_back(d.tipo);
    };
    c.onUpdateError = [&](const QString& msg, const TDeltaRegistro&) { recusas << msg; };
    c.edit();
    c.setFieldValue("NOME", "B'2"); // a quote travels as data
    c.post();
    c.next();
    c.edit();
    c.setFieldValue("NOME", QVariant()); // refused: NOT NULL
    c.post();
    c.next();
    // The cursor is on row 3 (C), so the delete removes C.
    c.deleteRecord();
    c.append();
    c.setFieldValue("NOME", "D");
    c.post();

    // A limit of -1 lets the apply go on past errors: it returns one refusal, while the edit, the
    // delete and the insert are applied and audited, three in all.
    EXPECT_EQ(c.applyUpdates(-1), 1);
    EXPECT_EQ(recusas.size(), 1);
    EXPECT_EQ(auditados.size(), 3u);
    EXPECT_EQ(c.changeCount(), 1);                      // the refused row stays pending
    EXPECT_EQ(nomes(), (QStringList{"D", "B'2", "A"})); // the new row keeps its provisional negative key
    // The apply's own transaction is finished even though one row failed.
    EXPECT_FALSE(conexao.emTransacao());
}

TEST_F(TClientDataSetTest, ErrorLimitRollsBackTheWholeApply) {
    TClientDataSet c(&conexao);
    c.setCommandText("SELECT * FROM ITENS ORDER BY PK_ITENS");
    c.open();
    c.edit();
    c.setFieldValue("NOME", "X");
    c.post();
    c.next();
    c.edit();
    c.setFieldValue("NOME", QVariant());
    c.post();
    // A limit of 0 tolerates no error, so the single refusal rolls back the good edit too: the
    // names stay B, A, C and both changes remain pending.
    EXPECT_EQ(c.applyUpdates(0), 1);
    EXPECT_EQ(nomes(), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(c.changeCount(), 2);
}

TEST_F(TClientDataSetTest, ApplyJoinsAnOpenTransaction) {
    TClientDataSet c(&conexao);
    c.setCommandText("SELECT * FROM ITENS");
    c.open();
    {
        // The apply joins this caller's transaction and leaves it open instead of committing, so
        // the rollback below undoes the delete.
        auto td = conexao.iniciaTransacao();
        c.deleteRecord();
        EXPECT_EQ(c.applyUpdates(), 0);
        EXPECT_TRUE(conexao.emTransacao());
        td->rollback();
    }
    // All three rows are back after the rollback.
    EXPECT_EQ(nomes().size(), 3);
}

TEST_F(TClientDataSetTest, IndexFilterAndLocate) {
    TClientDataSet c(&conexao);
    c.setCommandText("SELECT * FROM ITENS");
    c.open();
    c.setIndexFieldNames("NOME"); // the current row stays current
    // Row 1 (B) stays current even though, under the new order A, B, C, it is second.
    EXPECT_EQ(c.asString("NOME"), "B");
    c.first();
    EXPECT_EQ(c.asString("NOME"), "A");
    // Indexed on DB and then VALOR, C (DB 6) sorts last.
    c.setIndexFieldNames("DB;VALOR");
    c.last();
    EXPECT_EQ(c.asString("NOME"), "C");
    // With true, "b" matches B, so the comparison ignores case; the row found is key 1.
    EXPECT_TRUE(c.locate("DB;NOME", {5, "b"}, true));
    EXPECT_EQ(c.asInteger("PK_ITENS"), 1);
    EXPECT_FALSE(c.locate("NOME", {"Z"}));
    // The filter compares exact TValor amounts: VALOR >= 20 keeps A (20) and C (30), giving two
    // records.
    c.setFiltro([](const TClientDataSet& d) { return d.asValor("VALOR") >= TValor::deEscalado(20, 0); });
    EXPECT_EQ(c.recordCount(), 2);
    // An unknown field name throws TErroBanco instead of returning an empty value.
    EXPECT_THROW(c.fieldByName("NAOHA"), TErroBanco);
}

// A filter that throws on its second row: the previous filter, the rows and the current record stay as
// they were, and every row reads its own values (after a reopen too).
TEST_F(TClientDataSetTest, AFilterThatThrowsLeavesTheDatasetAsItWas) {
    TClientDataSet c(&conexao);
    c.setCommandText("SELECT * FROM ITENS ORDER BY NOME");
    c.open();
    c.setFiltro([](const TClientDataSet& d) { return d.asString("NOME") != "C"; });
    // The first filter hides C, so the view is A, B and record 2 is B.
    c.setRecNo(2);
    int vistas = 0;
    // The second filter passes its first row and then reads a missing field, which throws, so
    // setFiltro must restore the first filter and the current record.
    EXPECT_THROW(c.setFiltro([&vistas](const TClientDataSet& d) {
        return ++vistas < 2 || d.asString("NAOHA").isEmpty();
    }),
                 TErroBanco);
    EXPECT_EQ(c.recNo(), 2);
    QStringList nomes;
    for (c.first(); !c.eof(); c.next())
        nomes << c.asString("NOME");
    EXPECT_EQ(nomes, (QStringList{"A", "B"}));
    // Reopening reruns the query, and the first filter still hides C.
    c.close();
    c.open();
    nomes.clear();
    for (c.first(); !c.eof(); c.next())
        nomes << c.asString("NOME");
    EXPECT_EQ(nomes, (QStringList{"A", "B"}));
}

// Computed fields: every visible row once, nothing pending, the view ordered again at the end even when
// the index is on the computed field itself.
TEST_F(TClientDataSetTest, ComputedFieldsVisitEachVisibleRowOnce) {
    TClientDataSet c(&conexao);
    c.setCommandText("SELECT PK_ITENS, NOME, VALOR, CAST(0 AS INTEGER) AS ORDEM FROM ITENS");
    c.open();
    c.setFiltro([](const TClientDataSet& d) { return d.asString("NOME") != "C"; });
    c.setIndexFieldNames("ORDEM");
    // Without ORDER BY the rows load as B, A, C; with C filtered out and every ORDEM at 0, equal
    // keys keep that order, so the view is B, A and record 2 is A.
    c.setRecNo(2);
    QStringList vistos;
    c.calculaCampos([&](TClientDataSet& d) {
        vistos << d.asString("NOME");
        d.setValorCalculado("ORDEM", d.asString("NOME") == "A" ? 1 : 2); // moves A above B
    });
    // Rows are visited once each, in the view's order from before the new values reorder it.
    EXPECT_EQ(vistos, (QStringList{"B", "A"}));
    // Setting computed values counts as no change.
    EXPECT_EQ(c.changeCount(), 0);
    // A stays current and is now first, because the view is sorted again by the new ORDEM values 1
    // and 2.
    EXPECT_EQ(c.recNo(), 1);
    QStringList ordem;
    for (c.first(); !c.eof(); c.next())
        ordem << c.asString("NOME") + QString::number(c.asInteger("ORDEM"));
    EXPECT_EQ(ordem, (QStringList{"A1", "B2"}));
    c.setFiltro({});
    ASSERT_TRUE(c.locate("NOME", {"C"}));
    EXPECT_EQ(c.asInteger("ORDEM"), 0) << "a filtered-out row is not computed";

    // An edit of the row keeps the computed value, and only the edit is pending.
    ASSERT_TRUE(c.locate("NOME", {"A"}));
    c.edit();
    c.setFieldValue("VALOR", 21);
    // A computed value set inside an edit survives post and adds no second pending change.
    c.setValorCalculado("ORDEM", 5);
    c.post();
    EXPECT_EQ(c.asInteger("ORDEM"), 5);
    EXPECT_EQ(c.changeCount(), 1);
    EXPECT_EQ(c.applyUpdates(), 0);
    // An unknown computed field throws.
    EXPECT_THROW(c.setValorCalculado("NAOHA", 1), TErroBanco);
}

} // namespace

namespace {

// Amounts leave the dataset and the packet as the database holds them, and an amount set as TValor
// reaches the column without a double in between.
TEST_F(TClientDataSetTest, AmountsAreReadAndWrittenExactly) {
    conexao.executa("CREATE TABLE QUANTIAS (PK_QUANTIAS INTEGER NOT NULL PRIMARY KEY, DB INTEGER, "
                    "GRANDE NUMERIC(18,2), FINO NUMERIC(18,4), REAL_ DOUBLE PRECISION)");
    conexao.executa("INSERT INTO QUANTIAS VALUES (1, 5, 9876543210987.65, 12345678901.2345, 0.1)");
    conexao.executa("INSERT INTO QUANTIAS VALUES (2, 5, -9999999999999.99, -0.0001, NULL)");
    struct Caso {
        const char* nome;
        int linha;
        const char* coluna;
        const char* esperado; // four decimals
    };
    const Caso casos[] = {
        {"13-digit amount", 0, "GRANDE", "9876543210987.6500"},
        {"largest 13-digit debit", 1, "GRANDE", "-9999999999999.9900"},
        {"four decimals", 0, "FINO", "12345678901.2345"},
        {"smallest four-decimal amount", 1, "FINO", "-0.0001"},
        {"double precision column by its decimal", 0, "REAL_", "0.1000"},
        {"null is zero", 1, "REAL_", "0.0000"},
    };
    TClientDataSet c(&conexao);
    c.setCommandText("SELECT * FROM QUANTIAS ORDER BY PK_QUANTIAS");
    c.open();
    const TPacoteDados pacote = CarregaPacote(conexao, "SELECT * FROM QUANTIAS ORDER BY PK_QUANTIAS");
    // The dataset's recNo is 1-based and the packet's row index is 0-based, and both must give the
    // same four-decimal text.
    for (const Caso& caso : casos) {
        c.setRecNo(caso.linha + 1);
        EXPECT_EQ(c.asValor(caso.coluna).texto(4), caso.esperado) << caso.nome;
        EXPECT_EQ(pacote.valorExato(caso.linha, caso.coluna).texto(4), caso.esperado) << caso.nome;
    }

    c.append();
    c.setFieldValue("PK_QUANTIAS", 3);
    // Values go in as TValor built from text, so 9999999999999.99, which a double cannot represent
    // exactly, reaches the column without rounding.
    c.setFieldValue("GRANDE", QVariant::fromValue(TValor::deTexto("9999999999999.99")));
    c.setFieldValue("FINO", QVariant::fromValue(TValor::deTexto("0.0003")));
    c.post();
    EXPECT_EQ(c.asValor("GRANDE").texto(2), "9999999999999.99");
    EXPECT_DOUBLE_EQ(c.fieldByName("FINO").toDouble(), 0.0003) << "a TValor field still reads as a number";
    ASSERT_EQ(c.applyUpdates(), 0);
    TConsulta q(conexao, "SELECT GRANDE, FINO FROM QUANTIAS WHERE PK_QUANTIAS = 3");
    q.abre();
    // A fresh query reads both columns back with every digit.
    EXPECT_EQ(q.valorExato("GRANDE").texto(2), "9999999999999.99");
    EXPECT_EQ(q.valorExato("FINO").texto(4), "0.0003");
}

} // namespace

// In-memory tables: a text field keeps at most its width; an index field can sort downwards.
TEST(TClientDataSetMemoria, TextCutToWidthAndDescendingIndex) {
    // Without a connection, the fields are defined by hand and createDataSet builds the empty
    // in-memory table.
    TClientDataSet c;
    c.defineCampo("TIPO", TTipoCampo::Texto, 1);
    c.defineCampo("NOME", TTipoCampo::Texto, 4);
    c.defineCampo("N", TTipoCampo::Inteiro);
    c.createDataSet();
    const struct {
        const char* tipo;
        const char* nome;
        int n;
    } linhas[] = {{"A", "Ação d'Água", 1}, {"C", "xy", 2}, {"B", "", 3}, {"C", "abcd", 4}};
    for (const auto& l : linhas) {
        c.append();
        c.setFieldValue("TIPO", QString::fromUtf8(l.tipo));
        c.setFieldValue("NOME", QString::fromUtf8(l.nome));
        c.setFieldValue("N", l.n);
        c.post();
    }
    c.setIndexFieldNames("TIPO");
    // The descending flag applies to TIPO in the current index, giving C, C, B, A.
    c.setIndiceDescendente("TIPO");
    QList<int> ordem;
    for (c.first(); !c.eof(); c.next())
        ordem << c.asInteger("N");
    EXPECT_EQ(ordem, (QList<int>{2, 4, 3, 1})); // equal keys keep their order
    ASSERT_TRUE(c.locate("N", {1}));
    EXPECT_EQ(c.asString("NOME"), QString::fromUtf8("Ação"));
    ASSERT_TRUE(c.locate("N", {4}));
    EXPECT_EQ(c.asString("NOME"), "abcd");
    c.setIndexFieldNames("TIPO"); // ascending again
    c.first();
    EXPECT_EQ(c.asInteger("N"), 1);
}
