/*
 * Unit tests of TPCASP built through Cria over a FakeDataAccess, which records each statement as a
 * Chamada holding its SQL, target database and parameters. Each parameterised suite sets up client
 * and chart rows on the fake and constructs the object. It then checks both the answers and which
 * statements ran, how often, and with what parameters. Construction runs the flag query exactly
 * once, plus the CADCLI count, the client query and the CGC query depending on DB and state.
 * UtilizaPcasp reads EXERC_INICIAL at most once per object. The last two tests swap the fake for
 * TPCASPDataQORN on real connections, and skip when the test databases cannot be opened.
 */
#include "rules/TPCASP.h"
#include "core/Funcoes.h"
#include "core/TConexao.h"
#include "core/TErroBanco.h"
#include "rules/TPCASPDataQORN.h"
#include "tests/rules/FakeDataAccess.h"
#include "tests/support/BancoTeste.h"
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// ---- State mapping --------------------------------------------------------------------------------

struct CasoEstados {
    const char* nome;
    QString estado;
    QString exercicio;
    bool temLinha; // the state has a row in ESTADOS_PCASP
    // Values of the three flag columns of the state's row, used only when temLinha is set. The
    // next two lines hold the expected table states and the expected UtilizaPlanoPadrao.
    QString flagReceita, flagDespesa, flagPlano;
    QString ufReceita, ufDespesa, ufPlano;
    bool planoPadrao;
    friend void PrintTo(const CasoEstados& C, std::ostream* Saida) { *Saida << C.nome; }
};

class MapeamentoEstados : public ::testing::TestWithParam<CasoEstados> {};

TEST_P(MapeamentoEstados, ChoosesTheStatesOfTheTables) {
    const CasoEstados& C = GetParam();
    auto Dados = std::make_shared<FakeDataAccess>();
    Dados->cliente("S");
    if (C.temLinha)
        Dados->flags(C.flagReceita, C.flagDespesa, C.flagPlano);
    // Construction alone must run the flag query, exactly once, on the PCASP database, with the
    // state as the UF parameter.
    auto Obj = Cria(Dados, C.estado, C.exercicio);

    EXPECT_EQ(Obj->UF_RECEITA(), C.ufReceita);
    EXPECT_EQ(Obj->UF_DESPESA(), C.ufDespesa);
    EXPECT_EQ(Obj->UF_PLANO(), C.ufPlano);
    EXPECT_EQ(Obj->UtilizaPlanoPadrao(), C.planoPadrao);
    ASSERT_EQ(Dados->conta(SqlFlags), 1);
    for (const Chamada& Ch : Dados->chamadas)
        if (Ch.sql == SqlFlags) {
            EXPECT_EQ(Ch.banco, "PCASP");
            EXPECT_EQ(Ch.parametros.value("UF").toString(), C.estado);
        }
}

// A flag set to exactly 'S' sends its table to SP, and the plan flag alone decides
// UtilizaPlanoPadrao. SP with flags N is still SP but not the standard. MA from 2020 keeps its own
// states even with every flag 'S'. With flags N, MA 2019 and PB, RR and PI in 2013 take SP for
// every table, and PE 2013 takes it only for the chart. The 2014 cases keep their own states.
INSTANTIATE_TEST_SUITE_P(
    TPCASP, MapeamentoEstados,
    ::testing::Values(
        CasoEstados{"MA_2020_keeps_its_own_whatever_the_flags", "MA", "2020", true, "S", "S", "S", "MA", "MA",
                    "MA", false},
        CasoEstados{"MA_2021_without_row_keeps_its_own", "MA", "2021", false, "", "", "", "MA", "MA", "MA",
                    false},
        CasoEstados{"MA_2019_takes_the_standard", "MA", "2019", true, "N", "N", "N", "SP", "SP", "SP", true},
        CasoEstados{"PB_2013_takes_the_standard", "PB", "2013", true, "N", "N", "N", "SP", "SP", "SP", true},
        CasoEstados{"PB_2014_flags_N_keeps_its_own", "PB", "2014", true, "N", "N", "N", "PB", "PB", "PB",
                    false},
        CasoEstados{"RR_2013_takes_the_standard", "RR", "2013", true, "N", "N", "N", "SP", "SP", "SP", true},
        CasoEstados{"PI_2013_takes_the_standard", "PI", "2013", true, "N", "N", "N", "SP", "SP", "SP", true},
        CasoEstados{"PE_2013_flags_N_takes_only_the_standard_chart", "PE", "2013", true, "N", "N", "N", "PE",
                    "PE", "SP", true},
        CasoEstados{"PE_2014_flags_N_keeps_its_own", "PE", "2014", true, "N", "N", "N", "PE", "PE", "PE",
                    false},
        CasoEstados{"RJ_plan_flag_only", "RJ", "2020", true, "N", "N", "S", "RJ", "RJ", "SP", true},
        CasoEstados{"RJ_revenue_flag_only", "RJ", "2020", true, "S", "N", "N", "SP", "RJ", "RJ", false},
        CasoEstados{"all_flags_S_take_the_standard", "AC", "2018", true, "S", "S", "S", "SP", "SP", "SP",
                    true},
        CasoEstados{"flag_compared_exactly_lower_s_is_not_S", "GO", "2018", true, "s", "s", "s", "GO", "GO",
                    "GO", false},
        CasoEstados{"SP_flags_N_is_SP_but_not_the_standard", "SP", "2018", true, "N", "N", "N", "SP", "SP",
                    "SP", false},
        CasoEstados{"state_missing_from_ESTADOS_PCASP_keeps_its_own", "TO", "2018", false, "", "", "", "TO",
                    "TO", "TO", false},
        CasoEstados{"state_compared_case_sensitively", "ma", "2019", false, "", "", "", "ma", "ma", "ma",
                    false}),
    [](const ::testing::TestParamInfo<CasoEstados>& I) { return std::string(I.param.nome); });

