/*
 * Tests TEscopoTransacao, a scope over a TConexao transaction. It starts a transaction of its own
 * or joins one already open, and on leaving without a commit it rolls back what it owns. Writes go
 * through conexao, while gravadas counts through outra on the same database, so only committed
 * rows are counted. Nested scopes join the outer one; only the owner's commit or rollback ends the
 * transaction, and an exception of any type unwinds into a rollback. ExecutaEmEscopo runs a single
 * statement under the same rules.
 */
#include "core/TEscopoTransacao.h"
#include "core/TConsulta.h"
#include "core/TErroBanco.h"
#include "tests/support/BancoTeste.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// What another connection sees is what was committed.
class TEscopoTransacaoTest : public ::testing::Test {
protected:
    // Both connections get the same parameters, and T is created before any scope opens.
    void SetUp() override {
        conexao.setParametros(banco.parametros());
        outra.setParametros(banco.parametros());
        conexao.executa("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)");
    }
    void insere(int id) {
        TConsulta q(conexao, "INSERT INTO T (ID) VALUES (:ID)");
        q.setParam("ID", id);
        q.executa();
    }
    // Counting through the second connection keeps conexao's uncommitted rows invisible.
    int gravadas() {
        TConsulta q(outra, "SELECT COUNT(*) FROM T");
        q.abre();
        return q.valor(0).toInt();
    }
    // A commit that Firebird refuses while the transaction holds row 666.
    void recusaCommitCom666() {
        conexao.executa("CREATE EXCEPTION E_COMMIT 'commit recusado'");
        // The trigger fires on each transaction commit and refuses only when that transaction sees
        // ID 666.
        conexao.executa("CREATE TRIGGER RECUSA_COMMIT ACTIVE ON TRANSACTION COMMIT AS BEGIN "
                        "IF (EXISTS(SELECT 1 FROM T WHERE ID = 666)) THEN EXCEPTION E_COMMIT; END");
    }
    BancoTeste banco;
    TConexao conexao{"teste"};
    TConexao outra{"outra"};
};

TEST_F(TEscopoTransacaoTest, OwnScopeCommitsOrRollsBackOnLeaving) {
    {
        TEscopoTransacao t(conexao);
        EXPECT_TRUE(t.propria());
        insere(1);
    }
    // Leaving the block without a commit rolled back row 1.
    EXPECT_EQ(gravadas(), 0) << "left without commit";
    EXPECT_FALSE(conexao.emTransacao());
    {
        TEscopoTransacao t(conexao);
        insere(2);
        t.commit();
        EXPECT_FALSE(t.ativa());
    }
    EXPECT_EQ(gravadas(), 1);
    {
        TEscopoTransacao t(conexao);
        insere(3);
        t.rollback();
        EXPECT_FALSE(conexao.emTransacao()) << "an explicit rollback ends it at once";
    }
    EXPECT_EQ(gravadas(), 1);
}

