/*
 * Exercises the annual data module's totals, the 13-A annex builder and its two pure helpers, plus
 * the module's lookups and statement runner. Database cases go through TdmAuxiliarDiario, which
 * adds entity 9 and writes journal lines for it with lanca. Each lanca upserts the line's plan
 * account first, so account marks and postings stay in step. Table-driven cases clear or reuse
 * that journal and read results back through modulo->Saldo, Saldos or TAnexo13A, comparing each
 * TValor's formatted texto(). The key and adjustment helpers are tested on hand-built rows and
 * totals, with no database.
 */
#include "annual/TAnexo13A.h"
#include "tests/annual/FixtureAnual.h"
#include <set>

// Entity 9 of the demo, with a journal of its own, so every total sees only the lines a case writes.
class TdmAuxiliarDiario : public FixtureAnual {
protected:
    // The shared setup runs first so the connection and demo data exist; entity 9 then gets code
    // 909, which the grouped-filter test reuses for a second entity.
    void SetUp() override {
        FixtureAnual::SetUp();
        executa("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODZELTRA) VALUES (9, 'ENTIDADE DE TESTE', 909)");
    }
    // Upserts the plan account by BALCO, so repeated calls for one account never collide. An empty
    // mark is stored as NULL, and the last call's mark is the one that stays for that account.
    void conta(const QString& balco, const QString& marca = {}) {
        executa(
            "UPDATE OR INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN) VALUES (:B, 'A', :M) "
            "MATCHING (BALCO)",
            {{"B", balco}, {"M", marca.isEmpty() ? QVariant() : QVariant(marca)}});
    }
    // Writes one journal line for entity 9 with a debit and an optional credit. The account is
    // always upserted first so the totals can join the line to the plan.
    void lanca(const QString& balco, int ie, const QDate& data, double debito, double credito = 0,
               const QString& marca = {}) {
        conta(balco, marca);
        executa("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI) "
                "VALUES (-1, 9, :D, :IE, :B, :DB, :CR)",
                {{"D", data}, {"IE", ie}, {"B", balco}, {"DB", debito}, {"CR", credito}});
    }
};

namespace {
using C = TConsultaAnual;
// The twelve totals that every case of the first test checks, so a line reaching an extra total
// fails just as one missing from its total does.
const std::vector<C> kTodas = {C::SaldoAnteriorContas,
                               C::ReceitaOrcamentaria,
                               C::RestosPagarReceita,
                               C::DespesaOrcamentaria,
                               C::RestosPagarDespesa,
                               C::SaldoExercicioSeguinte,
                               C::AtivoFinanceiro,
                               C::AtivoPermanente,
                               C::PassivoFinanceiro,
                               C::PassivoPermanente,
                               C::VariacoesAumentativasAtivas,
                               C::VariacoesAumentativasPassiva};
} // namespace