// ---- UtilizaPcasp ---------------------------------------------------------------------------------

struct CasoUtilizaPcasp {
    const char* nome;
    QString estado;
    QString exercicio;
    // The client's PCASP flag, followed by whether the state has an EXERC_INICIAL row and the year
    // in it.
    QString pcaspCliente;
    bool temLinha;
    QString exercInicial;
    bool esperado;
    // Whether the EXERC_INICIAL query is expected to run, which is checked by count.
    bool consulta; // exerc_inicial is read
    friend void PrintTo(const CasoUtilizaPcasp& C, std::ostream* Saida) { *Saida << C.nome; }
};

class UtilizaPcasp : public ::testing::TestWithParam<CasoUtilizaPcasp> {};

TEST_P(UtilizaPcasp, Answers) {
    const CasoUtilizaPcasp& C = GetParam();
    auto Dados = std::make_shared<FakeDataAccess>();
    Dados->cliente(C.pcaspCliente);
    if (C.temLinha)
        Dados->pcasp[SqlExercInicial] = Pacote({"EXERC_INICIAL"}, {{C.exercInicial}});
    auto Obj = Cria(Dados, C.estado, C.exercicio);

    EXPECT_EQ(Obj->UtilizaPcasp(), C.esperado);
    EXPECT_EQ(Dados->conta(SqlExercInicial), C.consulta ? 1 : 0);
    for (const Chamada& Ch : Dados->chamadas) {
        if (Ch.sql == SqlExercInicial) {
            EXPECT_EQ(Ch.parametros.value("UF").toString(), C.estado);
        }
    }
}

// In PA 2014, a client flag of 'S' answers true with no query. In every other case EXERC_INICIAL
// is read, and PCASP applies when the exercise is not before it: 2014 against 2015 gives false,
// while 2015 against 2015 or against 2014 gives true. A state with no row applies.
INSTANTIATE_TEST_SUITE_P(
    TPCASP, UtilizaPcasp,
    ::testing::Values(
        CasoUtilizaPcasp{"PA_2014_pcasp_S_without_query", "PA", "2014", "S", true, "2015", true, false},
        CasoUtilizaPcasp{"PA_2014_pcasp_N_reads_exerc_inicial", "PA", "2014", "N", true, "2015", false, true},
        CasoUtilizaPcasp{"PA_2015_pcasp_S_reads_exerc_inicial", "PA", "2015", "S", true, "2016", false, true},
        CasoUtilizaPcasp{"RS_2014_pcasp_S_reads_exerc_inicial", "RS", "2014", "S", true, "2015", false, true},
        CasoUtilizaPcasp{"exerc_inicial_2015_exercise_2014", "SC", "2014", "S", true, "2015", false, true},
        CasoUtilizaPcasp{"exerc_inicial_2015_exercise_2015", "SC", "2015", "S", true, "2015", true, true},
        CasoUtilizaPcasp{"exerc_inicial_2014_exercise_2015", "SC", "2015", "S", true, "2014", true, true},
        CasoUtilizaPcasp{"state_missing_applies", "TO", "2010", "N", false, "", true, true}),
    [](const ::testing::TestParamInfo<CasoUtilizaPcasp>& I) { return std::string(I.param.nome); });

