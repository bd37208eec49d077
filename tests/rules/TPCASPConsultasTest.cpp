/*
 * Tests TPCASP's database queries against FakeDataAccess, which records each statement's text,
 * database and bound parameters, and answers from packets keyed by statement text. The SQL
 * constants must equal the statements TPCASP runs, because the tests look up packets, call counts
 * and parameters by that exact text. Each Fixture primes the client and flag answers, then builds
 * the object with Cria for a state and year. The tests then check how codes are formed, which
 * state and year are bound, which tables are tried and in what order, and how the national list is
 * cached. They also cover unknown states, empty results and failing databases.
 */
#include "core/Funcoes.h"
#include "rules/TPCASP.h"
#include "tests/rules/FakeDataAccess.h"
#include <gtest/gtest.h>

namespace {

// The text, trailing blank included, must match exactly: the maps pcasp and principal and the
// calls conta and Parametros compare whole strings.
const QString SqlCatec = "select * from TABCATEC where CATEC = :CATEC and uf = :UF and ano = :ANO ";
const QString SqlCatecSub =
    "select * from tabcatec_sub where catecsub = :CATECSUB and valido = 'S' and importado = 'N' ";
const QString SqlReceita = "select * from tabreceita where codre = :CODRE and uf = :UF and ano = :ANO ";
const QString SqlNacional =
    "select categoria c, grupo g, modalidade m, elemento e, desdobro d, tipo from tabcatec "
    "where uf = 'ZZ' and ano = :ANO ";
const QString SqlListaNacional = "select CATEC,DESCRICAO,TIPO FROM TABCATEC WHERE UF = 'ZZ' AND ANO = :ANO ";
// The event and the account prefix are fixed in the text; only ANO and UF are bound.
const QString SqlGrupo = "select GRUPO,CONTA,D_C from GRUPO where EVENTO='8.13-22' AND CONTA LIKE '2%' AND "
                         "ANO=:ANO AND UF = :UF ORDER BY GRUPO";
const QString SqlArqAux = "select codigo,dados from arq_aux where nomearq = :NOMEARQ";

// Column names of a TABCATEC row as the fake packet gives them, in the order of the values in each
// test row.
const QStringList CamposCatec = {"CATEC", "EMPENHO_DEBITO", "EMPENHO_CREDITO", "CONTA_VARIACAO",
                                 "CONTA_COMPETEN"};

// The parameters of the last statement with this text.
QVariantMap Parametros(const FakeDataAccess& Dados, const QString& SQL) {
    for (auto It = Dados.chamadas.rbegin(); It != Dados.chamadas.rend(); ++It)
        if (It->sql == SQL)
            return It->parametros;
    ADD_FAILURE() << "statement not run: " << SQL.toStdString();
    return {};
}

// Members are initialised in declaration order, so dados exists before the constructor primes it.
// obj is built by Cria only after the client and flags answers are in place.
struct Fixture {
    std::shared_ptr<FakeDataAccess> dados = std::make_shared<FakeDataAccess>();
    std::shared_ptr<TPCASP> obj;
    // flags: the state's ESTADOS_PCASP row (all three alike); empty for no row
    Fixture(const QString& Estado, const QString& Exercicio, const QString& Flags = "N") {
        dados->cliente("S");
        if (!Flags.isEmpty())
            dados->flags(Flags, Flags, Flags);
        obj = Cria(dados, Estado, Exercicio);
    }
};

// ---- ContasDespesa --------------------------------------------------------------------------------

struct CasoDespesa {
    // flags fill the state's row; in these cases 'S' makes the look-up run under SP.
    const char* nome;
    QString estado, exercicio, flags, catec;
    QString codigo;  // the CATEC looked up
    QString ufBusca; // the state of the look-up
    friend void PrintTo(const CasoDespesa& C, std::ostream* S) { *S << C.nome; }
};

class ContasDespesa : public ::testing::TestWithParam<CasoDespesa> {};

// No answer packet is set, so the look-up finds no row; only the bound CATEC, UF and ANO are
// checked.
TEST_P(ContasDespesa, FormaOCodigo) {
    const CasoDespesa& C = GetParam();
    Fixture F(C.estado, C.exercicio, C.flags);
    F.obj->ContasDespesa(C.catec);
    const QVariantMap P = Parametros(*F.dados, SqlCatec);
    EXPECT_EQ(P.value("CATEC").toString(), C.codigo);
    EXPECT_EQ(P.value("UF").toString(), C.ufBusca);
    EXPECT_EQ(P.value("ANO").toString(), C.exercicio);
}

// SP fills a missing sub-detail with '00', keeps an own '01', and stops at eight digits with no
// desdobro. TO pads to sixteen digits. AL with flags 'S' completes to sixteen digits but looks up
// under SP. 'rs' with no flags row completes to fourteen digits and binds 'rs' unchanged. The
// quote stays inside the bound value.
INSTANTIATE_TEST_SUITE_P(
    TPCASP, ContasDespesa,
    ::testing::Values(
        CasoDespesa{"SP_default_sub_detail", "SP", "2023", "S", "3.3.90.39.00", "3390390000", "SP"},
        CasoDespesa{"SP_own_sub_detail", "SP", "2023", "S", "3.3.90.39.00.01", "3390390001", "SP"},
        CasoDespesa{"SP_no_detail_then_default", "SP", "2023", "S", "3.3.90.39", "33903900", "SP"},
        CasoDespesa{"TO_eight_zeros", "TO", "2023", "N", "3.3.90.39.00", "3390390000000000", "TO"},
        CasoDespesa{"own_state_completes_standard_table_looks_up", "AL", "2023", "S", "3.3.90.39.00",
                    "33903900"
                    "00000000",
                    "SP"},
        CasoDespesa{"lower_case_state_completes_and_looks_up_as_is", "rs", "2023", "", "3.3.90.39.00",
                    "33903900000000", "rs"},
        CasoDespesa{"quote_is_bound_as_data", "SP", "2023", "S", "3.3.9'0.39", "339'03900", "SP"}));

TEST(TPCASP, ContasDespesaReadsTheRowAndReplacesEveryMarker) {
    Fixture F("SP", "2023", "S");
    F.dados->pcasp[SqlCatec] = Pacote(CamposCatec, {{"3390390000", "/*CONTA*/ = '1' OR /*CONTA*/ = '2'",
                                                     "/*CONTA*/ LIKE 'Ç%'", "332310101", "213110101"}});
    const auto R = F.obj->ContasDespesa("3.3.90.39.00");
    EXPECT_EQ(R->FiltroDebito(), "BALCO = '1' OR BALCO = '2'");
    EXPECT_EQ(R->FiltroCredito(), "BALCO LIKE 'Ç%'");
    EXPECT_EQ(R->ContaDebito(), "332310101");
    EXPECT_EQ(R->ContaCredito(), "213110101");
    EXPECT_EQ(F.dados->conta(SqlCatecSub), 0);
}

// With no TABCATEC row, RS goes on to tabcatec_sub, answered from the principal database. The
// dotted code is bound as given, not its digit form.
TEST(TPCASP, ContasDespesaOfRSFallsBackToTheSubClassifications) {
    Fixture F("RS", "2023");
    F.dados->principal[SqlCatecSub] =
        Pacote(CamposCatec, {{"3.3.90.39.00.01", "/*CONTA*/ = '9'", "", "3323", "2131"}});
    const auto R = F.obj->ContasDespesa("3.3.90.39.00.01");
    EXPECT_EQ(Parametros(*F.dados, SqlCatecSub).value("CATECSUB").toString(), "3.3.90.39.00.01");
    EXPECT_EQ(R->FiltroDebito(), "BALCO = '9'");
    EXPECT_EQ(R->ContaDebito(), "3323");

    // Found in neither table: every text empty.
    F.dados->principal.clear();
    const auto Vazio = F.obj->ContasDespesa("3.3.90.39.00.02");
    EXPECT_EQ(Vazio->FiltroDebito() + Vazio->FiltroCredito() + Vazio->ContaDebito() + Vazio->ContaCredito(),
              "");

    // Only RS falls back.
    Fixture SP("SP", "2023", "S");
    SP.obj->ContasDespesa("3.3.90.39.00");
    EXPECT_EQ(SP.dados->conta(SqlCatecSub), 0);
}

// A state outside the list, with no flags row, still gets non-null results, all texts empty. No
// statement runs after construction, since the call count is taken after the Fixture.
// TamanhoSubdesdobro gives 0 for 'XX' and for empty text.
TEST(TPCASP, UnknownStateGivesEmptyResultsWithoutAQuery) {
    Fixture F("XX", "2023", "");
    const size_t Antes = F.dados->chamadas.size();
    const auto D = F.obj->ContasDespesa("3.3.90.39.00");
    const auto R = F.obj->ContasReceita("1.1.1.2");
    ASSERT_NE(D, nullptr);
    ASSERT_NE(R, nullptr);
    EXPECT_EQ(D->ContaDebito() + D->FiltroDebito() + D->ContaCredito() + D->FiltroCredito(), "");
    EXPECT_EQ(R->CONTA_BALCO_PATRIM_V() + R->CONTA_BALCO_PATRIM_C() + R->FILTRO_BALCO_PATRIM_V() +
                  R->FILTRO_BALCO_PATRIM_C(),
              "");
    EXPECT_EQ(F.dados->chamadas.size(), Antes);
    EXPECT_EQ(F.obj->TamanhoSubdesdobro("XX"), 0);
    EXPECT_EQ(F.obj->TamanhoSubdesdobro(""), 0);
}

// These are the zeros appended when a code is completed: 'rs' takes six, lower case included, SP
// two, PR four, TO eight.
TEST(TPCASP, TamanhoSubdesdobroByState) {
    Fixture F("SP", "2023", "S");
    EXPECT_EQ(F.obj->TamanhoSubdesdobro("rs"), 6);
    EXPECT_EQ(F.obj->TamanhoSubdesdobro("SP"), 2);
    EXPECT_EQ(F.obj->TamanhoSubdesdobro("PR"), 4);
    EXPECT_EQ(F.obj->TamanhoSubdesdobro("TO"), 8);
}

// ---- ContasReceita --------------------------------------------------------------------------------

struct CasoReceita {
    const char* nome;
    QString estado, exercicio, flags, codre, codigo, ufBusca;
    friend void PrintTo(const CasoReceita& C, std::ostream* S) { *S << C.nome; }
};

class ContasReceita : public ::testing::TestWithParam<CasoReceita> {};

// Only the code bound as CODRE and the state bound as UF are checked; no row is answered.
TEST_P(ContasReceita, CortaOCodigo) {
    const CasoReceita& C = GetParam();
    Fixture F(C.estado, C.exercicio, C.flags);
    F.obj->ContasReceita(C.codre);
    const QVariantMap P = Parametros(*F.dados, SqlReceita);
    EXPECT_EQ(P.value("CODRE").toString(), C.codigo);
    EXPECT_EQ(P.value("UF").toString(), C.ufBusca);
}

// SP keeps ten digits in 2020 and eight in 2018; MS keeps twelve in 2021 and eight in 2020. BA
// with flags 'S' cuts to twelve digits in 2020 yet looks up under SP. The code '1'1' is bound
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    TPCASP, ContasReceita,
    ::testing::Values(
        CasoReceita{"SP_2020_ten_of_twelve", "SP", "2020", "S", "1.1.1.2.50.1.1.01.02", "1112501101", "SP"},
        CasoReceita{"SP_2018_eight", "SP", "2018", "S", "1.1.1.2.50.1.1.01.02", "11125011", "SP"},
        CasoReceita{"MS_2021_twelve", "MS", "2021", "N", "1.1.1.2.50.1.1.01.02.03", "111250110102", "MS"},
        CasoReceita{"MS_2020_eight", "MS", "2020", "N", "1.1.1.2.50.1.1.01.02.03", "11125011", "MS"},
        CasoReceita{"own_length_standard_table", "BA", "2020", "S", "1.1.1.2.50.1.1.01.02", "111250110102",
                    "SP"},
        CasoReceita{"quote_bound", "SP", "2020", "S", "1'1", "1'1", "SP"}));

