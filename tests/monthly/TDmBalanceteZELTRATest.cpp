/*
 * Checks the monthly trial-balance module TDmBalanceteZELTRA against a small ledger that is
 * written before the data module opens. CALCULA_BALANCETE fills CONPLA_TCE_MES for a period from 0
 * to 15 and a scope. The tests read rows back by month, entity, account and indicator through
 * linha. Questions and stop messages go through the test messenger, whose queued answers steer
 * period 15 and the consolidated run. Further tests cover stops, transactions, same-court-code
 * mode, the filter builder and free helper routines, and a last suite runs the demo database for
 * months 1, 13 and 14.
 */
#include "monthly/TDmBalanceteZELTRA.h"
#include "core/Funcoes.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "tests/support/BancoTeste.h"
#include "tests/support/FixtureDM.h"
#include "tests/support/MensageiroTeste.h"
#include "tests/support/ParametrosTeste.h"
#include <array>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A small ledger of entity 1 in 2024 (client of SP), with entity 2 (another court code) and entity 3
// (sharing the client's court code 101) posting beside it. Accounts: 111000001 (indicator F by default),
// 112000001 (no default), 211000001 (P by default) under the synthetic 100000000/110000000 and
// 200000000/210000000, and 821140001 for the closing guard. Closings (IE 32, 33) and final postings
// (IE 34) are dated 30 December; an ordinary posting follows on the 31st.
const char* const kFixture[] = {
    "INSERT INTO CADCLI (CGC, EST, MEXER, EMPRESA, ADP_TIPOBALANC) VALUES ('12345678/0001-95', 'SP', 2024, "
    "1, 'I')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODZELTRA, GERA_ZELTRA) VALUES (1, 'PREFEITURA', 101, 'S')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODZELTRA, GERA_ZELTRA) VALUES (2, 'CAMARA', 102, 'S')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODZELTRA, GERA_ZELTRA) VALUES (3, 'FUNDO', 101, 'N')",
    "INSERT INTO CONPLA_TCE (BALCO, TIPO, N1) VALUES ('100000000', 'S', '100000000')",
    "INSERT INTO CONPLA_TCE (BALCO, TIPO, N1, N2) VALUES ('110000000', 'S', '100000000', '110000000')",
    "INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN, N1, N2, N3) VALUES ('111000001', 'A', "
    "'F', "
    "'100000000', '110000000', '111000001')",
    "INSERT INTO CONPLA_TCE (BALCO, TIPO, N1, N2, N3) VALUES ('112000001', 'A', '100000000', '110000000', "
    "'112000001')",
    "INSERT INTO CONPLA_TCE (BALCO, TIPO, N1) VALUES ('200000000', 'S', '200000000')",
    "INSERT INTO CONPLA_TCE (BALCO, TIPO, N1, N2) VALUES ('210000000', 'S', '200000000', '210000000')",
    "INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN, N1, N2, N3) VALUES ('211000001', 'A', "
    "'P', "
    "'200000000', '210000000', '211000001')",
    "INSERT INTO CONPLA_TCE (BALCO, TIPO, N1) VALUES ('800000000', 'S', '800000000')",
    "INSERT INTO CONPLA_TCE (BALCO, TIPO, N1, N2) VALUES ('821140001', 'A', '800000000', '821140001')",
};

// One posting of kDiario. The fixture writes it as two CONDIA_TCE rows, the debit side and the
// credit side, each with its own indicator; nullptr becomes NULL.
struct Lancamento {
    int ug;
    const char* data;
    int ie;
    const char* debito;
    const char* isfDebito; // nullptr: NULL
    const char* credito;
    const char* isfCredito;
    double valor;
};

// Entity 1's 111000001 F through the year: 1000 on 1 January, minus 200 and 50 (750), plus 30 in
// February (780), plus 2 on 31 December (782). The 5 of 15 March carries indicator P instead.
const Lancamento kDiario[] = {
    {1, "2024-01-01", 1, "111000001", "F", "211000001", nullptr, 1000},
    {1, "2024-01-02", 4, "112000001", nullptr, "111000001", "F", 200},
    {1, "2024-01-31", 4, "112000001", " ", "111000001", "F", 50},
    {1, "2024-02-01", 4, "111000001", "F", "211000001", nullptr, 30},
    {1, "2024-03-15", 4, "111000001", "P", "211000001", nullptr, 5},
    {1, "2024-12-30", 32, "211000001", nullptr, "111000001", "F", 10},
    {1, "2024-12-30", 33, "112000001", nullptr, "111000001", "F", 3},
    {1, "2024-12-30", 34, "211000001", nullptr, "112000001", nullptr, 1},
    {1, "2024-12-31", 4, "111000001", "F", "211000001", nullptr, 2},
    {2, "2024-01-10", 4, "111000001", "F", "211000001", nullptr, 7},
    {3, "2024-02-10", 4, "111000001", "F", "211000001", nullptr, 4},
};

using Valores = std::array<double, 4>; // SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL

// Runs on a fresh exercise database. bal is its own module instance, apart from the global
// DmBalanceteZELTRA that abreFormBalancete uses.
class TDmBalanceteZELTRATest : public FixtureDM {
protected:
    TDmBalanceteZELTRATest() : FixtureDM("PRINCIPAL.FDB") {}
    // The rows go in before the module opens; the exercise database stands for the chart database too.
    void ajustaParametros(TParametrosTDM& p) override {
        {
            // A separate connection, closed at the end of this block, so the rows are already in
            // place when the module's own connection opens.
            TConexao c;
            c.setParametros(principal.parametros());
            for (const char* sql : kFixture)
                c.executa(sql);
            TConsulta q(c, "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI, ISF) "
                           "VALUES (-1, :UG, :DATA, :IE, :BALCO, :DEBIT, :CREDI, :ISF)");
            for (const Lancamento& l : kDiario) {
                // Side 0 writes the debit with CREDI 0 and side 1 the credit with DEBIT 0. For
                // example, the 200 of 2 January becomes a debit of 112000001 and a credit of
                // 111000001 F.
                for (int lado = 0; lado < 2; ++lado) {
                    q.setParam("UG", l.ug);
                    q.setParam("DATA", QDate::fromString(l.data, Qt::ISODate));
                    q.setParam("IE", l.ie);
                    q.setParam("BALCO", lado == 0 ? l.debito : l.credito);
                    q.setParam("DEBIT", lado == 0 ? l.valor : 0.0);
                    q.setParam("CREDI", lado == 1 ? l.valor : 0.0);
                    const char* isf = lado == 0 ? l.isfDebito : l.isfCredito;
                    // A null indicator is bound as a null QVariant so it reaches the table as
                    // NULL. The blank " " of 31 January stays a blank, and PeriodTable expects
                    // both to add up under "-".
                    q.setParam("ISF", isf ? QVariant(QString(isf)) : QVariant());
                    q.executa();
                }
            }
        }
        // Both the exercise and the chart parameters point at the same database.
        p = ParametrosTeste(principal, principal);
    }
    void SetUp() override {
        FixtureDM::SetUp();
        // Created only after FixtureDM::SetUp, so dm already exists.
        bal = std::make_unique<TDmBalanceteZELTRA>(*dm);
    }
    void TearDown() override {
        // The global module is reset first because abreFormBalancete leaves it set after a failed
        // call.
        DmBalanceteZELTRA.reset();
        bal.reset();
        FixtureDM::TearDown();
    }

    // Returns the four values of the one row for that month, entity, account and indicator, or
    // nullopt when none exists. A second matching row fails the test as a duplicate key.
    std::optional<Valores> linha(int mes, int ug, const QString& balco, const QString& isf) {
        TConsulta q(dm->Conexao,
                    "SELECT SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL FROM CONPLA_TCE_MES WHERE MES = "
                    ":MES AND UG = :UG AND BALCO = :BALCO AND ISF = :ISF");
        q.setParam("MES", mes);
        q.setParam("UG", ug);
        q.setParam("BALCO", balco);
        q.setParam("ISF", isf);
        q.abre();
        if (q.eof())
            return std::nullopt;
        Valores v{q.valor("SALDO_INICIAL").toDouble(), q.valor("DEBIT").toDouble(),
                  q.valor("CREDI").toDouble(), q.valor("SALDO_FINAL").toDouble()};
        EXPECT_FALSE(q.proximo()) << "duplicate key " << balco.toStdString() << isf.toStdString();
        return v;
    }
    QString texto(const QString& sql) {
        TConsulta q(dm->Conexao, sql);
        q.abre();
        // An empty result reads as "<nenhum>", so a missing row cannot pass for an empty value.
        return q.eof() ? QStringLiteral("<nenhum>") : q.valor(0).toString();
    }
    // Deletes every IE 34 posting; nothing restores them within a test.
    void semFinalizacao() { dm->Conexao.executa("DELETE FROM CONDIA_TCE WHERE IE = 34"); }

    std::unique_ptr<TDmBalanceteZELTRA> bal;
};

// Indicator "-" is the row for null or blank indicators; nullopt asserts that no such row exists.
struct Esperado {
    const char* balco;
    const char* isf;
    std::optional<Valores> valores; // nullopt: no row
};

// resposta15 of 0 queues no answer and expects no question. mes15, when set, is the value expected
// in the config table for UG 1 and period 15.
struct CasoPeriodo {
    const char* nome;
    int mes;
    bool finalizacao;
    int resposta15; // mrYes or mrNo for period 15
    std::vector<Esperado> linhas;
    const char* mes15; // stored choice of period 15
};