// Each case posts a single debit of 100 and expects exactly its listed totals to be non-zero.
// Going by the case names, posting kind 34 is the final closing, 33 the partial one, and 1 versus
// 2 January decides which carried-over row a line reaches.
TEST_F(TdmAuxiliarDiario, PostingKindAndFirstOfJanuaryReachOnlyTheirTotals) {
    struct Caso {
        const char* nome;
        const char* balco;
        const char* marca;
        int ie;
        QDate data;
        std::set<C> contam;
    };
    // 31 December carries the closings; the first two days of January separate the carried-over
    // rows that take 1 January from those that start on the 2nd.
    const QDate fim(2024, 12, 31), primeiro(2024, 1, 1), segundo(2024, 1, 2);
    const std::vector<Caso> casos = {
        {"final closing counts in a financial asset",
         "111110101",
         "F",
         34,
         fim,
         {C::SaldoExercicioSeguinte, C::AtivoFinanceiro}},
        {"final closing counts in a permanent asset", "123110101", "P", 34, fim, {C::AtivoPermanente}},
        {"final closing counts in a financial liability", "218920101", "F", 34, fim, {C::PassivoFinanceiro}},
        {"final closing counts in a permanent liability", "222110101", "P", 34, fim, {C::PassivoPermanente}},
        {"final closing is left out of the revenue", "621200101", "", 34, fim, {}},
        {"partial closing counts in the revenue", "621200101", "", 33, fim, {C::ReceitaOrcamentaria}},
        {"final closing is left out of the budget expense", "622130101", "", 34, fim, {}},
        {"final closing is left out of the variations", "411210101", "", 34, fim, {}},
        {"partial closing counts in the active variations",
         "411210101",
         "",
         33,
         fim,
         {C::VariacoesAumentativasAtivas}},
        {"1 January counts in the first carried-over revenue row",
         "531710101",
         "",
         5,
         primeiro,
         {C::RestosPagarReceita}},
        {"1 January is left out of the second carried-over revenue row",
         "451120101",
         "",
         5,
         primeiro,
         {C::VariacoesAumentativasAtivas}},
        {"2 January counts in the second carried-over revenue row",
         "451120101",
         "",
         5,
         segundo,
         {C::RestosPagarReceita, C::VariacoesAumentativasAtivas}},
        {"1 January counts in the second carried-over expense row",
         "896210201",
         "",
         5,
         primeiro,
         {C::RestosPagarDespesa}},
        {"1 January is left out of the first carried-over expense row",
         "351120101",
         "",
         5,
         primeiro,
         {C::VariacoesAumentativasPassiva}},
        {"2 January counts in the first carried-over expense row",
         "351120101",
         "",
         5,
         segundo,
         {C::RestosPagarDespesa, C::VariacoesAumentativasPassiva}},
        {"cash of 1 January is the previous balance",
         "111110101",
         "F",
         1,
         primeiro,
         {C::SaldoAnteriorContas, C::SaldoExercicioSeguinte, C::AtivoFinanceiro}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Emptying entity 9's journal before each case means a total can only see the one line the
        // case writes.
        executa("DELETE FROM CONDIA_TCE WHERE UG = 9");
        lanca(c.balco, c.ie, c.data, 100, 0, c.marca);
        // A total passes when its non-zero state matches its membership in contam. For example,
        // cash posted on 1 January must reach three totals and leave the other nine at zero.
        for (C consulta : kTodas)
            EXPECT_EQ(!modulo->Saldo(consulta, 2024, TFiltroAnual::Entidade(9)).zero(),
                      c.contam.count(consulta) > 0)
                << "total " << int(consulta);
    }
}

// With an empty journal, four totals return no row at all, the two carried-over totals return
// three zero rows each, and the rest return one zero row.
TEST_F(TdmAuxiliarDiario, WithoutLinesSomeTotalsReturnNoRowAndTheOthersAnEmptyValue) {
    const std::set<C> semLinha = {C::DespesaOrcamentaria, C::AtivoFinanceiro, C::AtivoPermanente,
                                  C::PassivoPermanente};
    for (C consulta : kTodas) {
        const auto saldos = modulo->Saldos(consulta, 2024, TFiltroAnual::Entidade(9));
        // Expected row count: 0 for semLinha, 3 for the carried-over revenue and expense totals, 1
        // for every other total.
        const size_t linhas = semLinha.count(consulta)                                                 ? 0
                              : consulta == C::RestosPagarReceita || consulta == C::RestosPagarDespesa ? 3
                                                                                                       : 1;
        EXPECT_EQ(saldos.size(), linhas) << "total " << int(consulta);
        for (TValor v : saldos)
            EXPECT_TRUE(v.zero());
    }
    // The budget map keeps its four codes even when nothing is posted, each with a zero value.
    const auto orc = modulo->receita_despesa(2024, TFiltroAnual::Entidade(9));
    EXPECT_EQ(orc.size(), 4u);
    for (const auto& [cod, v] : orc)
        EXPECT_TRUE(v.zero()) << cod;
}

// Entities 8 and 9 share code 909. The entity filter sees only entity 9's credit of 70, while the
// code filter adds entity 8's 30 for 100.00. Credits read as positive in the active variations.
TEST_F(TdmAuxiliarDiario, AGroupedFilterAddsTheEntitiesOfTheCode) {
    executa("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODZELTRA) VALUES (8, 'OUTRA', 909)");
    lanca("411210101", 5, QDate(2024, 3, 1), 0, 70);
    // Written directly because lanca always posts for entity 9.
    executa("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI) "
            "VALUES (-1, 8, '2024-03-01', 5, '411210101', 0, 30)");
    EXPECT_EQ(modulo->Saldo(C::VariacoesAumentativasAtivas, 2024, TFiltroAnual::Entidade(9)).texto(),
              "70.00");
    EXPECT_EQ(modulo->Saldo(C::VariacoesAumentativasAtivas, 2024, TFiltroAnual::Codigo(909)).texto(),
              "100.00");
}

// A database without the entity and date index of the journal reads it on the optimiser's plan.
TEST_F(TdmAuxiliarDiario, TotalsWithoutTheJournalsEntityDateIndex) {
    lanca("411210101", 5, QDate(2024, 3, 1), 0, 70);
    // With the index gone, the same credit of 70 must still read 70.00.
    executa("DROP INDEX IX_CONDIA_TCE_UG_DATAE");
    EXPECT_EQ(modulo->Saldo(C::VariacoesAumentativasAtivas, 2024, TFiltroAnual::Entidade(9)).texto(),
              "70.00");
}

// One set of postings dated 2014 is read as three different years, so only the year argument
// decides whether group 114, and its excluded subgroup, appear.
TEST_F(TdmAuxiliarDiario, AnnexGroupsAndThe114RuleByYear) {
    const QDate d(2014, 6, 1);
    lanca("114110901", 5, d, 1, 0, "F"); // one of the six subgroups left out up to 2014
    lanca("114120101", 5, d, 10, 0, "F");
    lanca("114130101", 5, d, 100, 0, "P");
    lanca("218810101", 5, d, 1000, 0, "F"); // never in the annex
    // 218110101 is posted twice, but the upsert keeps one plan row. Only this kind-5 credit of 50
    // counts toward the 218 group.
    lanca("218110101", 5, d, 0, 50, "F");
    lanca("231110101", 5, d, 0, 7, "P");
    lanca("237110101", 5, d, 0, 3, "P");
    lanca("111110101", 5, d, 500, 0, "F"); // not an annex account
    lanca("218110101", 1, d, 999, 0, "F"); // opening balances are left out
    struct Caso {
        const char* nome;
        int ano;
        QStringList grupos;
        QString despesa114;
    };
    // For 2014, group 114's expense is 10 + 100 = 110, without the excluded subgroup's 1. For 2015
    // only the P-marked 100 stays, and 2019 has no 114 row. Group 230000000 joins the 231 and 237
    // credits, 7 + 3 = 10.
    const std::vector<Caso> casos = {
        {"2014 keeps 114 but the six subgroups", 2014, {"114000000", "218000000", "230000000"}, "110.00"},
        {"2015 keeps the non-financial 114", 2015, {"114000000", "218000000", "230000000"}, "100.00"},
        {"2019 leaves 114 out", 2019, {"218000000", "230000000"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TAnexo13A anexo(dm->Conexao, c.ano, TFiltroAnual::Entidade(9));
        QStringList grupos;
        for (const TLinhaAnexo13A& l : anexo.linhas()) {
            grupos << l.n3;
            if (l.n3 == "114000000") {
                EXPECT_EQ(l.despesa.texto(), c.despesa114);
            } else if (l.n3 == "230000000") {
                EXPECT_EQ(l.receita.texto(), "10.00");
            } else if (l.n3 == "218000000") {
                EXPECT_EQ(l.receita.texto(), "50.00");
            }
        }
        // The n3 keys are compared as an ordered list, so row order matters as well as membership.
        EXPECT_EQ(grupos, c.grupos);
    }
}

// A carried-over line's expense group is the third character of its category; the category of any
// other account's line does not split or move anything.
TEST_F(TdmAuxiliarDiario, AnnexTakesCarriedOverBalancesByTheirCategorysGroup) {
    const QDate d(2024, 6, 1);
    // Like lanca, but sets CDCATEC and always credits, with posting kind 5 on 1 June.
    const auto lancaCategoria = [&](const QString& balco, double credito, const QString& categoria) {
        conta(balco);
        executa("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI, CDCATEC) "
                "VALUES (-1, 9, :D, 5, :B, 0, :CR, :CAT)",
                {{"D", d}, {"B", balco}, {"CR", credito}, {"CAT", categoria}});
    };
    lancaCategoria("211110101", 300, "3.1.90.11");
    lancaCategoria("211110101", 200, "3.2.90.21");
    lancaCategoria("212110101", 80, "3.1.90.11");
    lancaCategoria("531700000", 100, "3.1.90.11"); // group 1: out of 211
    lancaCategoria("531700000", 40, "3.2.90.21");  // group 2: out of 212
    lancaCategoria("531700000", 7, "");            // no group: out of neither
    const TAnexo13A anexo(dm->Conexao, 2024, TFiltroAnual::Entidade(9));
    QStringList linhas;
    for (const TLinhaAnexo13A& l : anexo.linhas())
        linhas << l.n3 + " " + l.receita.texto() + " " + l.despesa.texto();
    // 211 has 300 + 200 = 500 credit less group 1's 100, giving 400. 212 has 80 less group 2's 40,
    // giving 40. The line with an empty category touches neither. The 3.2 category on a 211 line
    // does not move its 200 into 212.
    EXPECT_EQ(linhas.join("; ").toStdString(), "211000000 400.00 0.00; 212000000 40.00 0.00");
}

// The three keys zero the account past one, two and three digits, with two exceptions: 237
// collapses its third key to 230000000, and classes 3 and 4 use their class key at every level.
TEST(Anexo13A, GroupKeys) {
    struct Caso {
        const char* balco;
        const char* n1;
        const char* n2;
        const char* n3;
    };
    for (const Caso& c : std::vector<Caso>{{"112110101", "100000000", "110000000", "112000000"},
                                           {"237110101", "200000000", "230000000", "230000000"},
                                           {"351120101", "300000000", "300000000", "300000000"},
                                           {"451120101", "400000000", "400000000", "400000000"}}) {
        const TChavesAnexo13A k = ChavesAnexo13A(c.balco);
        EXPECT_EQ(k.n1, c.n1) << c.balco;
        EXPECT_EQ(k.n2, c.n2) << c.balco;
        EXPECT_EQ(k.n3, c.n3) << c.balco;
    }
}

// AjustaAnexo13A works in place on rows chosen by their n3 key. It takes balances and totals off
// the debit or credit, then puts the positive difference of the two sides into despesa when debit
// is larger and into receita when credit is larger.
TEST(Anexo13A, Adjustments) {
    auto linha = [](const char* n3, double debit, double credi) {
        TLinhaAnexo13A l;
        l.n3 = n3;
        l.debit = TValor::deReal(debit);
        l.credi = TValor::deReal(credi);
        return l;
    };
    TAjustesAnexo13A comTotais;
    comTotais.c38 = TValor::deReal(30);
    comTotais.d39 = TValor::deReal(20);
    comTotais.d40 = TValor::deReal(5);
    // Final balances keyed by group and account. For 211, group 1's 896 balance of 4 comes off the
    // debit (50 to 46) and its 531 balance of 6 off the credit (40 to 34), leaving despesa 12. For
    // 213, groups 3 and 5 give 50 − 3 = 47 and 40 − 2 = 38.
    comTotais.saldoFinal = {{{"1", "896210200"}, TValor::deReal(4)},
                            {{"1", "531700000"}, TValor::deReal(6)},
                            {{"2", "896220300"}, TValor::deReal(1)},
                            {{"5", "532700000"}, TValor::deReal(2)},
                            {{"3", "896210200"}, TValor::deReal(3)}};
    // With only D40 set, class 4 loses 5 alone: 100 becomes 95.
    TAjustesAnexo13A soD40;
    soD40.d40 = TValor::deReal(5);
    struct Caso {
        const char* nome;
        TLinhaAnexo13A linha;
        const TAjustesAnexo13A* ajustes;
        const char* debit;
        const char* credi;
        const char* receita;
        const char* despesa;
        bool calculado;
    };
    const TAjustesAnexo13A nenhum;
    // Class 3 loses C38 from its debit (100 − 30 = 70, despesa 60). Class 4 loses D39 and D40 from
    // its credit (100 − 20 − 5 = 75, receita 75). A row outside these groups keeps both sides and
    // stays with calculado false.
    const std::vector<Caso> casos = {
        {"211 takes group 1's balances out", linha("211000000", 50, 40), &comTotais, "46.00", "34.00", "0.00",
         "12.00", true},
        {"212 takes group 2's balances out", linha("212000000", 50, 40), &comTotais, "49.00", "40.00", "0.00",
         "9.00", true},
        {"213 takes groups 3 to 6 out", linha("213000000", 50, 40), &comTotais, "47.00", "38.00", "0.00",
         "9.00", true},
        {"class 3 minus C38", linha("300000000", 100, 10), &comTotais, "70.00", "10.00", "0.00", "60.00",
         true},
        {"class 3 without C38 keeps its debit", linha("300000000", 100, 10), &nenhum, "100.00", "10.00",
         "0.00", "90.00", true},
        {"class 4 minus D39 and D40", linha("400000000", 0, 100), &comTotais, "0.00", "75.00", "75.00",
         "0.00", true},
        {"class 4 with D40 only", linha("400000000", 0, 100), &soD40, "0.00", "95.00", "95.00", "0.00", true},
        {"class 4 without totals keeps its credit", linha("400000000", 0, 100), &nenhum, "0.00", "100.00",
         "100.00", "0.00", true},
        {"equal sides give zero both ways", linha("211000000", 10, 10), &nenhum, "10.00", "10.00", "0.00",
         "0.00", true},
        {"another group is not adjusted", linha("112000000", 5, 1), &comTotais, "5.00", "1.00", "0.00",
         "0.00", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A one-row vector, since the helper takes the whole list and changes it in place.
        std::vector<TLinhaAnexo13A> linhas = {c.linha};
        AjustaAnexo13A(linhas, *c.ajustes);
        EXPECT_EQ(linhas[0].debit.texto(), c.debit);
        EXPECT_EQ(linhas[0].credi.texto(), c.credi);
        EXPECT_EQ(linhas[0].receita.texto(), c.receita);
        EXPECT_EQ(linhas[0].despesa.texto(), c.despesa);
        EXPECT_EQ(linhas[0].calculado, c.calculado);
    }
}

TEST_F(TdmAuxiliarDiario, EntityLookUpsAndFixedLists) {
    // RETORNA_ENTIDADE answers 0 for "0", for an empty code and for an entity without data; entity
    // 1 maps to 101.
    EXPECT_EQ(modulo->RETORNA_ENTIDADE("0"), 0);
    EXPECT_EQ(modulo->RETORNA_ENTIDADE(""), 0);
    EXPECT_EQ(modulo->RETORNA_ENTIDADE("9"), 0); // no budget, distribution, bank or plan data
    EXPECT_EQ(modulo->RETORNA_ENTIDADE("1"), 101);
    EXPECT_TRUE(TdmAuxiliar::VALIDA_BANCO(""));
    EXPECT_TRUE(TdmAuxiliar::VALIDA_BANCO("341"));
    EXPECT_FALSE(TdmAuxiliar::VALIDA_BANCO("999"));
    EXPECT_EQ(TdmAuxiliar::RETORNA_NOME_MES(3), "MARCO");
    // Month 13 is the closing period; 14 has no name and gives an empty string.
    EXPECT_EQ(TdmAuxiliar::RETORNA_NOME_MES(13), "ENCERRAMENTO");
    EXPECT_EQ(TdmAuxiliar::RETORNA_NOME_MES(14), "");
    EXPECT_EQ(modulo->CodigoDoConjunto(), 101);
}

// The screen's statement runner: a log line per statement, its parts the rows; an error fails the line,
// reaches the memo and is shown.
TEST_F(TdmAuxiliarDiario, StatementRunnerLogsItsLineAndItsError) {
    TCanalAnualGravador canal;
    canal.defineStatus("Dados de Balanço");
    EXPECT_TRUE(modulo->SQL(canal, "Entidades", "SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = 9"));
    // QrGeral holds the rows of the last successful statement.
    EXPECT_EQ(modulo->QrGeral.recordCount(), 1);
    EXPECT_FALSE(modulo->SQL(canal, "Quebrada", "SELECT NADA FROM TABELA_QUE_NAO_EXISTE"));
    ASSERT_EQ(canal.linhas.size(), 2u);
    EXPECT_EQ(canal.linhas[0].descricao, "Entidades");
    // A statement that succeeds leaves its line in progress, not marked finished.
    EXPECT_EQ(canal.linhas[0].estado, int(eslAndamento));
    EXPECT_EQ(canal.linhas[1].descricao, "Quebrada");
    EXPECT_EQ(canal.linhas[1].estado, int(eslFalhou));
    ASSERT_EQ(canal.erros.size(), 1);
    EXPECT_TRUE(canal.erros[0].startsWith("ERRO: ")) << canal.erros[0].toStdString();
    ASSERT_EQ(mensageiro.mostradas().size(), 1u);
    EXPECT_EQ(mensageiro.mostradas()[0].titulo, QString::fromUtf8("Atenção"));
    EXPECT_EQ(mensageiro.mostradas()[0].tipo, mtWarning);
}