TEST(TPCASP, ContasReceitaReadsTheRow) {
    Fixture F("SP", "2024", "S");
    F.dados->pcasp[SqlReceita] =
        Pacote({"CODRE", "FILTRO_VARIACAO", "FILTRO_COMPETEN", "CONTA_VARIACAO", "CONTA_COMPETEN"},
               {{"1112500100", "/*CONTA*/ LIKE '4112%' OR /*CONTA*/ LIKE '4113%'", "/*CONTA*/ = 'x'",
                 "411250101", "112110101"}});
    const auto R = F.obj->ContasReceita("1.1.1.2.50.0.1.00");
    EXPECT_EQ(R->FILTRO_BALCO_PATRIM_V(), "BALCO LIKE '4112%' OR BALCO LIKE '4113%'");
    EXPECT_EQ(R->FILTRO_BALCO_PATRIM_C(), "BALCO = 'x'");
    EXPECT_EQ(R->CONTA_BALCO_PATRIM_V(), "411250101");
    EXPECT_EQ(R->CONTA_BALCO_PATRIM_C(), "112110101");
}

// ---- The national list ----------------------------------------------------------------------------

// C, G, M, E, D, TIPO rows of the national list.
TPacoteDados ListaNacional(const std::vector<QVariantList>& Linhas) {
    return Pacote({"C", "G", "M", "E", "D", "TIPO"}, Linhas);
}