TEST(TPCASP, UtilizaPcaspReadsTheChartDatabaseOnce) {
    auto Dados = std::make_shared<FakeDataAccess>();
    Dados->cliente("N");
    Dados->pcasp[SqlExercInicial] = Pacote({"EXERC_INICIAL"}, {{"2015"}});
    auto Obj = Cria(Dados, "SC", "2016");
    EXPECT_EQ(Obj->UtilizaPcasp(), true);
    // Changing the stored year to 2017 does not change the second answer, and the query count
    // stays at one, so the first result is kept.
    Dados->pcasp[SqlExercInicial] = Pacote({"EXERC_INICIAL"}, {{"2017"}});
    EXPECT_EQ(Obj->UtilizaPcasp(), true);
    EXPECT_EQ(Dados->conta(SqlExercInicial), 1);
}

// ---- Construction and the database filter ---------------------------------------------------------

struct CasoConstrucao {
    const char* nome;
    QString estado;
    // A negative value means no DB, and any value from 0 up filters the client query.
    int db;
    // The COUNT that the CADCLI count query returns.
    int linhasCadcli;
    QStringList statementsPrincipal; // every statement on the main database, in order
    friend void PrintTo(const CasoConstrucao& C, std::ostream* Saida) { *Saida << C.nome; }
};

class Construcao : public ::testing::TestWithParam<CasoConstrucao> {};

TEST_P(Construcao, StatementsOnTheMainDatabase) {
    const CasoConstrucao& C = GetParam();
    auto Dados = std::make_shared<FakeDataAccess>();
    // The filter text, two leading spaces included, must match what TPCASP appends to the client
    // query for a non-negative DB.
    const QString Filtro = C.db >= 0 ? QString("  WHERE DB = %1 ").arg(C.db) : QString();
    Dados->cliente("S", "11222333000181", Filtro);
    Dados->principal[SqlContaCadcli] = Pacote({"COUNT"}, {{C.linhasCadcli}});
    auto Obj = Cria(Dados, C.estado, "2020", C.db);

    QStringList Principal;
    for (const Chamada& Ch : Dados->chamadas)
        if (Ch.banco == "PRINCIPAL") {
            Principal << Ch.sql;
            // Statements on the main database carry no parameters, because the DB number is
            // written into the text.
            EXPECT_EQ(Ch.parametros.isEmpty(), true);
        }
    EXPECT_EQ(Principal, C.statementsPrincipal);
    EXPECT_EQ(Dados->conta(SqlFlags), 1);
}

// Without a DB, the CADCLI count runs first, and 0 or 1 rows go on unfiltered. Any non-negative
// DB, 0 included, skips the count and filters the client query. MG also reads the CGC, under the
// same filter.
INSTANTIATE_TEST_SUITE_P(
    TPCASP, Construcao,
    ::testing::Values(
        CasoConstrucao{"no_DB_one_row_no_filter", "SP", -1, 1, {SqlContaCadcli, SqlPcasp}},
        CasoConstrucao{"no_DB_empty_cadcli", "SP", -1, 0, {SqlContaCadcli, SqlPcasp}},
        CasoConstrucao{"any_negative_DB_is_none", "SP", -5, 1, {SqlContaCadcli, SqlPcasp}},
        CasoConstrucao{"DB_7_filters_without_count", "SP", 7, 3, {SqlPcasp + "  WHERE DB = 7 "}},
        CasoConstrucao{"DB_0_is_a_database_number", "SP", 0, 2, {SqlPcasp + "  WHERE DB = 0 "}},
        CasoConstrucao{"MG_no_DB_reads_cgc", "MG", -1, 1, {SqlContaCadcli, SqlPcasp, SqlCgc}},
        CasoConstrucao{
            "MG_DB_7_filters_cgc", "MG", 7, 2, {SqlPcasp + "  WHERE DB = 7 ", SqlCgc + "  WHERE DB = 7 "}}),
    [](const ::testing::TestParamInfo<CasoConstrucao>& I) { return std::string(I.param.nome); });