TEST_F(TDmBalanceteZELTRATest, PeriodTable) {
    // January opens with the 1000 of 1 January and credits 200 + 50 = 250, ending at 750; the NULL
    // and blank debits of 112000001 join under "-" as 250. In March the 5 debited with indicator P
    // forms its own row while F stays at 780. December adds only the 2 of the 31st (782) and
    // leaves out the closings of the 30th.
    const std::vector<CasoPeriodo> casos = {
        {"period 0 takes the postings of 1 January as its movements",
         0,
         true,
         0,
         {{"111000001", "F", Valores{0, 1000, 0, 1000}},
          {"100000000", "-", Valores{0, 1000, 0, 1000}},
          {"211000001", "P", Valores{0, 0, 1000, -1000}},
          {"112000001", "-", std::nullopt}},
         nullptr},
        {"January opens with 1 January; a null and a blank indicator add up under -",
         1,
         true,
         0,
         {{"111000001", "F", Valores{1000, 0, 250, 750}},
          {"112000001", "-", Valores{0, 250, 0, 250}},
          {"100000000", "-", Valores{1000, 250, 250, 1000}},
          {"110000000", "-", Valores{1000, 250, 250, 1000}},
          {"211000001", "P", Valores{-1000, 0, 0, -1000}},
          {"200000000", "-", Valores{-1000, 0, 0, -1000}}},
         nullptr},
        {"February: other entities' postings stay out",
         2,
         true,
         0,
         {{"111000001", "F", Valores{750, 30, 0, 780}},
          {"112000001", "-", Valores{250, 0, 0, 250}},
          {"100000000", "-", Valores{1000, 30, 0, 1030}},
          {"211000001", "P", Valores{-1000, 0, 30, -1030}}},
         nullptr},
        {"March: an explicit indicator gets its own row",
         3,
         true,
         0,
         {{"111000001", "P", Valores{0, 5, 0, 5}},
          {"111000001", "F", Valores{780, 0, 0, 780}},
          {"100000000", "-", Valores{1030, 5, 0, 1035}}},
         nullptr},
        {"December ignores closing and final postings",
         12,
         true,
         0,
         {{"111000001", "F", Valores{780, 2, 0, 782}},
          {"111000001", "P", Valores{5, 0, 0, 5}},
          {"100000000", "-", Valores{1035, 2, 0, 1037}},
          {"211000001", "P", Valores{-1035, 0, 2, -1037}}},
         nullptr},
        {"13 with final postings: opening up to F, closings dated F",
         13,
         true,
         0,
         {{"111000001", "F", Valores{780, 0, 13, 767}},
          {"112000001", "-", Valores{250, 3, 0, 253}},
          {"211000001", "P", Valores{-1035, 10, 0, -1025}},
          {"100000000", "-", Valores{1035, 3, 13, 1025}}},
         nullptr},
        {"14 with final postings: opening takes the closings, moves the final postings",
         14,
         true,
         0,
         {{"111000001", "F", Valores{767, 0, 0, 767}},
          {"112000001", "-", Valores{253, 0, 1, 252}},
          {"211000001", "P", Valores{-1025, 1, 0, -1024}},
          {"100000000", "-", Valores{1025, 0, 1, 1024}}},
         nullptr},
        {"15 answered Yes takes closing and final postings up to F",
         15,
         true,
         mrYes,
         {{"111000001", "F", Valores{1000, 30, 263, 767}},
          {"112000001", "-", Valores{0, 253, 1, 252}},
          {"211000001", "P", Valores{-1000, 11, 35, -1024}},
          {"100000000", "-", Valores{1000, 288, 264, 1024}}},
         "34"},
        {"15 answered No stops at IE 32",
         15,
         true,
         mrNo,
         {{"111000001", "F", Valores{1000, 30, 260, 770}},
          {"112000001", "-", Valores{0, 250, 0, 250}},
          {"211000001", "P", Valores{-1000, 10, 35, -1025}},
          {"100000000", "-", Valores{1000, 285, 260, 1025}}},
         "32"},
        {"13 without final postings closes on 31 December",
         13,
         false,
         0,
         {{"111000001", "F", Valores{782, 0, 0, 782}},
          {"100000000", "-", Valores{1037, 0, 0, 1037}},
          {"211000001", "P", Valores{-1037, 0, 0, -1037}}},
         nullptr},
        {"14 without final postings closes on 31 December",
         14,
         false,
         0,
         {{"111000001", "F", Valores{769, 0, 0, 769}},
          {"112000001", "-", Valores{253, 0, 0, 253}},
          {"211000001", "P", Valores{-1027, 0, 0, -1027}},
          {"100000000", "-", Valores{1027, 0, 0, 1027}}},
         nullptr},
        {"15 without final postings runs to 31 December",
         15,
         false,
         mrYes,
         {{"111000001", "F", Valores{1000, 32, 263, 769}},
          {"211000001", "P", Valores{-1000, 10, 37, -1027}},
          {"100000000", "-", Valores{1000, 290, 263, 1027}}},
         "34"},
    };
    // With final postings, 13 opens at 780 and credits the closings 10 + 3 = 13 (767). 14 opens at
    // 767 and moves only the IE 34 posting of 1 (112000001 goes from 253 to 252). Period 15
    // answered Yes runs from 1 January through IE 34, with credits 250 + 10 + 3 = 263. Answered
    // No, it stops at IE 32, giving credits of 260 and a final balance of 770.
    bool finalizacao = true;
    for (const CasoPeriodo& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Switches once to the data without final postings. There, 13 opens at 782 with no
        // movement, 14 opens at 782 - 13 = 769, and 15 adds the 2 of the 31st to its debits (30 +
        // 2 = 32).
        if (finalizacao && !caso.finalizacao) {
            semFinalizacao();
            finalizacao = false;
        }
        // Guards the order, since a case with final postings placed after the deletion would run
        // on the wrong data.
        ASSERT_EQ(caso.finalizacao, finalizacao) << "cases with final postings come first";
        mensageiro.limpa();
        // The queued answer goes to the period 15 question, and that question must be the only
        // message.
        if (caso.resposta15)
            mensageiro.responde(caso.resposta15);
        EXPECT_TRUE(bal->CALCULA_BALANCETE(caso.mes, tbEntidade, "1"));
        EXPECT_EQ(mensageiro.textos(),
                  caso.resposta15 ? QStringList{"Considerar os lançamentos de encerramento no relatório ?"}
                                  : QStringList{});
        for (const Esperado& l : caso.linhas) {
            SCOPED_TRACE(std::string(l.balco) + " " + l.isf);
            const auto v = linha(caso.mes, 1, l.balco, l.isf);
            ASSERT_EQ(v.has_value(), l.valores.has_value());
            if (v) {
                EXPECT_EQ(*v, *l.valores);
            }
        }
        if (caso.mes15) {
            EXPECT_EQ(texto("SELECT VALOR FROM CONPLA_TCE_MES_CONFIG WHERE UG = 1 AND MES = 15 AND "
                            "PARAMETRO = 'MES15'"),
                      caso.mes15);
        }
        // Only entity 1's rows, never for an account without its chart row or with an empty indicator.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE UG <> 1 OR ISF IS NULL OR TRIM(ISF) = ''"),
                  0);
    }
    // Three runs of period 15 leave a single config row, so each answer overwrites UG 1's value.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CONPLA_TCE_MES_CONFIG"), 1)
        << "one row per UG, period and parameter";
}