TEST_F(TEscopoTransacaoTest, AnExceptionRollsBackTheOwnTransaction) {
    try {
        TEscopoTransacao t(conexao);
        insere(1);
        // The duplicate key throws TErroBanco before the commit, and unwinding rolls back the
        // first insert as well.
        insere(1); // duplicate key
        t.commit();
        ADD_FAILURE() << "no error";
    } catch (const TErroBanco&) {
    }
    try {
        TEscopoTransacao t(conexao);
        insere(2);
        // A non-database exception also rolls back as it unwinds.
        throw std::runtime_error("not a database error");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(conexao.emTransacao());
    EXPECT_EQ(gravadas(), 0);
}

TEST_F(TEscopoTransacaoTest, NestedScopesJoinAndTheOuterDecides) {
    struct Caso {
        const char* nome;
        bool internoConfirma, externoConfirma;
        int esperadas;
    };
    // The inner scope never ends the joined transaction, so externoConfirma alone decides the
    // count. Without an outer commit, the outer scope's exit discards both rows.
    const Caso casos[] = {
        {"both commit", true, true, 2},
        {"inner commit alone saves nothing", true, false, 0},
        {"inner rollback leaves the decision to the outer commit", false, true, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Emptying T keeps rows from earlier cases out of the count.
        conexao.executa("DELETE FROM T");
        {
            TEscopoTransacao externo(conexao);
            insere(1);
            {
                TEscopoTransacao interno(conexao);
                EXPECT_FALSE(interno.propria());
                insere(2);
                if (c.internoConfirma)
                    interno.commit();
                else
                    interno.rollback();
            }
            EXPECT_TRUE(externo.ativa()) << "the inner scope never ends the shared transaction";
            EXPECT_EQ(gravadas(), 0);
            if (c.externoConfirma)
                externo.commit();
        }
        EXPECT_FALSE(conexao.emTransacao());
        EXPECT_EQ(gravadas(), c.esperadas);
    }
}

TEST_F(TEscopoTransacaoTest, AnExceptionThroughNestedScopesRollsBackEverything) {
    try {
        TEscopoTransacao externo(conexao);
        insere(1);
        // Declared in the same block, the inner scope is destroyed first, then the outer owner
        // rolls back; the inner commit committed nothing.
        TEscopoTransacao interno(conexao);
        insere(2);
        interno.commit();
        throw std::runtime_error("falhou");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(conexao.emTransacao());
    EXPECT_EQ(gravadas(), 0);
}

TEST_F(TEscopoTransacaoTest, AJoinedScopeLeavesAnOutsideTransactionToItsOwner) {
    // A transaction started directly on the connection, outside any scope, makes the scope join
    // it.
    auto dono = conexao.iniciaTransacao();
    insere(1);
    {
        TEscopoTransacao t(conexao);
        EXPECT_FALSE(t.propria());
        EXPECT_TRUE(t.ativa());
        insere(2);
        // This commit leaves the decision to dono, whose rollback then discards both rows.
        t.commit();
    }
    EXPECT_TRUE(conexao.emTransacao());
    EXPECT_EQ(gravadas(), 0);
    dono->rollback();
    EXPECT_EQ(gravadas(), 0);
}

TEST_F(TEscopoTransacaoTest, ARefusedCommitKeepsItOpenUntilTheScopeEnds) {
    recusaCommitCom666();
    {
        TEscopoTransacao t(conexao);
        insere(666);
        // The trigger makes commit throw while the scope stays active; its exit then rolls back,
        // leaving zero rows.
        EXPECT_THROW(t.commit(), TErroBanco);
        EXPECT_TRUE(t.ativa()) << "Firebird keeps a transaction whose commit failed";
    }
    EXPECT_FALSE(conexao.emTransacao());
    EXPECT_EQ(gravadas(), 0);
}

TEST_F(TEscopoTransacaoTest, OneStatementCommitsAloneOrJoinsTheOpenTransaction) {
    const QString sql = QStringLiteral("INSERT INTO T (ID) VALUES (:ID)");
    // With no transaction open, the single statement commits on its own and the call returns 1
    // here.
    EXPECT_EQ(ExecutaEmEscopo(conexao, sql, {{"ID", 1}}), 1);
    EXPECT_EQ(gravadas(), 1);
    EXPECT_FALSE(conexao.emTransacao());

    auto deFora = conexao.iniciaTransacao();
    ExecutaEmEscopo(conexao, sql, {{"ID", 2}});
    EXPECT_TRUE(conexao.emTransacao()) << "joined: the open transaction decides";
    deFora->rollback();
    EXPECT_EQ(gravadas(), 1);

    // ID 1 is already committed, so the duplicate throws and the statement's own transaction is
    // rolled back.
    EXPECT_THROW(ExecutaEmEscopo(conexao, sql, {{"ID", 1}}), TErroBanco);
    EXPECT_FALSE(conexao.emTransacao()) << "a failed statement leaves no transaction open";
    EXPECT_EQ(gravadas(), 1);
}

} // namespace