// lista is what the fake returns for the national statement; catec and complemento go to
// FiltroCatecNacional, and esperado is its exact text, outer blanks included.
struct CasoFiltro {
    const char* nome;
    QString estado, exercicio, flags;
    std::vector<QVariantList> lista;
    QString catec, complemento, esperado;
    friend void PrintTo(const CasoFiltro& C, std::ostream* S) { *S << C.nome; }
};

class FiltroCatecNacional : public ::testing::TestWithParam<CasoFiltro> {};

// Comparing as std::string lets gtest print both texts on failure. The filter matches the deepest
// level of the code present in the list: element (six digits), then modality (four), group (two),
// category (one).
TEST_P(FiltroCatecNacional, Nivel) {
    const CasoFiltro& C = GetParam();
    Fixture F(C.estado, C.exercicio, C.flags);
    F.dados->pcasp[SqlNacional] = ListaNacional(C.lista);
    EXPECT_EQ(F.obj->FiltroCatecNacional(C.catec, C.complemento).toStdString(), C.esperado.toStdString());
}

// One TIPO 'A' row for 3.3.90.39.00 and one TIPO 'S' row for 3.3.90.00.00; element_level matches
// the first.
const std::vector<QVariantList> Lista339039 = {{"3", "3", "90", "39", "00", "A"},
                                               {"3", "3", "90", "00", "00", "S"}};
const std::vector<QVariantList> Lista339093 = {{"3", "3", "90", "93", "00", "A"}};