TEST_F(TDmBalanceteZELTRATest, RecalculationReplacesTheMonthAndKeepsTheOthers) {
    // February is recalculated after its 30 is doubled. Month 2 is replaced (750 + 60 = 810) while
    // January's row count is unchanged.
    ASSERT_TRUE(bal->CALCULA_BALANCETE(1, tbEntidade, "1"));
    ASSERT_TRUE(bal->CALCULA_BALANCETE(2, tbEntidade, "1"));
    const int janeiro = conta("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE MES = 1");
    dm->Conexao.executa(
        "UPDATE CONDIA_TCE SET DEBIT = DEBIT * 2, CREDI = CREDI * 2 WHERE DATAE = '2024-02-01'");
    ASSERT_TRUE(bal->CALCULA_BALANCETE(2, tbEntidade, "1"));
    EXPECT_EQ(linha(2, 1, "111000001", "F"), (Valores{750, 60, 0, 810}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE MES = 1"), janeiro);
    // Every row stored for month 2 has a positive key and DB = -1.
    EXPECT_EQ(
        conta("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE MES = 2 AND PK_CONPLA_TCE_MES > 0 AND DB = -1"),
        conta("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE MES = 2"));
}

// A database whose entity and date index of the journal is missing or inactive calculates on the
// optimiser's plan, with the same result.
TEST_F(TDmBalanceteZELTRATest, CalculatesWithoutAnActiveJournalsEntityDateIndex) {
    ASSERT_TRUE(bal->CALCULA_BALANCETE(2, tbEntidade, "1"));
    const auto comIndice = linha(2, 1, "111000001", "F");
    ASSERT_TRUE(comIndice);
    // The ordered plan through the index is non-empty while the index is active. It is empty after
    // the index is made inactive and after it is dropped, and the February row must come out the
    // same each time.
    EXPECT_FALSE(dm->Conexao.planoOrdenado("B", "IX_CONDIA_TCE_UG_DATAE").isEmpty());
    for (const char* mudanca :
         {"ALTER INDEX IX_CONDIA_TCE_UG_DATAE INACTIVE", "DROP INDEX IX_CONDIA_TCE_UG_DATAE"}) {
        SCOPED_TRACE(mudanca);
        dm->Conexao.executa(mudanca);
        EXPECT_TRUE(dm->Conexao.planoOrdenado("B", "IX_CONDIA_TCE_UG_DATAE").isEmpty());
        ASSERT_TRUE(bal->CALCULA_BALANCETE(2, tbEntidade, "1"));
        EXPECT_EQ(linha(2, 1, "111000001", "F"), comIndice);
    }
}

// Every stop comes before the stored month is touched.
TEST_F(TDmBalanceteZELTRATest, StopsLeaveTheStoredMonth) {
    // Periods 13 and 15 are stored with final postings first; after a completed run parada is
    // empty.
    ASSERT_TRUE(bal->CALCULA_BALANCETE(13, tbEntidade, "1"));
    ASSERT_TRUE(bal->CALCULA_BALANCETE(15, tbEntidade, "1"));
    EXPECT_EQ(bal->parada(), QString());
    const int guardados = conta("SELECT COUNT(*) FROM CONPLA_TCE_MES");
    ASSERT_GT(guardados, 0);

    struct Caso {
        const char* nome;
        const char* preparo;
        int mes;
        const char* mensagem;
    };
    // The cases run in order after semFinalizacao and their changes stay. The credit of 9 on
    // 821140001 remains for the later cases, and the last case empties N1 of that account.
    const Caso casos[] = {
        {"closing guard of 13",
         "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI) VALUES "
         "(-1, 1, '2024-05-05', 4, '821140001', 0, 9)",
         13,
         "Não foi encontrado nenhum lançamento de encerramento! Portanto não será possível calcular o "
         "balancete!"},
        {"closing guard of 14", nullptr, 14,
         "Não foi encontrado nenhum lançamento de finalização! Portanto não será possível calcular o "
         "balancete!"},
        {"closing guard of 15", nullptr, 15,
         "Não foi encontrado nenhum lançamento de finalização! Portanto não será possível calcular o "
         "balancete "
         "acumulado! Finalize o diário na data que deseja tirar o relatório acumulado até a data informada!"},
        {"chart without levels", "UPDATE CONPLA_TCE SET N1 = NULL WHERE BALCO = '821140001'", 1,
         "É necessário atualizar o plano de contas! Entre no módulo de prestação de contas Zeltra, no menu "
         "plano de "
         "contas, opção atualizar plano, e efetue a atualização! "},
    };
    semFinalizacao();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.preparo)
            dm->Conexao.executa(c.preparo);
        mensageiro.limpa();
        // A stop still returns true; only the single message and parada report it, and the stored
        // row count does not change.
        EXPECT_TRUE(bal->CALCULA_BALANCETE(c.mes, tbEntidade, "1"));
        EXPECT_EQ(mensageiro.textos(), QStringList{c.mensagem});
        EXPECT_EQ(bal->parada(), c.mensagem); // the caller learns that nothing was calculated
        EXPECT_EQ(conta("SELECT COUNT(*) FROM CONPLA_TCE_MES"), guardados);
    }
    // Month 13 keeps the values of its earlier run with final postings.
    EXPECT_EQ(linha(13, 1, "111000001", "F"), (Valores{780, 0, 13, 767}));
}