TEST(TPCASP, NoDBWithTwoClientRowsRaises) {
    auto Dados = std::make_shared<FakeDataAccess>();
    Dados->cliente("S");
    // A count of 2 without a DB throws straight after the count, so the count is the only SQL
    // recorded. The message is compared character for character.
    Dados->principal[SqlContaCadcli] = Pacote({"COUNT"}, {{2}});
    try {
        Cria(Dados, "SP", "2020");
        FAIL() << "no error raised";
    } catch (const std::runtime_error& E) {
        EXPECT_EQ(QString::fromUtf8(E.what()),
                  QStringLiteral("Necessário informar o DB no construtor da classe “TPCASP” do Projeto!"));
    }
    EXPECT_EQ(Dados->sqls(), QStringList{SqlContaCadcli});
}

TEST(TPCASP, PcaspFlagOfTheClient) {
    auto Dados = std::make_shared<FakeDataAccess>();
    Dados->cliente("S");
    // Read through UtilizaPcasp: in PA 2014 only the flag decides.
    EXPECT_EQ(Cria(Dados, "PA", "2014")->UtilizaPcasp(), true);
    // The flag is compared exactly, so a lower-case 's' makes PA 2014 fall back to EXERC_INICIAL,
    // and 2014 before 2015 gives false.
    Dados->cliente("s");
    Dados->pcasp[SqlExercInicial] = Pacote({"EXERC_INICIAL"}, {{"2015"}});
    EXPECT_EQ(Cria(Dados, "PA", "2014")->UtilizaPcasp(), false);
}

// ---- MG funding-source expression -----------------------------------------------------------------

struct CasoFiltroFonte {
    const char* nome;
    QString estado;
    QString exercicio;
    QString cgc;
    QString esperado;
    QString fixa = "12345678000195"; // the setting CNPJ_ENTIDADE_FIXA
    friend void PrintTo(const CasoFiltroFonte& C, std::ostream* Saida) { *Saida << C.nome; }
};

class FiltroFonteMG : public ::testing::TestWithParam<CasoFiltroFonte> {};

TEST_P(FiltroFonteMG, FundingSourceExpression) {
    const CasoFiltroFonte& C = GetParam();
    auto Dados = std::make_shared<FakeDataAccess>();
    // The CGC comes from the fake's client row, and the setting is passed to Cria.
    Dados->cliente("S", C.cgc);
    auto Obj = Cria(Dados, C.estado, C.exercicio, -1, C.fixa);
    EXPECT_EQ(Obj->FiltroFonte(), C.esperado);
    // The CGC query runs once for MG and never for any other state.
    EXPECT_EQ(Dados->conta(SqlCgc), C.estado == "MG" ? 1 : 0);
}

// The special client as CADCLI stores it, punctuated.
const QString Particular = "12.345.678/0001-95";

// For MG up to 2017, the group filter is chosen when the client CGC and the setting match with
// punctuation ignored on either side; an empty setting matches nothing, even an empty CGC. From
// 2018 the particular client also gets the substring filter, and 2023 and 2024 get FiltroInduso
// whoever the client is. Other states, and lower-case mg, get an empty string.
INSTANTIATE_TEST_SUITE_P(
    TPCASP, FiltroFonteMG,
    ::testing::Values(
        CasoFiltroFonte{"MG_2017_particular_customer", "MG", "2017", Particular, FiltroGrupo},
        CasoFiltroFonte{"MG_2017_setting_punctuated", "MG", "2017", "12345678000195", FiltroGrupo,
                        "12.345.678/0001-95"},
        CasoFiltroFonte{"MG_2017_setting_empty", "MG", "2017", Particular, FiltroSubstring, ""},
        CasoFiltroFonte{"MG_2017_empty_cgc_and_setting", "MG", "2017", "", FiltroSubstring, ""},
        CasoFiltroFonte{"MG_2013_particular_customer", "MG", "2013", Particular, FiltroGrupo},
        CasoFiltroFonte{"MG_2017_other_customer", "MG", "2017", "11222333000181", FiltroSubstring},
        CasoFiltroFonte{"MG_2018_particular_customer", "MG", "2018", Particular, FiltroSubstring},
        CasoFiltroFonte{"MG_2022_other_customer", "MG", "2022", "11222333000181", FiltroSubstring},
        CasoFiltroFonte{"MG_2023", "MG", "2023", Particular, FiltroInduso},
        CasoFiltroFonte{"MG_2024", "MG", "2024", "11222333000181", FiltroInduso},
        CasoFiltroFonte{"SP_2017_particular_customer_empty", "SP", "2017", Particular, ""},
        CasoFiltroFonte{"mg_lower_case_is_not_MG", "mg", "2017", Particular, ""}),
    [](const ::testing::TestParamInfo<CasoFiltroFonte>& I) { return std::string(I.param.nome); });