// With only 3.3.90.00.00 listed, the result is '3390'; with 3.3.91 it is '33'; with 3.1 it is '3'.
// Code 7 falls to a listed 9.9.99.99.99 row as '99999999', otherwise to '-1', as 4 does. GO swaps
// group 3 and 1 for elements 94 and 34; MG does not. In 2021, a desdobro or complemento of 98 adds
// 339098 for SP. RS and AL add 339098 and 339198; RR and AC add nothing. A quote found in the list
// is doubled; one not found falls back to group.
INSTANTIATE_TEST_SUITE_P(
    TPCASP, FiltroCatecNacional,
    ::testing::Values(
        CasoFiltro{"element_level", "SP", "2020", "S", Lista339039, "3.3.90.39.00", "",
                   " TABCATEC.CATEC LIKE '339039%' "},
        CasoFiltro{"modality_level",
                   "SP",
                   "2020",
                   "S",
                   {{"3", "3", "90", "00", "00", "S"}},
                   "3.3.90.39.00",
                   "",
                   " TABCATEC.CATEC LIKE '3390%' "},
        CasoFiltro{"group_level",
                   "SP",
                   "2020",
                   "S",
                   {{"3", "3", "91", "00", "00", "S"}},
                   "3.3.90.39.00",
                   "",
                   " TABCATEC.CATEC LIKE '33%' "},
        CasoFiltro{"category_level",
                   "SP",
                   "2020",
                   "S",
                   {{"3", "1", "90", "00", "00", "S"}},
                   "3.3.90.39.00",
                   "",
                   " TABCATEC.CATEC LIKE '3%' "},
        CasoFiltro{"seven_falls_to_the_catch_all",
                   "SP",
                   "2020",
                   "S",
                   {{"9", "9", "99", "99", "99", "A"}},
                   "7.1.01.01.00",
                   "",
                   " TABCATEC.CATEC LIKE '99999999%' "},
        CasoFiltro{"seven_without_catch_all",
                   "SP",
                   "2020",
                   "S",
                   {{"3", "3", "90", "39", "00", "A"}},
                   "7.1.01.01.00",
                   "",
                   " TABCATEC.CATEC LIKE '-1%' "},
        CasoFiltro{"four_matches_nothing",
                   "SP",
                   "2020",
                   "S",
                   {{"9", "9", "99", "99", "99", "A"}},
                   "4.4.90.52.00",
                   "",
                   " TABCATEC.CATEC LIKE '-1%' "},
        CasoFiltro{"GO_swaps_the_group_to_1",
                   "GO",
                   "2020",
                   "N",
                   {{"3", "1", "90", "94", "00", "A"}},
                   "3.3.90.94.00",
                   "",
                   " TABCATEC.CATEC LIKE '319094%' "},
        CasoFiltro{"GO_swaps_319034_to_3",
                   "GO",
                   "2020",
                   "N",
                   {{"3", "3", "90", "34", "00", "A"}},
                   "3.1.90.34.00",
                   "",
                   " TABCATEC.CATEC LIKE '339034%' "},
        CasoFiltro{"other_state_no_swap",
                   "MG",
                   "2020",
                   "N",
                   {{"3", "1", "90", "94", "00", "A"}},
                   "3.3.90.94.00",
                   "",
                   " TABCATEC.CATEC LIKE '3%' "},
        CasoFiltro{"SP_2021_wraps_339098", "SP", "2021", "S", Lista339093, "3.3.90.93.98", "",
                   " (( TABCATEC.CATEC LIKE '339093%' ) OR (TABCATEC.CATEC LIKE '339098%')) "},
        CasoFiltro{"SP_2020_no_wrap", "SP", "2020", "S", Lista339093, "3.3.90.93.98", "",
                   " TABCATEC.CATEC LIKE '339093%' "},
        CasoFiltro{"SP_2021_complement_forms_the_tail", "SP", "2021", "S", Lista339093, "3.3.90.93.00", "98",
                   " (( TABCATEC.CATEC LIKE '339093%' ) OR (TABCATEC.CATEC LIKE '339098%')) "},
        CasoFiltro{
            "RS_2021_double_wrap",
            "RS",
            "2021",
            "N",
            {{"3", "3", "20", "01", "00", "A"}},
            "3.3.20.01.01",
            "",
            " (( TABCATEC.CATEC LIKE '332001%' ) OR (TABCATEC.CATEC LIKE '339098%') OR (TABCATEC.CATEC LIKE "
            "'339198%')) "},
        CasoFiltro{
            "AL_2021_six_characters",
            "AL",
            "2021",
            "N",
            {{"3", "3", "20", "03", "00", "A"}},
            "3.3.20.03.77",
            "",
            " (( TABCATEC.CATEC LIKE '332003%' ) OR (TABCATEC.CATEC LIKE '339098%') OR (TABCATEC.CATEC "
            "LIKE '339198%')) "},
        CasoFiltro{"RR_2021_only_the_first",
                   "RR",
                   "2021",
                   "N",
                   {{"3", "3", "20", "03", "00", "A"}},
                   "3.3.20.03.01",
                   "",
                   " TABCATEC.CATEC LIKE '332003%' "},
        CasoFiltro{"wrap_follows_the_expense_state",
                   "AC",
                   "2021",
                   "S",
                   {{"3", "3", "20", "01", "00", "A"}},
                   "3.3.20.01.01",
                   "",
                   " TABCATEC.CATEC LIKE '332001%' "},
        CasoFiltro{"quote_found_in_the_list_stays_literal",
                   "SP",
                   "2020",
                   "S",
                   {{"3", "3", "9'", "00", "00", "S"}},
                   "3.3.9'.39.00",
                   "",
                   " TABCATEC.CATEC LIKE '339''%' "},
        CasoFiltro{"quote_not_in_the_list_stays_out", "SP", "2020", "S", Lista339039, "3.3.9'.39.00", "",
                   " TABCATEC.CATEC LIKE '33%' "},
        CasoFiltro{"empty_list_empty_text", "SP", "2021", "S", {}, "3.3.90.39.00", "", ""}));