// A statement that fails mid-way rolls the delete back with it.
TEST_F(TDmBalanceteZELTRATest, AFailedInsertKeepsTheStoredMonth) {
    ASSERT_TRUE(bal->CALCULA_BALANCETE(2, tbEntidade, "1"));
    dm->Conexao.executa("CREATE EXCEPTION E_FALHA_TESTE 'falha de teste'");
    // The trigger fails every insert of a 211000001 row, so the recalculation of February errors
    // out after the month's delete.
    dm->Conexao.executa(
        "CREATE TRIGGER FALHA_TESTE FOR CONPLA_TCE_MES BEFORE INSERT AS BEGIN IF (NEW.BALCO = "
        "'211000001') THEN EXCEPTION E_FALHA_TESTE; END");
    dm->Conexao.executa(
        "UPDATE CONDIA_TCE SET DEBIT = DEBIT * 2, CREDI = CREDI * 2 WHERE DATAE = '2024-02-01'");
    // The error reaches the caller as TErroBanco and no transaction stays open. February keeps 780
    // and -1030, not the doubled values.
    EXPECT_THROW(abreFormBalancete(*dm, 2, tbEntidade, "1"), TErroBanco);
    EXPECT_FALSE(dm->Conexao.emTransacao());
    EXPECT_EQ(linha(2, 1, "111000001", "F"), (Valores{750, 30, 0, 780}));
    EXPECT_EQ(linha(2, 1, "211000001", "P"), (Valores{-1000, 0, 30, -1030}));
    // The module survives the error and the next call uses it again.
    ASSERT_TRUE(DmBalanceteZELTRA);
    // After the failure the global module is still set, with Tag 88. Once the trigger is dropped,
    // a successful call clears it and stores the doubled 810.
    TDmBalanceteZELTRA* sobrevivente = DmBalanceteZELTRA.get();
    EXPECT_EQ(sobrevivente->Tag, 88);
    dm->Conexao.executa("DROP TRIGGER FALHA_TESTE");
    abreFormBalancete(*dm, 2, tbEntidade, "1");
    EXPECT_FALSE(DmBalanceteZELTRA);
    EXPECT_EQ(linha(2, 1, "111000001", "F"), (Valores{750, 60, 0, 810}));
}

