/*
 * Checks, year by year, which application groups and which group/detail pairs TTabelasAplicacao
 * accepts, as two gtest tables of named rows. Each table feeds a value-parameterized test through
 * ValuesIn. NomeDoCaso turns each row's name into its test name, and PrintTo shows that name when
 * a row fails. A last test covers texts that are not integers, which raise ErroConversao instead
 * of giving an answer.
 */
#include "monthly/TTabelasAplicacao.h"
#include "core/Funcoes.h"
#include <cctype>
#include <gtest/gtest.h>
#include <string>

namespace {

// The row's name as a test name: letters and digits, the rest as "_".
template <typename Caso> std::string NomeDoCaso(const ::testing::TestParamInfo<Caso>& info) {
    // gtest allows only letters, digits and "_" in parameter names, so "110 in every year" becomes
    // "110_in_every_year". Names must still differ after mapping: "a-b" and "a b" would both give
    // "a_b" and clash.
    std::string n;
    // The cast to unsigned char keeps isalnum defined for bytes above 127, such as those of UTF-8
    // text.
    for (const char* c = info.param.nome; *c; ++c)
        n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return n;
}

// One row: the year and the group text passed in, and valido, the answer the call must give.
struct CasoGrupo {
    const char* nome;
    int ano;
    const char* grupo;
    bool valido;
};

// The group is read as an integer, so padded texts such as "  110" and "000" must give the same
// answers as "110" and "0". Most rows come in pairs that bracket a year: 313 is accepted in 2022
// and refused in 2021. The empty group and "-1" must come back false instead of raising
// ErroConversao.
const CasoGrupo kGrupos[] = {
    {"empty group is refused without conversion", 2023, "", false},
    {"missing group passed as -1", 2023, "-1", false},
    {"110 in every year", 2010, "110", true},
    {"110 written without zeros", 2023, "  110", true},
    {"690 from 2023 on", 2023, "690", true},
    {"690 later years keep the 2023 row", 2030, "690", true},
    {"690 not in 2022", 2022, "690", false},
    {"801 not in 2022", 2022, "801", false},
    {"800 in 2022", 2022, "800", true},
    {"313 in 2022", 2022, "313", true},
    {"313 not in 2021", 2021, "313", false},
    {"112 from 2022", 2022, "112", true},
    {"112 not in 2021", 2021, "112", false},
    {"277 in 2021", 2021, "277", true},
    {"277 not in 2023", 2023, "277", false},
    {"190 in 2021", 2021, "190", true},
    {"190 not in 2020", 2020, "190", false},
    {"603 in 2020", 2020, "603", true},
    {"603 not in 2019", 2019, "603", false},
    {"201 in 2019", 2019, "201", true},
    {"201 not in 2018", 2018, "201", false},
    {"305 in 2018", 2018, "305", true},
    {"305 not in 2017", 2017, "305", false},
    {"group 0 in 2017", 2017, "0", true},
    {"group 0 in 2016", 2016, "000", true},
    {"group 0 not in 2018", 2018, "0", false},
    {"269 in 2017", 2017, "269", true},
    {"269 not in 2016", 2016, "269", false},
    {"212 in 2016", 2016, "212", true},
    {"212 not in 2015", 2015, "212", false},
    {"211 in 2015", 2015, "211", true},
    {"140 in 2015", 2015, "140", true},
    {"140 not before 2015", 2014, "140", false},
    {"620 before 2015", 2014, "620", true},
};

// gtest calls this to print a failing parameter, so the row's name is shown and not its raw bytes.
void PrintTo(const CasoGrupo& c, std::ostream* os) {
    *os << c.nome;
}

class GrupoAplicacaoTest : public ::testing::TestWithParam<CasoGrupo> {};

TEST_P(GrupoAplicacaoTest, FollowsTheYearTable) {
    const CasoGrupo& c = GetParam();
    // The row name is streamed again so it shows in the failure text next to the two values.
    EXPECT_EQ(TTabelasAplicacao::GrupoAplicacaoValido(c.ano, c.grupo), c.valido) << c.nome;
}

// The prefix "Tabela" and NomeDoCaso give full names such as
// Tabela/GrupoAplicacaoTest.FollowsTheYearTable/110_in_every_year.
INSTANTIATE_TEST_SUITE_P(Tabela, GrupoAplicacaoTest, ::testing::ValuesIn(kGrupos), NomeDoCaso<CasoGrupo>);

struct CasoDesdobro {
    const char* nome;
    int ano;
    const char* grupo;
    const char* desdobro;
    bool valido;
};

// The detail is compared as text and not as a number outside some groups. For 110, "000" and
// "0000" pass but "00" counts as a detail and is refused. For 100, "00" passes. The special pairs
// (261, 274) depend on the year, while 264 takes any detail. Blank group or detail texts are
// refused.
const CasoDesdobro kDesdobros[] = {
    {"special pair 261/003 from 2023", 2023, "261", "003", true},
    {"special pair 261/003 refused in 2022", 2022, "261", "003", false},
    {"special pair 261/002 in 2022", 2022, "261", "002", true},
    {"special pair 274/001 in 2021", 2021, "274", "001", true},
    {"special pairs none before 2021", 2020, "261", "001", false},
    {"264 accepts any detail", 2020, "264", "007", true},
    {"110 with no detail every year", 2016, "110", "000", true},
    {"110 with detail 0000", 2023, "110", "0000", true},
    {"110 with detail 005 refused", 2023, "110", "005", false},
    {"110 with detail 00 is a detail", 2023, "110", "00", false},
    {"100 with detail 00 accepts any detail", 2023, "100", "00", true},
    {"group outside the list", 2023, "999", "000", false},
    {"group 0 takes no detail before 2018", 2017, "000", "000", false},
    {"blank group", 2023, " ", "000", false},
    {"blank detail", 2023, "110", " ", false},
    {"112 accepts a detail from 2022", 2022, "112", "001", true},
    {"112 refuses a detail in 2021", 2021, "112", "001", false},
    {"286 accepts a detail in 2021", 2021, "286", "010", true},
    {"286 refuses a detail in 2020", 2020, "286", "010", false},
    {"312 accepts a detail in 2020", 2020, "312", "010", true},
    {"312 refuses a detail in 2019", 2019, "312", "010", false},
    {"301 accepts a detail in 2018", 2018, "301", "010", true},
    {"301 refuses a detail before 2018", 2017, "301", "010", false},
    {"300 accepts a detail before 2018", 2016, "300", "010", true},
    {"801 accepts a detail from 2023", 2023, "801", "010", true},
};

void PrintTo(const CasoDesdobro& c, std::ostream* os) {
    *os << c.nome;
}

class DesdobroAplicacaoTest : public ::testing::TestWithParam<CasoDesdobro> {};

TEST_P(DesdobroAplicacaoTest, FollowsTheYearTables) {
    const CasoDesdobro& c = GetParam();
    // The group and detail go in as text, just as the table rows hold them.
    EXPECT_EQ(TTabelasAplicacao::DesdobroAplicacaoValido(c.ano, c.grupo, c.desdobro), c.valido) << c.nome;
}

INSTANTIATE_TEST_SUITE_P(Tabela, DesdobroAplicacaoTest, ::testing::ValuesIn(kDesdobros),
                         NomeDoCaso<CasoDesdobro>);

TEST(TabelasAplicacaoTest, TextsThatAreNoIntegerRaiseAConversionError) {
    // "1A0" is no integer, so checking the group raises the conversion error instead of giving
    // false.
    EXPECT_THROW(TTabelasAplicacao::GrupoAplicacaoValido(2023, "1A0"), ErroConversao);
    // 261 is a special-pair group, so its detail is read as an integer and "0X1" raises the error.
    EXPECT_THROW(TTabelasAplicacao::DesdobroAplicacaoValido(2023, "261", "0X1"), ErroConversao);
    // Outside the special pairs the detail is never read as a number.
    EXPECT_FALSE(TTabelasAplicacao::DesdobroAplicacaoValido(2023, "110", "0X1"));
}

} // namespace
