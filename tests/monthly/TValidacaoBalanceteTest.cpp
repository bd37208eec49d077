/*
 * Tests for the monthly trial-balance validator (TValidacaoBalancete with its rule routines) and
 * for the viewer TDmBalanceteZELTRA, run against a seeded database. The fixture loads clients,
 * entities, groups and a small chart of accounts before the parameters are built. linha adds one
 * monthly balance row, and validacao returns a validator limited to entity 1. Each test runs rules
 * or viewer calls and then checks the error and alert flags, the exact memo lines and the recorded
 * findings. The demo suites run the whole calculate-then-view path on two demo databases.
 */
#include "monthly/TValidacaoBalancete.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "monthly/TDmBalanceteZELTRA.h"
#include "monthly/TRegrasBalancete.h"
#include "rules/VerificaTCE.h"
#include "tests/support/FixtureDM.h"
#include <gtest/gtest.h>

namespace {

// Client of SP, 2024, entity 1; entities 2 and 3 post beside it, 3 in group 10; group 20 has none.
const char* const kCadastro[] = {
    "INSERT INTO CADCLI (CGC, EST, MEXER, EMPRESA, ADP_TIPOBALANC) VALUES ('12345678/0001-95', 'SP', 2024, "
    "1, "
    "'I')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODZELTRA, GERA_ZELTRA) VALUES (1, 'PREFEITURA', 101, 'S')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODZELTRA, GERA_ZELTRA) VALUES (2, 'CAMARA', 102, 'S')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODZELTRA, GERA_ZELTRA) VALUES (3, 'FUNDO', 103, 'S')",
    "INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (10, 'ADMINISTRACAO DIRETA')",
    "INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (20, 'SEM ENTIDADES')",
    "INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (10, 3)",
};

// Chart rows for CONPLA_TCE: one synthetic account ("S"), 100000000, and analytic accounts ("A")
// under groups P, C and O. Codes used by linha but absent here would get no title in the memo
// lines.
const char* const kContas[][3] = {
    // BALCO, TIPO, GRUPO
    {"100000000", "S", "P"}, {"111000001", "A", "P"}, {"211000001", "A", "P"}, {"822110100", "A", "C"},
    {"722110100", "A", "C"}, {"531700000", "A", "O"}, {"532700000", "A", "O"}, {"622130100", "A", "O"},
    {"622130200", "A", "O"}, {"899000000", "A", "C"}, {"799000000", "A", "C"}, {"522100000", "A", "O"},
    {"622100000", "A", "O"}, {"112200001", "A", "P"},
};

// Opens PRINCIPAL.FDB and seeds it through ajustaParametros, so every test starts from the same
// client, entities and chart.
class TValidacaoBalanceteTest : public FixtureDM {
protected:
    TValidacaoBalanceteTest() : FixtureDM("PRINCIPAL.FDB") {}
    // Seeds the data through its own TConexao, built from principal's parameters. Only after that
    // does it point both parameter slots of the test at principal.
    void ajustaParametros(TParametrosTDM& p) override {
        TConexao c;
        c.setParametros(principal.parametros());
        for (const char* sql : kCadastro)
            c.executa(sql);
        // One prepared insert is reused for every account, with the parameters rebound on each
        // row. Every account gets nature 'D' and the title "CONTA " plus its code, which is why
        // memo lines end in, for example, "CONTA 531700000".
        TConsulta q(
            c,
            "INSERT INTO CONPLA_TCE (BALCO, TIPO, GRUPO, TITCO, D_C, N1) VALUES (:B, :T, :G, :TIT, 'D', :B)");
        for (const auto& conta : kContas) {
            q.setParam("B", conta[0]);
            q.setParam("T", conta[1]);
            q.setParam("G", conta[2]);
            q.setParam("TIT", QString("CONTA ") + conta[0]);
            q.executa();
        }
        p = ParametrosTeste(principal, principal);
    }
    // Installs an MCASP checker that always answers true, so the rules gated on the chart run by
    // default.
    void SetUp() override {
        FixtureDM::SetUp();
        DefineVerificadorMCASP([] { return true; });
    }
    // Clears the checker before the base teardown, so the always-true answer cannot reach later
    // tests.
    void TearDown() override {
        DefineVerificadorMCASP({});
        FixtureDM::TearDown();
    }
    // A trial-balance row; the final balance follows from the others.
    void linha(int mes, int ug, const QString& balco, double inicial, double debit, double credi) {
        // The key is taken as MAX+1 inside the same insert, so rows need no generator. The final
        // balance is inicial+debit-credi: for example, 0+0-100 gives -100.
        executa("INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL, ISF, "
                "PK_CONPLA_TCE_MES, DB) VALUES (:MES, :UG, :BALCO, :SI, :D, :C, :SF, '-', "
                "(SELECT COALESCE(MAX(PK_CONPLA_TCE_MES), 0) + 1 FROM CONPLA_TCE_MES), 1)",
                {{"MES", mes},
                 {"UG", ug},
                 {"BALCO", balco},
                 {"SI", inicial},
                 {"D", debit},
                 {"C", credi},
                 {"SF", inicial + debit - credi}});
    }
    // Year 2024, state SP and checker flag true unless overridden. The UG filter and its ENTIDADE
    // parameter restrict every rule query to entity 1.
    TValidacaoBalancete validacao(int mes, QStringList& memo, int ano = 2024, const QString& uf = "SP") {
        TValidacaoBalancete v(dm->Conexao, mes, ano, uf, true, memo);
        v.filtroUG = " AND A.UG=:ENTIDADE";
        v.parametros.insert("ENTIDADE", 1);
        return v;
    }
};

TEST_F(TValidacaoBalanceteTest, RuleRoutinesPassFailAndExactLines) {
    // Month 3, entity 1, final balances: 822110100 = -100, 722110100 = 100, 531700000 = 10,
    // 622130100 = -4 and 622130200 = -6.
    linha(3, 1, "822110100", 0, 0, 100);
    linha(3, 1, "722110100", 0, 100, 0);
    linha(3, 1, "531700000", 0, 10, 0);
    linha(3, 1, "622130100", 0, 0, 4);
    linha(3, 1, "622130200", 0, 0, 6);
    linha(3, 2, "722110100", 0, 999, 0); // another entity: outside the filter

    // Each case pairs a rule call with the expected erro flag and the exact memo, blank separator
    // line included.
    struct Caso {
        const char* nome;
        std::function<void(TValidacaoBalancete&)> regra;
        bool falha;
        QStringList linhas;
    };
    const std::vector<Caso> casos = {
        {"equal absolute balances pass",
         [](auto& v) {
             // -100 and 100 have equal absolute values, so the pair passes.
             v.VALIDA_SALDOS_IGUAIS(TListaContas::Completas({"8221101", "7221101"}), "47.4.3 (IMPEDITIVO)");
         },
         false,
         {}},
        {"one row never fails",
         [](auto& v) {
             // 532700000 has no row, so only one balance exists and nothing is compared.
             v.VALIDA_SALDOS_IGUAIS(TListaContas::Completas({"531700000", "532700000"}), "T");
         },
         false,
         {}},
        {"different balances list every row",
         [](auto& v) {
             // 10 against -4 fails. The memo prints the second balance as 4,00, and the solution
             // text comes before the blank line.
             v.VALIDA_SALDOS_IGUAIS(TListaContas::Completas({"531700000", "622130100"}),
                                    "47.4.58 (IMPEDITIVO)", "SOLUÇÃO X");
         },
         true,
         {"************ VALIDAÇÃO: 47.4.58 (IMPEDITIVO) **************",
          "-> SOMATÓRIA DOS SALDOS FINAIS DAS CONTAS '531700000','622130100' DEVEM SER IDÊNTICOS",
          "531700000  =>SALDO FINAL= 10,00 CONTA 531700000", "622130100  =>SALDO FINAL= 4,00 CONTA 622130100",
          "SOLUÇÃO X", " "}},
        {"zero credit passes",
         [](auto& v) { v.VALIDA_ZERADO(TListaContas::Completas({"531700000"}), "T", "E", "CREDITO"); },
         false,
         {}},
        {"debit not zero fails",
         [](auto& v) {
             // Debit 10 is not zero, so the account line is listed with the title and statement
             // given.
             v.VALIDA_ZERADO(TListaContas::Completas({"531700000"}), "TIT", "ENUNCIADO", "DEBITO");
         },
         true,
         {"TIT", "->ENUNCIADO CONTAS='531700000'", "531700000  =>DEBITO= 10,00 CONTA 531700000", " "}},
        {"not zero without rows fails with no account line",
         [](auto& v) {
             // Neither account has a row, so the failure carries only the header lines and the
             // blank line.
             v.VALIDA_NAO_ZERADO(TListaContas::Completas({"522100000", "622100000"}), "TIT", "ENUNCIADO",
                                 "SALDO_FINAL");
         },
         true,
         {"TIT", "->ENUNCIADO CONTAS='522100000','622100000'", " "}},
        {"not zero with a balance passes",
         [](auto& v) {
             v.VALIDA_NAO_ZERADO(TListaContas::Completas({"531700000"}), "T", "E", "SALDO_FINAL");
         },
         false,
         {}},
        {"group equal to the sum of the other side passes",
         [](auto& v) {
             // Left side 10, right side -4 + -6 = -10. The absolute values agree, and the excluded
             // 622130300 has no row, so the rule passes.
             v.VALIDA_GRUPOS(TListaContas::Literal("531700000"), TListaContas::Literal("622130100,622130200"),
                             "SALDO_FINAL", {}, TListaContas::Literal("622130300"), "T", "SALDO_FINAL");
         },
         false,
         {}},
        {"group minus a list differs",
         [](auto& v) {
             // Subtracting 622130100 gives 10 - (-4) = 14 on the left against 10 on the right, for
             // a difference of 4,00.
             v.VALIDA_GRUPOS(TListaContas::Literal("531700000"), TListaContas::Literal("622130100,622130200"),
                             "SALDO_FINAL", TListaContas::Literal("622130100"), {}, "TIT", "SALDO_FINAL");
         },
         true,
         {"TIT",
          "-> MOVIMENTO DE SALDO_FINAL DAS SEGUINTES CONTAS 531700000 DEVEM SER IGUAIS AO SALDO_FINAL DAS "
          "SEGUINTES "
          "CONTAS 622130100,622130200",
          "->531700000 MENOS O SALDO DE 622130100 => SALDO_FINAL=14,00",
          "->622130100,622130200 => SALDO_FINAL=10,00", "->DIFERENÇA = 4,00", " "}},
        {"a quote in an account is a value, not SQL",
         [](auto& v) { v.VALIDA_ZERADO(TListaContas::Literal("5317' OR '1'='1"), "T", "E", "DEBITO"); },
         false,
         {}},
    };
    // A fresh memo and validator for each case keep flags and lines from carrying across cases.
    for (const Caso& c : casos) {
        QStringList memo;
        TValidacaoBalancete v = validacao(3, memo);
        c.regra(v);
        EXPECT_EQ(v.erro, c.falha) << c.nome;
        EXPECT_EQ(memo, c.linhas) << c.nome;
    }
}

// Which rules of the 47.4 table run, by year, state, period and the installed chart checker.
TEST_F(TValidacaoBalanceteTest, PairRulesGateOnYearStatePeriodAndChart) {
    // Periods 13, 14 and 15 are passed as months like 1 to 12, so the rows exist in every period
    // the cases ask about.
    for (int mes : {1, 5, 12, 13, 14, 15}) {
        linha(mes, 1, "531700000", 0, 7, 3); // credit and debit movements, balance 4
        // Final balances -50 for 899000000 and 60 for 799000000 in each period.
        linha(mes, 1, "899000000", 0, 0, 50);
        linha(mes, 1, "799000000", 0, 60, 0);
    }
    struct Caso {
        const char* nome;
        int mes, ano;
        const char* uf;
        bool mcasp;
        QStringList presentes, ausentes;
    };
    // The expected prefixes must match the printed text byte for byte, and the account list is
    // appended to them.
    const QString cred =
        "O MOVIMENTO DE CREDITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A DEZEMBRO CONTAS=";
    const QString cred14 =
        "O MOVIMENTO DE CREDITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE FEVEREIRO AO 14º CONTAS=";
    // presentes must all appear in the memo and ausentes must not. A case passes even when the
    // memo has other lines.
    const std::vector<Caso> casos = {
        {"period 5 reports 47.4.14 twice and 47.4.13 blocking for SP",
         5,
         2024,
         "SP",
         true,
         {"->" + cred + "'531700000','532700000'", "->" + cred14 + "'531700000','532700000'",
          "************ VALIDAÇÃO: 47.4.13 (IMPEDITIVO) **************"},
         {}},
        {"47.4.13 is indicative outside SP",
         5,
         2024,
         "RS",
         true,
         {"************ VALIDAÇÃO: 47.4.13 (INDICATIVO) **************"},
         {}},
        {"period 14 only with the 14th message",
         14,
         2024,
         "SP",
         true,
         {"->" + cred14 + "'531700000','532700000'"},
         {"->" + cred + "'531700000','532700000'",
          "************ VALIDAÇÃO: 47.4.13 (IMPEDITIVO) **************"}},
        {"period 15 runs neither 47.4.14",
         15,
         2024,
         "SP",
         true,
         {},
         {"->" + cred + "'531700000','532700000'", "->" + cred14 + "'531700000','532700000'"}},
        {"January needs both opening accounts (47.4.39 from 2022)",
         1,
         2024,
         "SP",
         true,
         {"************ VALIDAÇÃO: 47.4.39 (IMPEDITIVO) **************"},
         {}},
        {"January before 2022 names 47.4.40",
         1,
         2021,
         "SP",
         true,
         {"************ VALIDAÇÃO: 47.4.40 (IMPEDITIVO) **************"},
         {}},
        {"after 2022 the 899 group is compared with 799000000",
         12,
         2023,
         "SP",
         true,
         {"-> SOMATÓRIA DOS SALDOS FINAIS DAS CONTAS '899000000','799000000' DEVEM SER IDÊNTICOS"},
         {}},
        {"up to 2022 it is not",
         12,
         2022,
         "SP",
         true,
         {},
         {"-> SOMATÓRIA DOS SALDOS FINAIS DAS CONTAS '899000000','799000000' DEVEM SER IDÊNTICOS"}},
        {"47.4.59 compares with the sum of both accounts in period 13",
         13,
         2024,
         "SP",
         true,
         {"************************ VALIDAÇÃO: 47.4.59 (IMPEDITIVO) **************************"},
         {}},
        {"the credit of the chart rules needs the checker",
         12,
         2024,
         "SP",
         false,
         {},
         {"************ VALIDAÇÃO: 47.4.6 (IMPEDITIVO) **************"}},
    };
    // The validator is built directly, because month, year, state and checker flag vary per case.
    // The entity filter is the same as in validacao.
    for (const Caso& c : casos) {
        QStringList memo;
        TValidacaoBalancete v(dm->Conexao, c.mes, c.ano, c.uf, c.mcasp, memo);
        v.filtroUG = " AND A.UG=:ENTIDADE";
        v.parametros.insert("ENTIDADE", 1);
        // Runs the pair rules of table 47.4 on v, writing into this case's memo.
        RegrasPares474(v);
        for (const QString& l : c.presentes)
            EXPECT_TRUE(memo.contains(l)) << c.nome << ": " << l.toStdString();
        for (const QString& l : c.ausentes)
            EXPECT_FALSE(memo.contains(l)) << c.nome << ": " << l.toStdString();
    }
}

TEST_F(TValidacaoBalanceteTest, PatrimonialEquationAndSystemTotals) {
    // Final balances: 111000001 = 100, 211000001 = -90, and 822110100 starts at 5, so the
    // compensated opening total is 5,00 instead of zero.
    linha(3, 1, "111000001", 0, 100, 0);
    linha(3, 1, "211000001", 0, 0, 90);
    linha(3, 1, "822110100", 5, 0, 0);
    QStringList memo;
    TValidacaoBalancete v = validacao(3, memo);
    // Both routines write into the same memo. The compensated-total failure alone is enough to set
    // erro.
    RegrasTotaisSistemas(v);
    RegrasEquacoesPlano(v);
    EXPECT_TRUE(v.erro);
    EXPECT_TRUE(
        memo.contains(QString("SOMATÓRIA DOS SALDOS INICIAIS NO SISTEMA \"COMPENSADO\" DEVEM SER ZERO O "
                              "VALOR ATUAL É:5,00")));
    // Expected equation lines for groups 1 with 3 and 2 with 4, as the rule prints them with these
    // balances.
    EXPECT_TRUE(memo.contains(QString("1XXX + 3XXX =-100,00")));
    EXPECT_TRUE(memo.contains(QString("2XXX + 4XXX =-90,00")));
}

TEST_F(TValidacaoBalanceteTest, InvertedBalancesAllowedAndForbiddenAreRecordedWithTheirKind) {
    // Forbids inversion only for 211000001. 112200001 keeps inversion allowed, so the two credit
    // balances fall into different kinds.
    executa("UPDATE CONPLA_TCE SET INVERTE_SALDO = 'N' WHERE BALCO = '211000001'");
    linha(3, 1, "112200001", 0, 0, 30); // nature D with a credit balance, inversion allowed: IPTU hint
    linha(3, 1, "211000001", 0, 0, 40); // inversion forbidden
    linha(3, 1, "111000001", 0, 70, 0);
    QStringList memo;
    QStringList achados;
    // The finding callback receives the rule number, a second argument ignored here, the text and
    // the kind. It records them as "number|kind|text" in call order.
    TValidacaoBalancete v(dm->Conexao, 3, 2024, "SP", true, memo,
                          [&](const QString& n, const QString&, const QString& e, const QString& t) {
                              achados << n + "|" + t + "|" + e;
                          });
    v.filtroUG = " AND A.UG=:ENTIDADE";
    v.parametros.insert("ENTIDADE", 1);
    RegrasSaldosInvertidos(v);
    // The test expects alerta set and erro left false, even though one finding is of kind
    // IMPEDITIVO.
    EXPECT_TRUE(v.alerta);
    EXPECT_FALSE(v.erro);
    EXPECT_EQ(
        achados,
        QStringList(
            {"47.4.1|INDICATIVO|->CONTA \"112200001-CONTA 112200001\" NATUREZA ->D SALDO FINAL:-30,00",
             "47.4.1|IMPEDITIVO|->CONTA \"211000001-CONTA 211000001\" NATUREZA ->D SALDO FINAL:-40,00"}));
    EXPECT_TRUE(
        memo.contains(QString("************ VALIDAÇÃO: 47.4.1 (INDICATIVO) ****************************")));
    EXPECT_TRUE(memo.contains(QString("************ VALIDAÇÃO: 47.4.1 - CONTAS IMPEDIDAS DE INVERTER SALDO "
                                      "(IMPEDITIVO) ****************************")));
    EXPECT_TRUE(memo.contains(QString("       ---RECONHECER SALDOS INICIAIS DE IPTU A RECEBER-------")));
}

// Builds the viewer over dm after the base setup and destroys it before the base teardown, so it
// never outlives dm.
class TBalanceteVisualizaTest : public TValidacaoBalanceteTest {
protected:
    void SetUp() override {
        TValidacaoBalanceteTest::SetUp();
        bal = std::make_unique<TDmBalanceteZELTRA>(*dm);
    }
    void TearDown() override {
        bal.reset();
        TValidacaoBalanceteTest::TearDown();
    }
    std::unique_ptr<TDmBalanceteZELTRA> bal;
};

TEST_F(TBalanceteVisualizaTest, FindingsKeepCountingAcrossRunsAndTheMemoIsCleared) {
    // Two findings are stored before the run, taking ORDEM 1 and 2.
    bal->INSERE_ERRO("47.4.1", "A", "B", "INDICATIVO");
    bal->INSERE_ERRO("47.4.1", "A", "C", "IMPEDITIVO");
    QStringList memo{"linha antiga"};
    linha(3, 1, "111000001", 0, 0, 0);
    // Entity "1", month 3. The old memo line must be gone afterwards, so the run clears the memo
    // before writing.
    bal->INCONSISTENCIAS("1", true, 3, 0, memo, false);
    EXPECT_FALSE(memo.contains("linha antiga"));
    // The third finding gets ORDEM 3, so numbering continues from the earlier findings instead of
    // restarting with the run.
    bal->INSERE_ERRO("47.4.1", "A", "D", "INDICATIVO");
    bal->CDSERROS.last();
    EXPECT_EQ(bal->CDSERROS.asInteger("ORDEM"), 3);
    EXPECT_EQ(bal->CDSERROS.asString("ERRO"), "D");
}

TEST_F(TBalanceteVisualizaTest, OneEntityWithoutEntityIsRefusedAndTheWaitWindowCloses) {
    int abertas = 0;
    // The counter adds 1 when the window is shown and subtracts 1 when it is hidden. Zero means it
    // was hidden as often as it was shown.
    bal->aguarde = [&](bool mostra) { abertas += mostra ? 1 : -1; };
    QStringList memo;
    // An empty entity in the first argument is refused with a message and returns false.
    EXPECT_FALSE(bal->INCONSISTENCIAS("", true, 3, 0, memo, false));
    EXPECT_EQ(abertas, 0);
    EXPECT_TRUE(mensageiro.textos().contains("Informe a Entidade!"));
}

TEST_F(TBalanceteVisualizaTest, ADatabaseErrorEndsTheMemoAndClosesTheWaitWindow) {
    linha(3, 1, "531700000", 0, 10, 0);
    // The retention rule's table is dropped, so the run fails partway through and the pair rules'
    // lines are already in the memo.
    executa("DROP TABLE CONFIG_QORN"); // read by the retention rule, after the pairs wrote their lines
    int abertas = 0;
    bal->aguarde = [&](bool mostra) { abertas += mostra ? 1 : -1; };
    QStringList memo;
    // The database error reaches the caller as TErroBanco. The memo still ends with the
    // interruption line, and the wait window is closed.
    EXPECT_THROW(bal->INCONSISTENCIAS("1", true, 3, 0, memo, false), TErroBanco);
    EXPECT_EQ(abertas, 0);
    ASSERT_FALSE(memo.isEmpty());
    EXPECT_TRUE(memo.last().startsWith("VERIFICAÇÃO INTERROMPIDA: ")) << memo.last().toStdString();
    EXPECT_EQ(memo.first(), QString("************ VALIDAÇÃO: 47.4.13 (IMPEDITIVO) **************"));
}

TEST_F(TBalanceteVisualizaTest, OpeningMonthTakesTheLoadedClosingOrAsks) {
    // Only the month -1 row exists, so asking for month 0 loads month -1.
    linha(-1, 1, "111000001", 0, 0, 0);
    QStringList memo;
    ASSERT_TRUE(bal->VISUALIZAR("1", 0, 0, true, false, {}, true, memo, false));
    EXPECT_EQ(bal->cdsbalancete.asInteger("MES"), -1);
    EXPECT_EQ(bal->UltimaUGVisualizada(), "1");

    // Once a month 0 row exists, a 2024 client gets it with no question asked.
    linha(0, 1, "111000001", 0, 0, 0);
    ASSERT_TRUE(bal->VISUALIZAR("1", 0, 0, true, false, {}, true, memo, false));
    EXPECT_EQ(bal->cdsbalancete.asInteger("MES"), 0) << "after 2009 the opening is shown without a question";

    // With the client's year set to 2009, the viewer asks which opening to show. Each answer is
    // queued before its call.
    executa("UPDATE CADCLI SET MEXER = 2009");
    struct Caso {
        const char* nome;
        int resposta;
        bool carrega;
        int mes;
    };
    // Yes loads month 0, No loads month -1, and Cancel loads nothing and leaves the dataset
    // inactive. Every answer shows exactly one message titled BALANCETE.
    for (const Caso& c : {Caso{"Abertura", mrYes, true, 0}, Caso{"XML", mrNo, true, -1},
                          Caso{"Cancelar", mrCancel, false, 0}}) {
        mensageiro.limpa();
        mensageiro.responde(c.resposta);
        EXPECT_EQ(bal->VISUALIZAR("1", 0, 0, true, false, {}, true, memo, false), c.carrega) << c.nome;
        ASSERT_EQ(mensageiro.mostradas().size(), 1u) << c.nome;
        EXPECT_EQ(mensageiro.mostradas().front().titulo, "BALANCETE");
        if (c.carrega)
            EXPECT_EQ(bal->cdsbalancete.asInteger("MES"), c.mes) << c.nome;
        else
            EXPECT_FALSE(bal->cdsbalancete.active()) << c.nome;
    }
}

TEST_F(TBalanceteVisualizaTest, JointViewPutsTheSumRowFirstAndTotalsAnalyticRowsOnce) {
    // Month 3: entity 1 has 100 on the synthetic 100000000 and 100 on 111000001, and entity 3 has
    // 20 on 111000001 and -120 on 211000001.
    linha(3, 1, "100000000", 0, 100, 0);
    linha(3, 1, "111000001", 0, 100, 0);
    linha(3, 3, "111000001", 0, 20, 0);
    linha(3, 3, "211000001", 0, 0, 120);
    QStringList memo;
    // Joint view of month 3 for all entities: each account's sum row (UG 0) comes first, followed
    // by one row per entity.
    ASSERT_TRUE(bal->VISUALIZAR("", 3, 1, true, true, {}, false, memo, false));
    QStringList ordem;
    TClientDataSet& d = bal->cdsbalancete;
    for (d.first(); !d.eof(); d.next())
        ordem << d.asString("BALCO") + "/" + d.asString("UG") + "=" + d.asValor("SALDO_FINAL").texto();
    // 111000001 sums to 100 + 20 = 120. The synthetic account's sum row holds just its own 100.
    EXPECT_EQ(ordem, QStringList({"100000000/0=100.00", "100000000/1=100.00", "111000001/0=120.00",
                                  "111000001/1=100.00", "111000001/3=20.00", "211000001/0=-120.00",
                                  "211000001/3=-120.00"}));
    bal->cds_saldos.first();
    // The totals count analytic rows only: the debits 100 + 20 = 120 and the credit 120. The
    // synthetic 100 is left out.
    EXPECT_EQ(bal->cds_saldos.asValor("DEBIT").texto(), "120.00");
    EXPECT_EQ(bal->cds_saldos.asValor("CREDI").texto(), "120.00");
    QStringList legenda;
    // The legend lists only the entities that have rows, as two-digit codes.
    for (bal->cdsLegenda.first(); !bal->cdsLegenda.eof(); bal->cdsLegenda.next())
        legenda << bal->cdsLegenda.asString("EMPRESA");
    EXPECT_EQ(legenda, QStringList({"01", "03"}));

    // Group 10 holds only entity 3, which leaves its two accounts with their two sum rows.
    ASSERT_TRUE(bal->VISUALIZAR("", 3, 1, true, true, "10", false, memo, false));
    EXPECT_EQ(bal->cdsbalancete.recordCount(), 4) << "entity 3 and its sum rows";

    // Neither string matches a group with entities, so all seven rows are listed and a message is
    // shown.
    for (const char* grupo : {"20", "10' OR '1'='1"}) {
        mensageiro.limpa();
        ASSERT_TRUE(bal->VISUALIZAR("", 3, 1, true, true, grupo, false, memo, false));
        EXPECT_EQ(bal->cdsbalancete.recordCount(), 7) << grupo << ": a group without entities lists them all";
        EXPECT_TRUE(mensageiro.textos().first().startsWith("Nenhuma Empresa foi Encontrada Nesse Grupo!"))
            << grupo;
    }
}

TEST_F(TBalanceteVisualizaTest, NothingCalculatedAsksForARecalculation) {
    QStringList memo;
    // Month 4 has no calculated rows, so viewing fails and asks for a recalculation.
    EXPECT_FALSE(bal->VISUALIZAR("1", 4, 0, true, false, {}, true, memo, false));
    EXPECT_TRUE(mensageiro.textos().contains(
        QString("Clique em recalcular! Pois nada foi encontrado para o mês escolhido!")));
}

TEST_F(TBalanceteVisualizaTest, JournalAccountsMissingFromTheChart) {
    // Journal entries with accounts missing from the chart: sequence 7 for entity 1 and sequence 8
    // for entity 2.
    executa("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI, DISCRI) VALUES "
            "(7, 1, '2024-03-01', 4, '999999999', 1, 0, 'SEM CONTA')");
    executa("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI, DISCRI) VALUES "
            "(8, 2, '2024-03-01', 4, '999999998', 1, 0, 'OUTRA')");
    QStringList memo;
    // Only entity 1's entry is reported, as one line built from the sequence, UG and description.
    EXPECT_TRUE(bal->CONTAS_INEXISTENTES_COM_LANCAMENTO("1", memo, 0));
    EXPECT_EQ(memo,
              QStringList({"CONTA N.º 999999999 NÃO CADASTRADA NO PLANO DE CONTAS (CONTROLE N.º 7 - UG 1 "
                           "-SEM CONTA"}));
    // An empty entity with 2 as the last argument reports both entries. The memo holds 2 lines,
    // not 3, so each call refills it.
    EXPECT_TRUE(bal->CONTAS_INEXISTENTES_COM_LANCAMENTO("", memo, 2));
    EXPECT_EQ(memo.size(), 2);
    // Entity 3 has no such entries, so the call returns false and leaves the memo empty.
    EXPECT_FALSE(bal->CONTAS_INEXISTENTES_COM_LANCAMENTO("3", memo, 0));
    EXPECT_TRUE(memo.isEmpty());
}

} // namespace