// The national list is read once per object, bound with the object's year, and shared by
// FiltroCatecNacional and ExisteCatecNacional. With the flag true, ExisteCatecNacional skips
// summary rows, so 3.3.90.40.00 is found only with false. A four-part code, or one holding a
// quote, matches no row.
TEST(TPCASP, NationalListReadOnceAndSharedByItsTwoUsers) {
    Fixture F("SP", "2024", "S");
    F.dados->pcasp[SqlNacional] =
        ListaNacional({{"3", "3", "90", "40", "00", "S"}, {"3", "3", "90", "39", "00", "A"}});
    EXPECT_EQ(F.obj->FiltroCatecNacional("3.3.90.40.00", ""), " TABCATEC.CATEC LIKE '339040%' ");
    // A code present only as a summary row.
    EXPECT_EQ(F.obj->ExisteCatecNacional("3.3.90.40.00", false), true);
    EXPECT_EQ(F.obj->ExisteCatecNacional("3.3.90.40.00", true), false);
    EXPECT_EQ(F.obj->ExisteCatecNacional("3.3.90.39.00", true), true);
    EXPECT_EQ(F.obj->ExisteCatecNacional("3.3.90.39", false), false);
    EXPECT_EQ(F.obj->ExisteCatecNacional("3.3.90.39.0'", false), false);
    // Interleaved calls see the whole list each time.
    EXPECT_EQ(F.obj->FiltroCatecNacional("3.3.90.39.00", ""), " TABCATEC.CATEC LIKE '339039%' ");
    EXPECT_EQ(F.dados->conta(SqlNacional), 1);
    EXPECT_EQ(Parametros(*F.dados, SqlNacional).value("ANO").toString(), "2024");
}

// A failed read raises TErroBanco and is not kept, so the next call reads the list again and finds
// the code.
TEST(TPCASP, NationalListThatFailedIsReadAgain) {
    Fixture F("SP", "2024", "S");
    F.dados->pcaspInacessivel = true;
    EXPECT_THROW(F.obj->ExisteCatecNacional("3.3.90.39.00", false), TErroBanco);
    F.dados->pcaspInacessivel = false;
    F.dados->pcasp[SqlNacional] = ListaNacional({{"3", "3", "90", "39", "00", "A"}});
    EXPECT_EQ(F.obj->ExisteCatecNacional("3.3.90.39.00", false), true);
}

// An empty but successful read is kept: the packet set afterwards is never read, and the statement
// ran only once.
TEST(TPCASP, EmptyNationalListStaysEmpty) {
    Fixture F("SP", "2024", "S");
    EXPECT_EQ(F.obj->ExisteCatecNacional("3.3.90.39.00", false), false);
    F.dados->pcasp[SqlNacional] = ListaNacional({{"3", "3", "90", "39", "00", "A"}});
    EXPECT_EQ(F.obj->ExisteCatecNacional("3.3.90.39.00", false), false);
    EXPECT_EQ(F.dados->conta(SqlNacional), 1);
}

// The fake's packet comes back inside a QVariant holding TPacoteDados, with the object's year
// bound as ANO.
TEST(TPCASP, ListaCatecNacionalGivesThePacket) {
    Fixture F("SP", "2024", "S");
    F.dados->pcasp[SqlListaNacional] =
        Pacote({"CATEC", "DESCRICAO", "TIPO"}, {{"33903000", "MATERIAL DE CONSUMO", "A"}});
    const TPacoteDados P = F.obj->ListaCatecNacional().value<TPacoteDados>();
    ASSERT_EQ(P.linhas.size(), size_t(1));
    EXPECT_EQ(P.primeiro("DESCRICAO").toString(), "MATERIAL DE CONSUMO");
    EXPECT_EQ(Parametros(*F.dados, SqlListaNacional).value("ANO").toString(), "2024");
}

// For SP 2024, only modality 90 with element 30 is material; modality 71 and element 32 are not.
// MT counts element 32 under modality 90 in 2020, but not in 2019 and not under 71.
TEST(TPCASP, ElementoMaterial) {
    Fixture SP("SP", "2024", "S");
    EXPECT_EQ(SP.obj->ElementoMaterial("3.3.71.30.00"), false);
    EXPECT_EQ(SP.obj->ElementoMaterial("3.3.90.30.00"), true);
    EXPECT_EQ(SP.obj->ElementoMaterial("3.3.90.32.00"), false);
    Fixture MT("MT", "2020");
    EXPECT_EQ(MT.obj->ElementoMaterial("3.3.90.32.00"), true);
    EXPECT_EQ(MT.obj->ElementoMaterial("3.3.71.32.00"), false);
    Fixture MT2019("MT", "2019");
    EXPECT_EQ(MT2019.obj->ElementoMaterial("3.3.90.32.00"), false);
}

// ---- Revenue-code structure ------------------------------------------------------------------------

struct CasoNiveis {
    // niveis is the expected number of revenue-code levels, and mascara the expected mask text,
    // escaped dots and the ';1;_' tail included.
    const char* nome;
    QString estado, exercicio, flags;
    int niveis;
    QString mascara;
    friend void PrintTo(const CasoNiveis& C, std::ostream* S) { *S << C.nome; }
};