TEST_F(TDmBalanceteZELTRATest, ACallersTransactionCoversTheCalculation) {
    {
        // Inside the caller's transaction the calculation does not commit on its own, so the
        // rollback leaves CONPLA_TCE_MES empty.
        auto t = dm->Conexao.iniciaTransacao();
        ASSERT_TRUE(bal->CALCULA_BALANCETE(1, tbEntidade, "1"));
        EXPECT_TRUE(dm->Conexao.emTransacao());
        t->rollback();
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CONPLA_TCE_MES"), 0);
}

TEST_F(TDmBalanceteZELTRATest, EveryEntityAndConsolidatedScopes) {
    // A consolidated row and an other period's rows that the per-entity run must keep.
    dm->Conexao.executa(
        "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, PK_CONPLA_TCE_MES, DB) VALUES "
        "(2, 0, '999', 1, -1, -1)");
    // The per-entity run with no entity stores entities 1, 2 and 3 and keeps the hand-made UG 0
    // row. Entity 2 opens February with the 7 of 10 January, and entity 3 moves the 4 of 10
    // February.
    ASSERT_TRUE(bal->CALCULA_BALANCETE(2, tbPorEntidade, ""));
    EXPECT_EQ(linha(2, 1, "111000001", "F"), (Valores{750, 30, 0, 780}));
    EXPECT_EQ(linha(2, 2, "111000001", "F"), (Valores{7, 0, 0, 7}));
    EXPECT_EQ(linha(2, 3, "111000001", "F"), (Valores{0, 4, 0, 4}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE MES = 2 AND UG = 0"), 1);

    // Entities 1 to 3 have rows now; a new entity has none and the user declines.
    dm->Conexao.executa(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODZELTRA) VALUES (4, 'AUTARQUIA NOVA', 104)");
    dm->Conexao.executa(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODZELTRA, DATA_EXT) VALUES (5, 'EXTINTA', 105, "
        "'2024-01-15')");
    // Entity 4 has no per-entity rows and is listed; entity 5, with DATA_EXT set, is not.
    // Answering No returns false and keeps the old UG 0 row.
    mensageiro.responde(mrNo);
    EXPECT_FALSE(bal->CALCULA_BALANCETE(2, tbConsolidado, ""));
    EXPECT_EQ(
        mensageiro.textos(),
        QStringList{"As seguintes entidades não tiveram seus balancetes do mês 2 calculados individualmente "
                    "para poder apurar o balancete consolidado corretamente!\r4-AUTARQUIA NOVA\r Deseja "
                    "continuar mesmo assim?"});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE MES = 2 AND UG = 0"), 1);

    mensageiro.limpa();
    // With no queued answer the question counts as Yes. UG 0 sums the entities: 750 + 7 + 0 = 757
    // opening, 30 + 0 + 4 = 34 debit, 791 final, and the '999' row is replaced.
    ASSERT_TRUE(bal->CALCULA_BALANCETE(2, tbConsolidado, "")); // Yes is the default
    EXPECT_EQ(linha(2, 0, "111000001", "F"), (Valores{757, 34, 0, 791}));
    EXPECT_EQ(linha(2, 0, "100000000", "-"), (Valores{1007, 34, 0, 1041}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE MES = 2 AND UG = 0 AND BALCO = '999'"), 0);
    EXPECT_EQ(linha(2, 2, "111000001", "F"), (Valores{7, 0, 0, 7}));
}

TEST_F(TDmBalanceteZELTRATest, SameCourtCodeStoresEveryEntityOfTheCodeUnderTheClient) {
    // In 'G' mode, entity 3 shares court code 101 with the client. Calculating it stores the rows
    // under UG 1 (debit 30 + 4 = 34, final 784) and removes entity 3's own UG 3 rows.
    dm->Conexao.executa("UPDATE CADCLI SET ADP_TIPOBALANC = 'G'");
    ASSERT_TRUE(bal->CALCULA_BALANCETE(2, tbPorEntidade, ""));
    ASSERT_TRUE(linha(2, 3, "111000001", "F"));
    abreFormBalancete(*dm, 2, tbEntidade, "3");
    EXPECT_EQ(linha(2, 1, "111000001", "F"), (Valores{750, 34, 0, 784}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE MES = 2 AND UG = 3"), 0);
    EXPECT_EQ(linha(2, 2, "111000001", "F"), (Valores{7, 0, 0, 7})) << "another court code is not touched";
}

TEST_F(TDmBalanceteZELTRATest, SameCourtCodeMode) {
    struct Caso {
        const char* nome;
        const char* preparo;
        QString entidade;
        int combo;
        bool ligado;
        int codigo;
    };
    // Each preparo stays in the database, so every case runs on the changes of the cases before
    // it. The code is compared only for combo 0 outside the other-state case.
    const Caso casos[] = {
        {"package by court code, the client", "UPDATE CADCLI SET ADP_TIPOBALANC = 'G'", "1", 0, true, 101},
        {"an entity sharing the client's code", nullptr, "3", 0, true, 101},
        {"an entity with its own code", nullptr, "2", 0, false, 102},
        {"a joint package", nullptr, "1", 1, false, 101},
        {"the client alone with its code", "UPDATE TABEMPRESA SET CODZELTRA = 103 WHERE EMPRESA = 3", "1", 0,
         false, 101},
        // Without a court code there is nothing to share: the entity is calculated alone.
        {"the client without a court code", "UPDATE TABEMPRESA SET CODZELTRA = NULL WHERE EMPRESA = 1", "1",
         0, false, 0},
        {"another state", "UPDATE CADCLI SET EST = 'MG'", "3", 0, false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.preparo)
            dm->Conexao.executa(c.preparo);
        bal->VERIFICA_MESMO_CODIGO_ZELTRA(c.entidade, c.combo);
        EXPECT_EQ(bal->CALCULA_MESMO_CODZELTRA, c.ligado);
        if (c.combo == 0 && QString(c.nome) != "another state") {
            EXPECT_EQ(bal->CodZeltra(), c.codigo);
        }
    }
}

TEST_F(TDmBalanceteZELTRATest, ConfigTableIsCreatedOnFirstUse) {
    // The config table is absent until the first period 15 run. The later No for every entity
    // overwrites UG 1's earlier 34 with 32.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CONPLA_TCE_MES_CONFIG'"),
              0);
    mensageiro.responde(mrYes);
    ASSERT_TRUE(bal->CALCULA_BALANCETE(15, tbEntidade, "1"));
    mensageiro.responde(mrNo);
    ASSERT_TRUE(bal->CALCULA_BALANCETE(15, tbPorEntidade, ""));
    EXPECT_EQ(texto("SELECT LIST(UG || '=' || VALOR, ',') FROM (SELECT UG, VALOR FROM CONPLA_TCE_MES_CONFIG "
                    "WHERE MES = 15 AND PARAMETRO = 'MES15' ORDER BY UG)"),
              "1=32,2=32,3=32");
}

TEST_F(TDmBalanceteZELTRATest, RefusesAnUnknownPeriodOrEntity) {
    // An out-of-range period, an entity that is not a plain number and an unknown scope type each
    // throw ErroConversao.
    EXPECT_THROW(bal->CALCULA_BALANCETE(16, tbEntidade, "1"), ErroConversao);
    EXPECT_THROW(bal->CALCULA_BALANCETE(1, tbEntidade, "1 OR 1=1"), ErroConversao);
    EXPECT_THROW(bal->CALCULA_BALANCETE(1, 3, "1"), ErroConversao);
}

TEST_F(TDmBalanceteZELTRATest, ConditionBuilder) {
    // Entity 2 with accounts "1;2" and "Patrimonial" joins three conditions with AND. All-empty
    // arguments give "". tipo 2 adds UG=0, "C" selects accounts starting with 7 or 8, and the
    // unknown "x" gives "".
    EXPECT_EQ(
        bal->retorna_filtro(0, false, "", "2", "1;2", "Patrimonial", ""),
        " (UG=2) AND ( (Upper(BALCO) like '1%') OR  (Upper(BALCO) like '2%')) AND (BALCO LIKE '1%' OR BALCO "
        "LIKE '2%')");
    EXPECT_EQ(bal->retorna_filtro(0, false, "", "", "", "", ""), "");
    EXPECT_EQ(bal->retorna_filtro(2, false, "", "", "", "C", "F"),
              " (UG=0) AND (BALCO LIKE '7%' OR BALCO LIKE '8%') AND ( (Upper(ISF) like 'F%'))");
    EXPECT_EQ(bal->retorna_filtro(0, false, "", "", "", "x", ""), "");
    // A group's entities with the total rows; a group without entities filters nothing.
    executa("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (5, 'ADMINISTRAÇÃO DIRETA')");
    executa("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (6, 'VAZIO')");
    executa("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (5, 1)");
    executa("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (5, 2)");
    // Group 5 lists its entities together with UG=0 under either flag. Empty group 6 gives no
    // filter, except tipo 2 without mostraEntidades, which keeps UG=0.
    const struct {
        int tipo;
        bool mostraEntidades;
        const char* grupo;
        const char* filtro;
    } grupos[] = {
        {1, false, "5", " ((UG=1 OR UG=2) or UG=0)"},
        {2, true, "5", " ((UG=1 OR UG=2) or UG=0)"},
        {1, false, "6", ""},
        {2, true, "6", ""},
        {2, false, "6", " (UG=0)"},
    };
    for (const auto& g : grupos)
        EXPECT_EQ(bal->retorna_filtro(g.tipo, g.mostraEntidades, g.grupo, "", "", "", ""), g.filtro)
            << g.tipo << " " << g.grupo;
}

TEST_F(TDmBalanceteZELTRATest, EarmarkDetail) {
    // With the fixture's exercise year, "260" turns 7001 into 701 and 7005 into 005, while "261"
    // gives 001. A short value is kept as it is, false pads to four digits, and an empty first
    // argument gives "". After the change to 2020 the 7001 case gives "".
    EXPECT_EQ(RetornaDetalheVinculo("260", "7001", true), "701");
    EXPECT_EQ(RetornaDetalheVinculo("260", "7002", true), "702");
    EXPECT_EQ(RetornaDetalheVinculo("260", "7005", true), "005");
    EXPECT_EQ(RetornaDetalheVinculo("261", "7001", true), "001");
    EXPECT_EQ(RetornaDetalheVinculo("260", "12", true), "12");
    EXPECT_EQ(RetornaDetalheVinculo("110", "1234", false), "1234");
    EXPECT_EQ(RetornaDetalheVinculo("110", "7", false), "0007");
    EXPECT_EQ(RetornaDetalheVinculo("", "7", false), "");
    dm->Conexao.executa("UPDATE CADCLI SET MEXER = 2020");
    // The client row is reloaded so the changed MEXER is read.
    dm->CADCLI->recarrega();
    EXPECT_EQ(RetornaDetalheVinculo("260", "7001", true), "");
}

TEST(BalanceteRotinasTest, AnnexTitlesAndComputedFields) {
    // RetornaAnexoTC depends on year and kind, and kind 2 gives "". SaldoDebitoCredito puts a
    // positive balance in d and a negative or zero one in c, keeping its sign. CampoCC joins
    // parenthesised digits and drops what follows the closing parenthesis.
    EXPECT_EQ(RetornaAnexoTC(2025, 0), "ANEXO TC-190");
    EXPECT_EQ(RetornaAnexoTC(2010, 0), "ANEXO TC-47");
    EXPECT_EQ(RetornaAnexoTC(2021, 1), "Resolução TC Nº 147, de 1º de dezembro de 2021");
    EXPECT_EQ(RetornaAnexoTC(2021, 2), "");
    EXPECT_EQ(SaldoDebitoCredito(TValor::deCentavos(-15025)).d, TValor());
    EXPECT_EQ(SaldoDebitoCredito(TValor::deCentavos(-15025)).c, TValor::deCentavos(-15025));
    EXPECT_EQ(SaldoDebitoCredito(TValor()).c, TValor());
    EXPECT_EQ(SaldoDebitoCredito(TValor::deCentavos(1050)).d, TValor::deCentavos(1050));
    EXPECT_EQ(CampoCC("(3)"), "(3)");
    EXPECT_EQ(CampoCC("(1)(5)"), "(15)");
    EXPECT_EQ(CampoCC("(14) FONTE 1.001"), "(14)") << "never cut before its closing parenthesis";
    EXPECT_EQ(CampoCC(""), "");
    EXPECT_EQ(TDmBalanceteZELTRA::MensagemErroDataSet("x"),
              "Atenção: O seguinte erro ocorreu: \r\rx\r\rOperação "
              "Cancelada !!!");
}

} // namespace

namespace {

// The demo municipality's months 1, 13 and 14 compute without a stop, and their analytic rows net to zero.
TEST(BalanceteDemoTest, MonthsOfTheDemoNetToZero) {
    BancoTeste banco{"DEMO.FDB"};
    MensageiroTeste mensageiro;
    TParametrosTDM p = ParametrosTeste(banco, banco);
    TDM dm(p);
    // The free routines read the global DM, which is cleared at the end. Every entity of months 1,
    // 13 and 14 must compute without a message.
    DM = &dm;
    for (int mes : {1, 13, 14}) {
        SCOPED_TRACE(mes);
        for (const char* entidade : {"1", "2", "3"})
            abreFormBalancete(dm, mes, tbEntidade, entidade);
        EXPECT_EQ(mensageiro.textos(), QStringList{});
        TConsulta q(dm.Conexao,
                    "SELECT COUNT(*), SUM(M.SALDO_INICIAL), SUM(M.DEBIT - M.CREDI), SUM(M.SALDO_FINAL) "
                    "FROM CONPLA_TCE_MES M JOIN CONPLA_TCE C ON C.BALCO = M.BALCO WHERE M.MES = :MES AND "
                    "C.TIPO = 'A'");
        q.setParam("MES", mes);
        q.abre();
        // The analytic rows net to zero in opening balance, movement and final balance.
        EXPECT_GT(q.valor(0).toInt(), 0);
        EXPECT_EQ(q.valor(1).toDouble(), 0.0);
        EXPECT_EQ(q.valor(2).toDouble(), 0.0);
        EXPECT_EQ(q.valor(3).toDouble(), 0.0);
        q.fecha();
        // For 13 and 14 the movements of the four synthetic accounts of entity 1 must equal the
        // given totals.
        if (mes >= 13) {
            TConsulta m(dm.Conexao,
                        "SELECT SUM(DEBIT + CREDI) FROM CONPLA_TCE_MES WHERE MES = :MES AND UG = 1 AND "
                        "BALCO IN ('500000000', '600000000', '700000000', '800000000')");
            m.setParam("MES", mes);
            m.abre();
            EXPECT_EQ(m.valor(0).toDouble(), mes == 13 ? 400000.0 : 200000.0)
                << "the closing or final postings are the movements";
        }
    }
    DM = nullptr;
}

} // namespace
