/*
 * Tests the module's court-code lookups for entities and budget units, the cancel handshake
 * between the screen and a running generator, and the missing-column report. It also covers edits
 * and refusals in the module's lists and the choice of sending entities. Entity and unit lookups
 * are cached in client datasets loaded on first use, and an entity absent from the cache is read
 * directly. An unknown unit is reported in a warning, through the channel during a run and through
 * the ordinary messenger otherwise. A cancel request set by PedeCancelamento is confirmed once by
 * CONTINUA, and after a Yes it holds until RetomaRodada.
 */
#include "core/TErroBanco.h"
#include "tests/monthly/FixtureMensal.h"

namespace {

using ControleTest = FixtureMensal;

TEST_F(ControleTest, EntityCourtCodes) {
    struct Caso {
        const char* nome;
        const char* entidade;
        int codigo;
    };
    // Entity 5 has none of the rows the cache is built from, so its code 105 comes from a direct
    // read, and the cache stays at three rows.
    executa(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODZELTRA, GERA_ZELTRA) VALUES (5, 'E5', 1, 105, 'N')");
    const Caso casos[] = {
        {"cached entity", "1", 101},
        {"another cached entity", "2", 102},
        {"entity cached by its bank account alone", "3", 103},
        {"entity without rows, read directly", "5", 105},
        {"unknown entity", "99", 0},
        {"zero", "0", 0},
        {"empty", "", 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(mensais->RETORNA_ENTIDADE(c.entidade), c.codigo) << c.nome;
    EXPECT_TRUE(mensais->CdsEntidade.active());
    EXPECT_EQ(mensais->CdsEntidade.recordCount(), 3);
    // A quote in the number reaches the database as a value, never as SQL.
    EXPECT_THROW(mensais->RETORNA_ENTIDADE("1' OR '1'='1"), TErroBanco);
}

TEST_F(ControleTest, LocalEntityOfACourtCodePrefersTipo1) {
    // Entity 14 shares court code 102 with entity 2 and is of TIPO 1; entity 15 shares 103 with no TIPO 1.
    executa("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODZELTRA, GERA_ZELTRA) VALUES (14, 'E14', 1, 102, "
            "'N')");
    executa("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODZELTRA, GERA_ZELTRA) VALUES (15, 'E15', 2, 103, "
            "'N')");
    executa("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODZELTRA, GERA_ZELTRA) VALUES (16, 'E16', 4, 103, "
            "'N')");
    // Bank accounts bring entities 3, 14, 15 and 16 into the cache; 3 is cached by its bank
    // account alone.
    for (int e : {3, 14, 15, 16})
        executa("INSERT INTO DESCON (CONTA, EMPRESA, NOME) VALUES (:C, :E, 'X')", {{"C", 100 + e}, {"E", e}});
    struct Caso {
        const char* nome;
        const char* codigo;
        int entidade;
    };
    const Caso casos[] = {
        {"the TIPO 1 entity wins even when larger", "102", 14},
        {"without TIPO 1 the smallest number", "103", 3},
        {"unique code", "101", 1},
        {"no entity carries it", "999", 0},
        {"zero", "0", 0},
        {"empty", "", 0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(mensais->RETORNA_ENTIDADE_QORN(c.codigo), c.entidade) << c.nome;
        // The reverse lookup filters the cache and must remove the filter afterwards: all six
        // entities (1, 2, 3, 14, 15, 16) stay visible.
        EXPECT_EQ(mensais->CdsEntidade.recordCount(), 6) << c.nome << ": left filtered";
    }
}

TEST_F(ControleTest, UnitCourtCodes) {
    // Blanks around the unit are trimmed before the lookup.
    EXPECT_EQ(mensais->RETORNA_UO(" 0202 "), 3);
    EXPECT_EQ(mensais->RETORNA_UO("0101"), 1);
    EXPECT_EQ(mensais->RETORNA_UO("0203"), 4); // the institute's expense line
    EXPECT_EQ(mensais->RETORNA_UE("02.02.01"), 3001);
    EXPECT_EQ(mensais->RETORNA_UE(" 01.01.01"), 1001);
    EXPECT_TRUE(textosCanal().isEmpty());

    // An unknown unit is not remembered as missing, so each call returns 0 and warns again.
    EXPECT_EQ(mensais->RETORNA_UO("0209"), 0); // no budget, expense, plan or journal row
    EXPECT_EQ(mensais->RETORNA_UO("0209"), 0);
    EXPECT_EQ(mensais->RETORNA_UE(" 09.09.09 "), 0);
    EXPECT_EQ(textosCanal(),
              QStringList({"UNIDADE ORÇAMENTÁRIA 0209 NÃO ENCONTRADA NA CONFIGURAÇÃO INICIAL!",
                           "UNIDADE ORÇAMENTÁRIA 0209 NÃO ENCONTRADA NA CONFIGURAÇÃO INICIAL!",
                           "UNIDADE EXECUTORA 09.09.09 NÃO ENCONTRADA NA CONFIGURAÇÃO INICIAL!"}));
    for (const auto& m : canal.roteiro.mostradas()) {
        EXPECT_EQ(m.titulo, "Atenção");
        EXPECT_EQ(m.tipo, mtWarning);
    }
}

TEST_F(ControleTest, LookUpListsRefuseNewRows) {
    mensais->RETORNA_UO("0202");
    const int antes = mensais->CDS_UO.recordCount();
    // Appending leaves the list browsing, writing a field throws TErroBanco, and post adds
    // nothing.
    mensais->CDS_UO.append();
    EXPECT_EQ(mensais->CDS_UO.state(), TEstadoDataSet::Navegando);
    EXPECT_THROW(mensais->CDS_UO.setFieldValue("NOME", "X"), TErroBanco);
    mensais->CDS_UO.post();
    EXPECT_EQ(mensais->CDS_UO.recordCount(), antes);
}

TEST_F(ControleTest, CancelHandshake) {
    struct Caso {
        const char* nome;
        int tag;
        int resposta; // -1: no question expected
        bool continua;
        bool cancelaDepois;
    };
    // A resposta of 0 queues no answer, so the question takes its default, No.
    const Caso casos[] = {
        {"no request: goes on without asking", 0, -1, true, false},
        {"request answered No: goes on and forgets it", 1, mrNo, true, false},
        {"request answered Yes: stops and keeps it", 1, mrYes, false, true},
        {"request confirmed by default: No", 1, 0, true, false},
    };
    for (const auto& c : casos) {
        canal.roteiro.limpa();
        mensais->RetomaRodada();
        if (c.tag == 1)
            mensais->PedeCancelamento();
        if (c.resposta > 0)
            canal.roteiro.responde(c.resposta);
        EXPECT_EQ(mensais->CONTINUA(), c.continua) << c.nome;
        EXPECT_EQ(mensais->CANCELA(), c.cancelaDepois) << c.nome;
        // A question is shown only when a request was pending.
        ASSERT_EQ(canal.roteiro.mostradas().empty(), c.resposta < 0) << c.nome;
        if (c.resposta >= 0) {
            const TPedidoMensagem& p = canal.roteiro.mostradas()[0];
            EXPECT_EQ(p.texto, "Cancelar?");
            EXPECT_EQ(p.titulo, "Atenção");
            EXPECT_EQ(p.botoes, mbYesNo);
            EXPECT_EQ(p.botaoPadrao, mbNo);
        }
    }
    // A Yes holds: every later point stops without asking again, a second click included.
    mensais->RetomaRodada();
    mensais->PedeCancelamento();
    canal.roteiro.limpa();
    canal.roteiro.responde(mrYes);
    EXPECT_FALSE(mensais->CONTINUA());
    mensais->PedeCancelamento();
    EXPECT_FALSE(mensais->CONTINUA());
    EXPECT_TRUE(mensais->CANCELADA());
    EXPECT_EQ(canal.roteiro.mostradas().size(), 1u);
}

TEST_F(ControleTest, ACancelClickDuringARunReachesTheNextPoll) {
    // The click is delivered while Insere processes messages. CANCELA reports the pending request
    // before any confirmation.
    canal.aoProcessarMensagens = [this] { mensais->PedeCancelamento(); };
    mensais->alteraLabel("A.XML");
    EXPECT_FALSE(mensais->CANCELA());
    mensais->Insere("elemento");
    EXPECT_TRUE(mensais->CANCELA());
    canal.aoProcessarMensagens = nullptr;
    canal.roteiro.responde(mrYes);
    EXPECT_FALSE(mensais->CONTINUA());
}

TEST_F(ControleTest, MissingColumnReport) {
    const QString erro = "QRGERAL: Field 'CODRE' not found";
    mensais->VER_ERRO(erro);
    ASSERT_EQ(canal.roteiro.mostradas().size(), 1u);
    const TPedidoMensagem& p = canal.roteiro.mostradas()[0];
    EXPECT_EQ(p.titulo, "ERRO DE ESTRUTURA");
    EXPECT_EQ(p.tipo, mtInformation);
    // The text's lines are separated by CR. The column name comes from between the quotes of the
    // error, and the table name from before its colon.
    const QStringList linhas = p.texto.split('\r');
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_EQ(linhas[0], "O Campo \"CODRE\" não foi encontrado na tabela QRGERAL!! ");
    EXPECT_EQ(linhas[1], "Atualize a estrutura dos arquivos!!!");
    EXPECT_EQ(linhas[3], "");
    EXPECT_TRUE(linhas[4].endsWith(" - \"Downloads\"."));
    EXPECT_EQ(canal.log, QStringList({"ERRO: " + erro}));
}

} // namespace

namespace {

using EventosTest = FixtureMensal;

TEST_F(EventosTest, EditsOfTheListsAreWrittenAtOnceAndRefusalsCancelled) {
    mensais->RETORNA_ENTIDADE("1");
    // A post on the entity list is written to TABEMPRESA at once, leaving no pending changes.
    ASSERT_TRUE(mensais->CdsEntidade.locate("EMPRESA", {2}));
    mensais->CdsEntidade.edit();
    mensais->CdsEntidade.setFieldValue("CODZELTRA", 202);
    mensais->CdsEntidade.post();
    EXPECT_EQ(valor("SELECT CODZELTRA FROM TABEMPRESA WHERE EMPRESA = 2").toInt(), 202);
    EXPECT_EQ(mensais->CdsEntidade.changeCount(), 0);

    // A court code too long for the column: refused, reported, and the run is told the operation was
    // cancelled.
    mensais->RETORNA_UO("0202");
    ASSERT_TRUE(mensais->CDS_UO.locate("UO", {"0202"}));
    mensais->CDS_UO.edit();
    // Fourteen characters do not fit the column. The refusal is shown through the ordinary
    // messenger and the stored code stays "03".
    mensais->CDS_UO.setFieldValue("CODZELTRA", "12345678901234");
    mensais->CDS_UO.post();
    ASSERT_EQ(mensageiro.mostradas().size(), 1u);
    EXPECT_TRUE(mensageiro.textos()[0].startsWith("Atenção: O seguinte erro ocorreu: \r\r"));
    EXPECT_TRUE(mensageiro.textos()[0].endsWith("\r\rOperação Cancelada !!!"));
    EXPECT_EQ(valor("SELECT CODZELTRA FROM TABORGAO WHERE PODER = '02' AND ORGAO = '02'").toString(), "03");
}

TEST_F(EventosTest, RefusedStagingRowsAreCountedAndReported) {
    mensais->CdsTabela.setCommandText("SELECT CODIF, NOME, INSMF FROM DESFOR WHERE CODIF = -1");
    mensais->CdsTabela.open();
    for (int codif : {1, 90}) { // 1 exists already
        mensais->CdsTabela.append();
        mensais->CdsTabela.setFieldValue("CODIF", codif);
        mensais->CdsTabela.setFieldValue("NOME", "NOVO");
        mensais->CdsTabela.post();
    }
    // applyUpdates(-1) returns the number of refused rows. CODIF 1 already exists, while row 90 is
    // still written.
    mensais->ERROR = mensais->CdsTabela.applyUpdates(-1);
    EXPECT_EQ(mensais->ERROR, 1);
    EXPECT_EQ(mensageiro.mostradas().size(), 1u); // the Portuguese text of the refusal
    EXPECT_EQ(valor("SELECT NOME FROM DESFOR WHERE CODIF = 90").toString(), "NOVO");
}

TEST_F(EventosTest, EarlierMonthsForgetTheirIndexWhenClosed) {
    mensais->CdsTabAnt.setCommandText("SELECT CODIF, NOME FROM DESFOR");
    mensais->CdsTabAnt.open();
    // Closing must clear the index: the next query has no NOME column, so a kept index would make
    // open fail.
    mensais->CdsTabAnt.setIndexFieldNames("NOME");
    mensais->CdsTabAnt.close();
    EXPECT_EQ(mensais->CdsTabAnt.indexFieldNames(), "");
    mensais->CdsTabAnt.setCommandText("SELECT EMPRESA FROM TABEMPRESA");
    EXPECT_NO_THROW(mensais->CdsTabAnt.open());
}

} // namespace

namespace {

using SemTelaTest = FixtureMensal;

TEST_F(SemTelaTest, OutsideARunDialogsGoToTheOrdinaryMessenger) {
    // A module built on its own, outside a run, sends its warnings to the ordinary messenger.
    TdmMensais solto(*dm);
    EXPECT_EQ(solto.RETORNA_UO("0209"), 0);
    EXPECT_EQ(mensageiro.textos(),
              QStringList{"UNIDADE ORÇAMENTÁRIA 0209 NÃO ENCONTRADA NA CONFIGURAÇÃO INICIAL!"});
    EXPECT_TRUE(textosCanal().isEmpty());
}

// The monthly screen's entity choice: the sending entities (marked, or the client's own) by number.
TEST_F(ControleTest, SendingEntitiesByNumber) {
    // Entities 1 and 3 are unmarked. 1 is still found because it is the client's own entity; 3 is
    // not found.
    executa("UPDATE TABEMPRESA SET GERA_ZELTRA = 'N' WHERE EMPRESA IN (1, 3)");
    const struct {
        const char* nome;
        const char* numero;
        const char* achada; // empty: none
    } casos[] = {
        {"the client's own, even unmarked", "1", "1 PREFEITURA MUNICIPAL DE VALE SERENO"},
        {"a marked entity", " 2 ", "2 CÂMARA MUNICIPAL DE VALE SERENO"},
        {"an entity not marked to send", "3", ""},
        {"an unknown number", "99", ""},
        {"not a number", "1' OR '1'='1", ""},
        {"empty", "", ""},
    };
    for (const auto& c : casos) {
        const auto e = mensais->EntidadeEnvio(QString::fromUtf8(c.numero));
        // texto() joins the number and the name; an entity that is not found compares as an empty
        // string.
        EXPECT_EQ(e ? e->texto() : QString(), QString::fromUtf8(c.achada)) << c.nome;
    }
    EXPECT_EQ(mensais->QuantidadeEntidadesEnvio(), 2);
    ASSERT_TRUE(mensais->EntidadeCliente().has_value());
    EXPECT_EQ(mensais->EntidadeCliente()->empresa, "1");
    // A client entity that matches no row gives no value.
    executa("UPDATE CADCLI SET EMPRESA = 99");
    EXPECT_FALSE(mensais->EntidadeCliente().has_value());
}

} // namespace