// For both MG and RJ the exercise is converted to a number during construction, and "20x0" must
// raise ErroConversao.
TEST(TPCASP, ExerciseThatIsNotANumberRaisesTheConversionError) {
    for (const QString& Estado : {QString("MG"), QString("RJ")}) {
        auto Dados = std::make_shared<FakeDataAccess>();
        Dados->cliente("S");
        EXPECT_THROW(Cria(Dados, Estado, "20x0"), ErroConversao) << Estado.toStdString();
    }
}

// ---- Event version --------------------------------------------------------------------------------

struct CasoVersao {
    const char* nome;
    bool temLinha;
    // Left empty when temLinha is false. minima is the argument passed to VersaoEventoMinima.
    QVariant versao;
    int esperada;
    int minima;
    bool atende;
    friend void PrintTo(const CasoVersao& C, std::ostream* Saida) { *Saida << C.nome; }
};

class VersaoEvento : public ::testing::TestWithParam<CasoVersao> {};

TEST_P(VersaoEvento, ReadsTheVersion) {
    const CasoVersao& C = GetParam();
    auto Dados = std::make_shared<FakeDataAccess>();
    Dados->cliente("S");
    if (C.temLinha)
        Dados->pcasp[SqlVersao] = Pacote({"VERSAO"}, {{C.versao}});
    auto Obj = Cria(Dados, "SP", "2020");
    EXPECT_EQ(Obj->VersaoEvento(), C.esperada);
    EXPECT_EQ(Obj->VersaoEventoMinima(C.minima), C.atende);
}

// Without a VERSAO row the version reads as 0, which still meets a minimum of 0. Otherwise a
// minimum is met when the version is greater than or equal to it.
INSTANTIATE_TEST_SUITE_P(TPCASP, VersaoEvento,
                         ::testing::Values(CasoVersao{"empty_VERSAO_is_0_and_meets_0", false, {}, 0, 0, true},
                                           CasoVersao{"empty_VERSAO_misses_1", false, {}, 0, 1, false},
                                           CasoVersao{"version_3_meets_3", true, 3, 3, 3, true},
                                           CasoVersao{"version_3_misses_4", true, 3, 3, 4, false},
                                           CasoVersao{"version_3_meets_2", true, 3, 3, 2, true}),
                         [](const ::testing::TestParamInfo<CasoVersao>& I) {
                             return std::string(I.param.nome);
                         });

TEST(TPCASP, UnreachableChartDatabase) {
    auto Dados = std::make_shared<FakeDataAccess>();
    Dados->cliente("S");
    auto Obj = Cria(Dados, "SP", "2020");
    // Set after construction, so only later reads hit the unreachable database. VersaoEventoMinima
    // answers false, while VersaoEvento and UtilizaPcasp throw TErroBanco.
    Dados->pcaspInacessivel = true;
    EXPECT_EQ(Obj->VersaoEventoMinima(1), false);
    EXPECT_THROW(Obj->VersaoEvento(), TErroBanco);
    EXPECT_THROW(Obj->UtilizaPcasp(), TErroBanco);
}

TEST(TPCASP, ConstructionFailsWhenTheChartDatabaseIsUnreachable) {
    auto Dados = std::make_shared<FakeDataAccess>();
    Dados->cliente("S");
    // Construction itself reads the chart database for the flags, so it fails at once.
    Dados->pcaspInacessivel = true;
    EXPECT_THROW(Cria(Dados, "SP", "2020"), TErroBanco);
}

// ---- Lifetime and later operations ----------------------------------------------------------------

TEST(TPCASP, ReleasesTheDataAccessWithTheLastReference) {
    auto Dados = std::make_shared<FakeDataAccess>();
    Dados->cliente("S");
    std::weak_ptr<FakeDataAccess> Fraco = Dados;
    std::shared_ptr<IPCASP> Obj = Cria(Dados, "SP", "2020");
    // The object must share ownership of the data access: the access outlives the test's own
    // reference and is freed only with the object.
    Dados.reset();
    EXPECT_EQ(Fraco.expired(), false);
    Obj.reset();
    EXPECT_EQ(Fraco.expired(), true);
}

