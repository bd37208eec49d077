// Re-send marks on the demo's registers: marking, moving, marking a whole kind and clearing.
#include "entities/TMarcasReenvio.h"
#include "core/TErroZeltra.h"
#include "tests/entities/FixtureCarga.h"

namespace {

class MarcasReenvioTest : public FixtureCarga {
protected:
    // Rows of one month's listing, as "key|STATUS".
    QStringList lista(TTipoCadastroReenvio tipo, int mes) {
        TConsulta q(dm->Conexao, TMarcasReenvio::SqlLista(tipo));
        q.setParam("MES", mes);
        q.abre();
        QStringList r;
        // Key column names come from the class itself; kinds with a two-part key (such as an
        // amendment's contract and date) get a second field, joined here with "/".
        const QString campo = TMarcasReenvio::CampoChaveLista(tipo);
        const QString segundo = TMarcasReenvio::SegundoCampoChaveLista(tipo);
        for (; !q.eof(); q.proximo()) {
            QString chave = q.texto(campo).trimmed();
            if (!segundo.isEmpty())
                chave += "/" + q.texto(segundo).trimmed();
            r << chave + "|" + q.texto("STATUS");
        }
        return r;
    }
    // Runs setup statements on the same connection the marks use, so the marks see the inserted
    // rows.
    void executa(const QString& sql) {
        TConsulta q(dm->Conexao, sql);
        q.executa();
    }
};

// A row holds a single month: marking supplier 3 for April moves it out of March's listing and
// replaces ALTERACAO with INCLUSAO.
TEST_F(MarcasReenvioTest, SupplierMarkedForMarchThenAprilMoves) {
    TMarcasReenvio m(dm->Conexao);
    EXPECT_EQ(m.Marca(TTipoCadastroReenvio::Fornecedores, 3, "ALTERACAO", {3, {}}), 1);
    EXPECT_EQ(valor("SELECT REENVIO FROM DESFOR WHERE CODIF = 3").toInt(), 3);
    EXPECT_EQ(lista(TTipoCadastroReenvio::Fornecedores, 3), QStringList{"3|ALTERACAO"});
    EXPECT_TRUE(lista(TTipoCadastroReenvio::Fornecedores, 4).isEmpty());

    m.Marca(TTipoCadastroReenvio::Fornecedores, 4, "INCLUSAO", {3, {}});
    EXPECT_TRUE(lista(TTipoCadastroReenvio::Fornecedores, 3).isEmpty());
    EXPECT_EQ(lista(TTipoCadastroReenvio::Fornecedores, 4), QStringList{"3|INCLUSAO"});
}

TEST_F(MarcasReenvioTest, KeysAreDataNotSql) {
    TMarcasReenvio m(dm->Conexao);
    executa("INSERT INTO CONTRATOS (CODIGO, OBJETO) VALUES ('7777/2024', 'O''BRIEN')");
    executa("INSERT INTO CONTRATOS (CODIGO, OBJETO) VALUES ('7778/2024', 'OUTRO')");
    // The key is bound, not spliced into the SQL, so this text matches no contract: 0 rows change
    // and neither inserted contract gets marked.
    EXPECT_EQ(m.Marca(TTipoCadastroReenvio::Contratos, 5, "INCLUSAO", {"x' OR '1'='1", {}}), 0);
    EXPECT_EQ(conta("CONTRATOS", "REENVIO IS NOT NULL AND CODIGO STARTING WITH '777'"), 0);
    EXPECT_EQ(m.Marca(TTipoCadastroReenvio::Contratos, 5, "INCLUSAO", {"7777/2024", {}}), 1);
    EXPECT_EQ(lista(TTipoCadastroReenvio::Contratos, 5), QStringList{"7777/2024|INCLUSAO"});
}

// An amendment is found by contract plus launch date, so only the row dated 2024-05-01 (CODIGO 92)
// is marked, and removing with the other date leaves it marked.
TEST_F(MarcasReenvioTest, AmendmentsAreKeyedByContractAndDate) {
    executa("INSERT INTO CONTRATOSADITAMENTO (CODIGO, CONTRATO, DTLAN, VALOR) VALUES (91, '7777/2024', "
            "'2024-02-01', 10)");
    executa("INSERT INTO CONTRATOSADITAMENTO (CODIGO, CONTRATO, DTLAN, VALOR) VALUES (92, '7777/2024', "
            "'2024-05-01', 20)");
    TMarcasReenvio m(dm->Conexao);
    EXPECT_EQ(
        m.Marca(TTipoCadastroReenvio::AditamentosContrato, 3, "INCLUSAO", {"7777/2024", QDate(2024, 5, 1)}),
        1);
    EXPECT_EQ(valor("SELECT REENVIO FROM CONTRATOSADITAMENTO WHERE CODIGO = 92").toInt(), 3);
    EXPECT_TRUE(valor("SELECT REENVIO FROM CONTRATOSADITAMENTO WHERE CODIGO = 91").isNull());

    m.Remove(TTipoCadastroReenvio::AditamentosContrato, {"7777/2024", QDate(2024, 2, 1)});
    EXPECT_EQ(valor("SELECT REENVIO FROM CONTRATOSADITAMENTO WHERE CODIGO = 92").toInt(), 3);
    m.Remove(TTipoCadastroReenvio::AditamentosContrato, {"7777/2024", QDate(2024, 5, 1)});
    EXPECT_TRUE(valor("SELECT REENVIO FROM CONTRATOSADITAMENTO WHERE CODIGO = 92").isNull());
}

TEST_F(MarcasReenvioTest, MarkAllCommitmentsSkipsNonPositiveRdAndExtraOutside3211) {
    // Setup: ficha 900 gets a BALCO under 3211 and ficha 901 is extra with BALCO 2188…. PKEMP 50
    // is type RD, 51 is on ficha 900, 52 is on ficha 901 and 53 has VADEM 0.
    executa("UPDATE DESDIS SET BALCO = '321110000' WHERE FICHA = 900");
    executa("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (901, 1, 'S')");
    executa("UPDATE DESDIS SET BALCO = '218810000' WHERE FICHA = 901");
    executa("INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, NEMPG, TPEM, DATAE, VADEM, CODIF, REFORCO) "
            "VALUES (50, 1, 1, 2001, 'RD', '2024-03-01', 10, 1, 'N')");
    executa("INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, NEMPG, TPEM, DATAE, VADEM, CODIF, REFORCO) "
            "VALUES (51, 1, 900, 2002, 'OR', '2024-03-01', 10, 1, 'N')");
    executa("INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, NEMPG, TPEM, DATAE, VADEM, CODIF, REFORCO) "
            "VALUES (52, 1, 901, 2003, 'OR', '2024-03-01', 10, 1, 'N')");
    executa("INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, NEMPG, TPEM, DATAE, VADEM, CODIF, REFORCO) "
            "VALUES (53, 1, 1, 2004, 'OR', '2024-03-01', 0, 1, 'N')");
    TMarcasReenvio m(dm->Conexao);
    m.MarcaTodos(TTipoCadastroReenvio::HistoricoEmpenhos, 3, "INCLUSAO");
    QStringList marcados;
    // Only the demo rows below 5 and the four inserted rows are checked; the expected result marks
    // 51 and leaves 50, 52 and 53 unmarked.
    TConsulta q(dm->Conexao,
                "SELECT PKEMP FROM DESPES WHERE REENVIO = 3 AND (PKEMP < 5 OR PKEMP BETWEEN 50 AND 53) "
                "ORDER BY PKEMP");
    for (q.abre(); !q.eof(); q.proximo())
        marcados << q.texto("PKEMP");
    EXPECT_EQ(marcados, (QStringList{"1", "2", "3", "51"}));
}

// MarcaTodos overwrites existing marks: supplier 1, marked for July, ends up at 3/INCLUSAO like
// every other DESFOR row.
TEST_F(MarcasReenvioTest, MarkAllOtherKindsOverwritesEveryMonth) {
    TMarcasReenvio m(dm->Conexao);
    m.Marca(TTipoCadastroReenvio::Fornecedores, 7, "ALTERACAO", {1, {}});
    m.MarcaTodos(TTipoCadastroReenvio::Fornecedores, 3, "INCLUSAO");
    EXPECT_EQ(conta("DESFOR"), conta("DESFOR", "REENVIO = 3 AND TIPOREENVIO = 'INCLUSAO'"));
}

// RemoveTodos clears both REENVIO and TIPOREENVIO in every month, but only for the given kind, so
// the commitment mark in DESPES survives.
TEST_F(MarcasReenvioTest, RemoveAllClearsEveryMonthOfTheKindOnly) {
    TMarcasReenvio m(dm->Conexao);
    m.Marca(TTipoCadastroReenvio::Fornecedores, 3, "ALTERACAO", {1, {}});
    m.Marca(TTipoCadastroReenvio::Fornecedores, 4, "ALTERACAO", {3, {}});
    m.Marca(TTipoCadastroReenvio::HistoricoEmpenhos, 3, "ALTERACAO", {1, {}});
    m.RemoveTodos(TTipoCadastroReenvio::Fornecedores);
    EXPECT_EQ(conta("DESFOR", "REENVIO IS NOT NULL OR TIPOREENVIO IS NOT NULL"), 0);
    EXPECT_EQ(conta("DESPES", "REENVIO = 3"), 1);
    // an empty key (no listed row) changes nothing
    EXPECT_EQ(m.Remove(TTipoCadastroReenvio::HistoricoEmpenhos, {QVariant(), {}}), 0);
    EXPECT_EQ(m.Remove(TTipoCadastroReenvio::HistoricoEmpenhos, {"  ", {}}), 0);
    EXPECT_EQ(conta("DESPES", "REENVIO = 3"), 1);
}

TEST_F(MarcasReenvioTest, EveryKindListsAndRejectsBadMonthOrStatus) {
    TMarcasReenvio m(dm->Conexao);
    // The index is cast to the enum, so the enum values must run 0..7 in the same order as the
    // labels. For every kind, month 13 and the status "EXCLUSAO" are rejected, unlike the closing
    // mark 13 accepted by TMarcasReenvioEntidade.
    for (int i = 0; i < TiposCadastroReenvio().size(); ++i) {
        const auto tipo = static_cast<TTipoCadastroReenvio>(i);
        SCOPED_TRACE(TiposCadastroReenvio().at(i).toStdString());
        EXPECT_NO_THROW(lista(tipo, 1));
        EXPECT_THROW(m.MarcaTodos(tipo, 13, "INCLUSAO"), TErroZeltra);
        EXPECT_THROW(m.MarcaTodos(tipo, 3, "EXCLUSAO"), TErroZeltra);
    }
    EXPECT_EQ(TiposCadastroReenvio().size(), 8);
}

// The text has one form for zero, a singular form for 1 and a plural form for larger counts.
TEST(TextoContagemReenvio, CountLine) {
    EXPECT_EQ(TextoContagemReenvio(0), "Nenhum Registro Selecionado pra Reenvio");
    EXPECT_EQ(TextoContagemReenvio(1), "1 Registro Selecionado para Reenvio");
    EXPECT_EQ(TextoContagemReenvio(12), "12 Registros Selecionados para Reenvio");
}

} // namespace