class NiveisEMascara : public ::testing::TestWithParam<CasoNiveis> {};

TEST_P(NiveisEMascara, DoCodigoDeReceita) {
    const CasoNiveis& C = GetParam();
    Fixture F(C.estado, C.exercicio, C.flags);
    EXPECT_EQ(F.obj->NiveisReceita(), C.niveis);
    EXPECT_EQ(F.obj->MascaraReceita(), C.mascara);
}

// RS has eleven levels in 2018 and ten in 2017, and TO in 2018 keeps an eleven-level mask of
// two-digit groups. MS has eight levels in 2020 and ten in 2021. RJ with flags 'S' has eight in
// 2018 and nine in 2019. 'rs' as the object's state gives eight levels, unlike RS.
INSTANTIATE_TEST_SUITE_P(
    TPCASP, NiveisEMascara,
    ::testing::Values(
        CasoNiveis{"RS_2018_11", "RS", "2018", "N", 11, "0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_"},
        CasoNiveis{"RS_2017_10", "RS", "2017", "N", 10, "0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
        CasoNiveis{"TO_2018_old_structure_11", "TO", "2018", "N", 11,
                   "0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
        CasoNiveis{"BA_2018_10", "BA", "2018", "N", 10, "0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_"},
        CasoNiveis{"MS_own_2020_8", "MS", "2020", "N", 8, "0000\\.00\\.0\\.0\\.00;1;_"},
        CasoNiveis{"MS_own_2021_10", "MS", "2021", "N", 10, "0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_"},
        CasoNiveis{"CE_2018_9", "CE", "2018", "N", 9, "0000\\.00\\.0\\.0\\.00\\.00;1;_"},
        CasoNiveis{"RJ_standard_2018_8", "RJ", "2018", "S", 8, "0000\\.00\\.0\\.0\\.00;1;_"},
        CasoNiveis{"RJ_standard_2019_9", "RJ", "2019", "S", 9, "0000\\.00\\.0\\.0\\.00\\.00;1;_"},
        CasoNiveis{"SP_2019", "SP", "2019", "S", 9, "0000\\.00\\.0\\.0\\.00\\.00;1;_"},
        CasoNiveis{"SP_2017", "SP", "2017", "S", 7, "0000\\.00\\.00\\.00;1;_"},
        CasoNiveis{"SC_2017_7", "SC", "2017", "N", 7, "0000\\.00\\.00\\.00;1;_"},
        CasoNiveis{"PR_2017_9", "PR", "2017", "N", 9, "0000\\.00\\.00\\.00\\.00\\.00;1;_"},
        CasoNiveis{"PA_2017_8", "PA", "2017", "N", 8, "0000\\.00\\.00\\.00\\.00;1;_"},
        CasoNiveis{"lower_case_state_is_another_state", "rs", "2018", "N", 8, "0000\\.00\\.0\\.0\\.00;1;_"}));

// TO takes the 2018 revenue structure only from 2019, SP already from 2018.
TEST(TPCASP, EstruturaReceita2018) {
    EXPECT_EQ(Fixture("TO", "2018").obj->UtilizaEstruturaReceita2018(), false);
    EXPECT_EQ(Fixture("TO", "2019").obj->UtilizaEstruturaReceita2018(), true);
    EXPECT_EQ(Fixture("SP", "2018", "S").obj->UtilizaEstruturaReceita2018(), true);
    EXPECT_EQ(Fixture("SP", "2017", "S").obj->UtilizaEstruturaReceita2018(), false);
}

// The long mask is used only for 2019 to 2021; 2018, 2022 and 2024 use the short one.
TEST(TPCASP, MascaraFonte) {
    for (const char* Ano : {"2018", "2022", "2024"})
        EXPECT_EQ(Fixture("SP", Ano, "S").obj->MascaraFonte(), "9.999;1;") << Ano;
    for (const char* Ano : {"2019", "2020", "2021"})
        EXPECT_EQ(Fixture("SP", Ano, "S").obj->MascaraFonte(), "9.999.9999;1;") << Ano;
}

// PR decides by EXERC_INICIAL: an initial year after the exercise (2025 for 2024) gives false, and
// an earlier one (2014) gives true. SP with flags 'S' gives false, and the initial-year statement
// still ran exactly once, so that query is made before the state decides.
TEST(TPCASP, UtilizaReceitaDetalhadaAsksUtilizaPcaspFirst) {
    Fixture PR("PR", "2024");
    PR.dados->pcasp[SqlExercInicial] = Pacote({"EXERC_INICIAL"}, {{"2025"}});
    EXPECT_EQ(PR.obj->UtilizaReceitaDetalhada(), false);
    Fixture PR2("PR", "2024");
    PR2.dados->pcasp[SqlExercInicial] = Pacote({"EXERC_INICIAL"}, {{"2014"}});
    EXPECT_EQ(PR2.obj->UtilizaReceitaDetalhada(), true);
    Fixture SP("SP", "2024", "S");
    EXPECT_EQ(SP.obj->UtilizaReceitaDetalhada(), false);
    EXPECT_EQ(SP.dados->conta(SqlExercInicial), 1);
}

// The 2022 plan applies from 2022 for SP. RJ with flags 'N' stays false.
TEST(TPCASP, UtilizaPlanoUF2022) {
    EXPECT_EQ(Fixture("SP", "2021", "S").obj->UtilizaPlanoUF2022(), false);
    EXPECT_EQ(Fixture("SP", "2022", "S").obj->UtilizaPlanoUF2022(), true);
    EXPECT_EQ(Fixture("RJ", "2022", "N").obj->UtilizaPlanoUF2022(), false);
    // The plan state decides: RJ on the standard chart is SP.
    EXPECT_EQ(Fixture("RJ", "2022", "S").obj->UtilizaPlanoUF2022(), true);
}

// ---- ContaCreditoGrupo ----------------------------------------------------------------------------

struct CasoGrupo {
    // conta is the account looked up; esperado is the paired account, or empty when there is none.
    const char* nome;
    QString conta, esperado;
    friend void PrintTo(const CasoGrupo& C, std::ostream* S) { *S << C.nome; }
};

class ContaCreditoGrupo : public ::testing::TestWithParam<CasoGrupo> {};

// A 'D' row pairs with the account of the row that follows it. ANO is bound as the integer one
// below the object's year (2023 for 2024), and UF as the state.
TEST_P(ContaCreditoGrupo, ParDaContaDevedora) {
    const CasoGrupo& C = GetParam();
    Fixture F("SP", "2024", "S");
    F.dados->pcasp[SqlGrupo] =
        Pacote({"GRUPO", "CONTA", "D_C"},
               {{"01", "218810101", "D"}, {"02", "218910101", "C"}, {"03", "228810101", "D"}});
    EXPECT_EQ(F.obj->ContaCreditoGrupo(C.conta), C.esperado);
    const QVariantMap P = Parametros(*F.dados, SqlGrupo);
    EXPECT_EQ(P.value("ANO").toInt(), 2023);
    EXPECT_EQ(P.value("UF").toString(), "SP");
}

// 218810101 is a D row followed by 218910101, which is returned. A C row, a D row in the last
// position, an absent account and a prefix one digit short all give empty text, so the account
// must match exactly.
INSTANTIATE_TEST_SUITE_P(TPCASP, ContaCreditoGrupo,
                         ::testing::Values(CasoGrupo{"debit_pairs_with_the_next_row", "218810101",
                                                     "218910101"},
                                           CasoGrupo{"credit_row_empty", "218910101", ""},
                                           CasoGrupo{"debit_in_the_last_row_empty", "228810101", ""},
                                           CasoGrupo{"absent_empty", "299999999", ""},
                                           CasoGrupo{"compared_exactly", "21881010", ""}));

// ---- ArquivoAuxiliar ------------------------------------------------------------------------------

TEST(TPCASP, ArquivoAuxiliarLooksUpTheUpperCaseName) {
    // The name is bound in upper case, accents and quote kept ('d'água' becomes 'D'ÁGUA'). DADOS
    // comes back as the stored bytes. With the row removed, the result is a null QVariant.
    Fixture F("SP", "2024", "S");
    F.dados->pcasp[SqlArqAux] = Pacote({"CODIGO", "DADOS"}, {{1, QByteArray("conteúdo")}});
    EXPECT_EQ(F.obj->ArquivoAuxiliar("leiaute_d'água.txt").toByteArray(), QByteArray("conteúdo"));
    EXPECT_EQ(Parametros(*F.dados, SqlArqAux).value("NOMEARQ").toString(), "LEIAUTE_D'ÁGUA.TXT");
    F.dados->pcasp.erase(SqlArqAux);
    EXPECT_EQ(F.obj->ArquivoAuxiliar("outro").isNull(), true);
}

// ---- FiltroFonteUF --------------------------------------------------------------------------------

struct CasoFonte {
    // estado also names the row in test output.
    const char* estado;
    QString esperado;
    friend void PrintTo(const CasoFonte& C, std::ostream* S) { *S << C.estado; }
};

class FiltroFonteUF : public ::testing::TestWithParam<CasoFonte> {};

TEST_P(FiltroFonteUF, PorEstado) {
    const CasoFonte& C = GetParam();
    EXPECT_EQ(Fixture(C.estado, "2024", "N").obj->FiltroFonteUF("D"), C.esperado);
}

// Each listed state has its own column and value list, prefixed by the alias. AC, DF and SC get
// empty text, and so does lower-case 'sp', which is not matched as SP.
INSTANTIATE_TEST_SUITE_P(
    TPCASP, FiltroFonteUF,
    ::testing::Values(
        CasoFonte{"BA", " ( CAST(D.FONCODIGO AS INTEGER) IN (0,01) ) "},
        CasoFonte{"GO",
                  " ((CAST(D.FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR  (CAST(D.FONCODIGO AS INTEGER) IN "
                  "(90,91,92,93) AND D.VINGRUPO IN ('024','028','032'))) "},
        CasoFonte{"MS", " ( CAST(D.FONCODIGO AS INTEGER) IN (0,1) ) "},
        CasoFonte{"PI", " ( CAST(D.FONGRUPO AS INTEGER) IN (1,901) ) "},
        CasoFonte{"SP", " ( CAST(D.FONGRUPO AS INTEGER) IN (1,4,91,94) ) "},
        CasoFonte{"MG", " ( CAST(D.VINGRUPO AS INTEGER) IN (000,001) ) "},
        CasoFonte{"RO", " ( CAST(D.FONCODIGO AS INTEGER) IN (00,01) ) "},
        CasoFonte{"PB", " ( CAST(D.FONCODIGO AS INTEGER) IN (00,001,111) ) "},
        CasoFonte{"TO", " ( CAST(D.FONCODIGO AS INTEGER) IN (00) ) "}, CasoFonte{"AC", ""},
        CasoFonte{"DF", ""}, CasoFonte{"SC", ""}, CasoFonte{"sp", ""}));

// An empty alias leaves the bare column. ' CONDIA_TCE ' is used without its blanks. A parenthesis,
// dot, quote, leading digit or trailing dashes raise std::invalid_argument, not TErroZeltra as in
// the source filters.
TEST(TPCASP, FiltroFonteUFAlias) {
    Fixture F("SP", "2024", "S");
    EXPECT_EQ(F.obj->FiltroFonteUF(""), " ( CAST(FONGRUPO AS INTEGER) IN (1,4,91,94) ) ");
    EXPECT_EQ(F.obj->FiltroFonteUF(" CONDIA_TCE "),
              " ( CAST(CONDIA_TCE.FONGRUPO AS INTEGER) IN (1,4,91,94) ) ");
    for (const char* Ruim : {"D) OR (1=1", "a.b", "D'", "1D", "D --"})
        EXPECT_THROW(F.obj->FiltroFonteUF(Ruim), std::invalid_argument) << Ruim;
}

// ---- PossuiMovimento statements -------------------------------------------------------------------

TEST(TPCASP, PossuiMovimentoBindsEveryValue) {
    // Month 3 runs five statements on the PRINCIPAL database. Each binds EMPRESA and MES, and the
    // first also binds INICIO as the first day of the exercise year. '1'2' never enters the SQL
    // text. With no rows answered, the result is false.
    Fixture F("SP", "2024", "S");
    const size_t Antes = F.dados->chamadas.size();
    EXPECT_EQ(F.obj->PossuiMovimento(3, "1'2"), false);
    ASSERT_EQ(F.dados->chamadas.size(), Antes + 5);
    // Every statement from this call is checked, not only the first; the double blank before '='
    // is matched as written.
    for (size_t I = Antes; I < F.dados->chamadas.size(); ++I) {
        const Chamada& C = F.dados->chamadas[I];
        EXPECT_EQ(C.banco, "PRINCIPAL");
        EXPECT_EQ(C.parametros.value("EMPRESA").toString(), "1'2");
        EXPECT_EQ(C.parametros.value("MES").toInt(), 3);
        EXPECT_EQ(C.sql.contains("1'2"), false);
        EXPECT_EQ(C.sql.contains("empresa  = :EMPRESA"), true) << C.sql.toStdString();
    }
    EXPECT_EQ(F.dados->chamadas[Antes].parametros.value("INICIO").toDate(), QDate(2024, 1, 1));

    // Blank entity: no filter and no parameter.
    F.dados->chamadas.clear();
    // Month 0 with a blank entity runs a single statement, against five for month 3 above.
    F.obj->PossuiMovimento(0, "  ");
    ASSERT_EQ(F.dados->chamadas.size(), size_t(1));
    EXPECT_EQ(F.dados->chamadas[0].sql.contains(":EMPRESA"), false);
    EXPECT_EQ(F.dados->chamadas[0].parametros.contains("EMPRESA"), false);
}

TEST(TPCASP, PossuiMovimentoOutsideTheMonthsRunsNothing) {
    // The main database is made unreachable first, so any statement would throw. Months 13 to 15,
    // 99 and -1 return false before any query is made. Months 1 and 0 do query, and the failure
    // surfaces as TErroBanco.
    Fixture F("SP", "2024", "S");
    F.dados->principalInacessivel = true;
    const size_t Antes = F.dados->chamadas.size();
    for (int Mes : {13, 14, 15, -1, 99})
        EXPECT_EQ(F.obj->PossuiMovimento(Mes, "1"), false) << Mes;
    EXPECT_EQ(F.dados->chamadas.size(), Antes);
    // A failing statement is an error, not "no movement".
    EXPECT_THROW(F.obj->PossuiMovimento(1, "1"), TErroBanco);
    EXPECT_THROW(F.obj->PossuiMovimento(0, ""), TErroBanco);
}

TEST(TPCASP, FailingQueriesReachTheCaller) {
    // With the PCASP database unreachable, every query method raises TErroBanco instead of
    // returning an empty result.
    Fixture F("SP", "2024", "S");
    F.dados->pcaspInacessivel = true;
    EXPECT_THROW(F.obj->ContasDespesa("3.3.90.39.00"), TErroBanco);
    EXPECT_THROW(F.obj->ContasReceita("1.1"), TErroBanco);
    EXPECT_THROW(F.obj->FiltroCatecNacional("3.3.90.39.00", ""), TErroBanco);
    EXPECT_THROW(F.obj->ListaCatecNacional(), TErroBanco);
    EXPECT_THROW(F.obj->ContaCreditoGrupo("218810101"), TErroBanco);
    EXPECT_THROW(F.obj->ArquivoAuxiliar("X"), TErroBanco);
}

} // namespace