namespace {

// The demo municipality: January to March agree with the budget module, the cash book and the liabilities in
// every scope of both exercises of the demo; April carries the faults built for the checks.
class TBalanceteDemoTest : public FixtureDM {};

// nome names the test instance, modelo is the database file the fixture opens, and exercicio is
// the year passed with it.
struct CasoDemo {
    const char* nome;
    const char* modelo;
    int exercicio;
};

// Opens the database and year of the current parameter.
class TBalanceteDemoConferido : public FixtureDM, public ::testing::WithParamInterface<CasoDemo> {
protected:
    TBalanceteDemoConferido() : FixtureDM(GetParam().modelo, GetParam().exercicio) {}
};

TEST_P(TBalanceteDemoConferido, JanuaryToMarchCheckCleanInEveryScope) {
    struct Escopo {
        const char* nome;
        int tipo;
        const char* entidade;
    };
    const Escopo escopos[] = {{"entity 1", 0, "1"},
                              {"entity 2", 0, "2"},
                              {"entity 3", 0, "3"},
                              {"joint", 1, "1"},
                              {"consolidated", 2, "1"}};
    // Each of the months 1 to 3 runs in each of the five scopes, with a new viewer per pass so no
    // state carries over. Tag is set to 88 before calculating.
    for (int mes = 1; mes <= 3; ++mes)
        for (const Escopo& e : escopos) {
            const std::string caso = "month " + std::to_string(mes) + ", " + e.nome;
            TDmBalanceteZELTRA b(*dm);
            b.Tag = 88;
            // Calculates first, then views the same month and scope. The fifth argument is true
            // for the joint and consolidated scopes, and the seventh is true only for a single
            // entity.
            ASSERT_TRUE(b.CALCULA_BALANCETE(mes, e.tipo, e.entidade)) << caso;
            QStringList memo;
            ASSERT_TRUE(
                b.VISUALIZAR(e.entidade, mes, e.tipo, true, e.tipo != 0, {}, e.tipo == 0, memo, false))
                << caso;
            // Joining the memo shows any unexpected line in the failure message. An empty memo
            // means every rule passed.
            EXPECT_EQ(memo.join("\n").toStdString(), "") << caso;
            EXPECT_FALSE(b.CDSERROS.active() && !b.CDSERROS.isEmpty()) << caso;
        }
    // The correction warning must not appear in any of the fifteen runs.
    EXPECT_FALSE(mensageiro.textos().contains(QString("Algumas inconsistências precisam ser corrigidas!")));
}

// The name lambda turns nome into the instance suffix, for example demo_2024.
INSTANTIATE_TEST_SUITE_P(Demo, TBalanceteDemoConferido,
                         ::testing::Values(CasoDemo{"demo_2024", "DEMO.FDB", 2024},
                                           CasoDemo{"demo_2023", "DEMO2023.FDB", 2023}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(TBalanceteDemoTest, AprilShowsItsFaultsIsolatedAndJoint) {
    struct Caso {
        const char* nome;
        int tipo;
    };
    // The same April faults must show both for entity 1 alone and in the joint view.
    for (const Caso& c : {Caso{"April, entity 1", 0}, Caso{"April, joint", 1}}) {
        TDmBalanceteZELTRA b(*dm);
        b.Tag = 88;
        ASSERT_TRUE(b.CALCULA_BALANCETE(4, c.tipo, "1")) << c.nome;
        QStringList memo;
        ASSERT_TRUE(b.VISUALIZAR("1", 4, c.tipo, true, c.tipo != 0, {}, c.tipo == 0, memo, false)) << c.nome;
        for (const QString& l :
             {QString(
                  "-> SOMATÓRIA DOS SALDOS FINAIS DAS CONTAS '621000000','521000000' DEVEM SER IDÊNTICOS"),
              QString("->CONTA \"631100101-RP NÃO PROCESSADOS A LIQUIDAR\" NATUREZA ->C SALDO FINAL:500,00"),
              QString("************ VALIDAÇÃO: 47.4.1 (INDICATIVO) ****************************")})
            EXPECT_TRUE(memo.contains(l)) << c.nome << ": " << l.toStdString();
        // The first stored finding must belong to rule 47.4.1.
        b.CDSERROS.first();
        EXPECT_EQ(b.CDSERROS.asString("NERRO"), "47.4.1") << c.nome;
    }
    // After the April runs, the correction warning must have been shown.
    EXPECT_TRUE(mensageiro.textos().contains(QString("Algumas inconsistências precisam ser corrigidas!")));
}

} // namespace