// ---- The data access on real databases ------------------------------------------------------------

TEST(TPCASPDataQORN, RulesObjectOnRealDatabases) {
    std::unique_ptr<BancoTeste> Principal, Plano;
    // Missing test databases skip the test instead of failing it. GTEST_SKIP returns from the test
    // body, so nothing below runs.
    try {
        Principal = std::make_unique<BancoTeste>("PRINCIPAL.FDB");
        Plano = std::make_unique<BancoTeste>("TCE_PCASP.FDB");
    } catch (const std::exception& E) {
        GTEST_SKIP() << E.what();
    }
    TConexao ConPrincipal("Conexao"), ConPlano("ConexaoPCASP");
    ConPrincipal.setParametros(Principal->parametros());
    ConPlano.setParametros(Plano->parametros());
    // Leaves a single CADCLI row with DB 7, state RJ and PCASP 'S', so both the unfiltered count
    // and the DB 7 filter find it.
    ConPrincipal.executa("delete from CADCLI");
    ConPrincipal.executa(
        "insert into CADCLI (CGC, DB, EST, MEXER, PCASP) values ('11222333000181', 7, 'RJ', 2020, 'S')");
    ConPlano.executa("delete from ESTADOS_PCASP where uf = 'RJ'");
    // The RJ row sets only the chart flag to 'S', so revenue and expense stay RJ while the chart
    // goes to SP and the plan is the standard.
    ConPlano.executa("insert into ESTADOS_PCASP values ('RJ', 'N', 'N', 'S', '2013')");
    ConPlano.executa("delete from VERSAO");
    // Event version 7, so a minimum of 8 is not met.
    ConPlano.executa("insert into VERSAO (NROVERSAO, NROVERSAOEVENTO) values (1, 7)");

    auto Dados = std::make_shared<TPCASPDataQORN>(&ConPrincipal, &ConPlano);
    TPCASP Obj("RJ", "2020", Dados, 7);
    EXPECT_EQ(Obj.UF_RECEITA(), "RJ");
    EXPECT_EQ(Obj.UF_DESPESA(), "RJ");
    EXPECT_EQ(Obj.UF_PLANO(), "SP");
    EXPECT_EQ(Obj.UtilizaPlanoPadrao(), true);
    EXPECT_EQ(Obj.UtilizaPcasp(), true);
    EXPECT_EQ(Obj.VersaoEvento(), 7);
    EXPECT_EQ(Obj.VersaoEventoMinima(8), false);

    // A quote in the state reaches the database as data.
    EXPECT_EQ(Dados->ExecutaSQLPCASP(SqlExercInicial, {{"UF", QStringLiteral("R'")}}).vazio(), true);
    // The count runs unfiltered on the main database and sees the single client row.
    const TPacoteDados Contagem = Dados->ExecutaSQL(SqlContaCadcli);
    ASSERT_EQ(Contagem.linhas.size(), size_t(1));
    EXPECT_EQ(Contagem.linhas[0][0].toInt(), 1);
}

TEST(TPCASPDataQORN, WithoutConnectionUsesTheLookUpOrRaises) {
    // With no connections and no look-up functions, both entry points raise TErroBanco.
    TPCASPDataQORN SemNada(nullptr, nullptr);
    EXPECT_THROW(SemNada.ExecutaSQL(SqlPcasp), TErroBanco);
    EXPECT_THROW(SemNada.ExecutaSQLPCASP(SqlVersao), TErroBanco);

    int Pedidos = 0;
    TConexao SemBanco("Conexao"); // no database set: connecting fails with the data layer's error
    // Both look-ups return a connection with no database set, so the error comes from connecting.
    // Pedidos counts the look-ups.
    TPCASPDataQORN ComBusca(
        nullptr, nullptr,
        [&] {
            ++Pedidos;
            return &SemBanco;
        },
        [&] {
            ++Pedidos;
            return &SemBanco;
        });
    EXPECT_THROW(ComBusca.ExecutaSQL(SqlPcasp), TErroBanco);
    EXPECT_THROW(ComBusca.ExecutaSQLPCASP(SqlVersao), TErroBanco);
    // One look-up per statement: the first function serves ExecutaSQL and the second serves
    // ExecutaSQLPCASP.
    EXPECT_EQ(Pedidos, 2);
}

} // namespace
