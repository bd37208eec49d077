/*
 * Checks three things: how TCatec splits a dotted code into six parts and joins it back, how
 * TCodre cuts a code to the length set for a state and year, and the state helpers of TPCASPUF and
 * ApenasDigitos. Each parameterised suite runs its rows (CasoSepara, CasoCodre) through one
 * TEST_P. The other tests call the functions directly, and no state is shared between cases.
 */
#include "rules/TCatec.h"
#include "core/Funcoes.h"
#include "rules/TCodre.h"
#include "rules/TPCASP.h"
#include "rules/TPCASPUF.h"
#include <gtest/gtest.h>

namespace {

// One splitting case; PrintTo makes gtest show the row by nome instead of dumping the QString
// bytes of the parameter.
struct CasoSepara {
    const char* nome;
    QString valor;
    QStringList partes; // Categoria, Grupo, Modalidade, Elemento, Desdobro, Subdesdobro
    friend void PrintTo(const CasoSepara& C, std::ostream* S) { *S << C.nome; }
};

class SeparaCatec : public ::testing::TestWithParam<CasoSepara> {};

TEST_P(SeparaCatec, Partes) {
    const CasoSepara& C = GetParam();
    // Packing the six fields into one QStringList compares the whole split at once, so a failure
    // prints both lists side by side.
    const TCatec T(C.valor);
    EXPECT_EQ((QStringList{T.Categoria, T.Grupo, T.Modalidade, T.Elemento, T.Desdobro, T.Subdesdobro}),
              C.partes);
}

// Parts after the fifth are concatenated into Subdesdobro, so '01' and '02' give '0102'. A
// trailing dot adds an empty part, which joined to '01' still leaves '01'. Double quotes group a
// part as in CSV, and a doubled quote inside them reads as one quote. A single quote and accented
// letters stay as data. A NUL character ends the text, so the '.90' after it is never read.
INSTANTIATE_TEST_SUITE_P(
    TCatec, SeparaCatec,
    ::testing::Values(
        CasoSepara{"dotted", "3.3.90.39.00", {"3", "3", "90", "39", "00", ""}},
        CasoSepara{"sub_detail_parts_joined", "3.3.90.39.00.01.02", {"3", "3", "90", "39", "00", "0102"}},
        CasoSepara{"missing_parts_stay_empty", "3.3.90", {"3", "3", "90", "", "", ""}},
        CasoSepara{"blank_separates_too", "3.3.90 39.00", {"3", "3", "90", "39", "00", ""}},
        CasoSepara{"blanks_around_separator_ignored", " 3 . 3.90", {"3", "3", "90", "", "", ""}},
        CasoSepara{"double_quotes_group_a_part", "3.\"3.9\".39", {"3", "3.9", "39", "", "", ""}},
        CasoSepara{"doubled_quote_inside_quotes", "3.\"a\"\"b\".1", {"3", "a\"b", "1", "", "", ""}},
        CasoSepara{"empty_part_between_separators", "3..90", {"3", "", "90", "", "", ""}},
        CasoSepara{"separator_at_the_end_adds_an_empty_part",
                   "3.3.90.39.00.01.",
                   {"3", "3", "90", "39", "00", "01"}},
        CasoSepara{"quote_and_accent_kept", "3.3.9'0.Ç9", {"3", "3", "9'0", "Ç9", "", ""}},
        CasoSepara{"nul_ends_the_text", QString("3.3") + QChar(0) + ".90", {"3", "3", "", "", "", ""}},
        CasoSepara{"empty", "", {"", "", "", "", "", ""}}));

TEST(TCatec, ToStringJoinsAndCompletes) {
    EXPECT_EQ(TCatec("3.3.90.39").ToString(), "3.3.90.39");
    EXPECT_EQ(TCatec("3.3.90.39.00.01").ToString(), "3.3.90.39.00.01");
    EXPECT_EQ(TCatec("3.3.90.39.00").ToString(UfSP, "2023"), "3390390000");
    EXPECT_EQ(TCatec("3.3.90.39.00.01").ToString(UfSP, "2023"), "3390390001");
    EXPECT_EQ(TCatec("3.3.90.39").ToString(UfSP, "x"), "33903900");
    EXPECT_EQ(TCatec("3.3.90.39.00").ToString(UfTO, "2023"), "3390390000000000");
    EXPECT_EQ(TCatec("3.3.90.39.00").ToString(UfNenhuma, "2023"), "33903900");
}

// uf and ano choose the cut length; esperado is the exact digit string ToString must return.
struct CasoCodre {
    const char* nome;
    TPCASPUF uf;
    QString ano;
    QString codre;
    QString esperado;
    friend void PrintTo(const CasoCodre& C, std::ostream* S) { *S << C.nome; }
};

class CortaCodre : public ::testing::TestWithParam<CasoCodre> {};

TEST_P(CortaCodre, PelaFaixaDoAno) {
    const CasoCodre& C = GetParam();
    EXPECT_EQ(TCodre(C.codre).ToString(C.uf, C.ano), C.esperado);
}

// The digits are cut to the length for the state and year. SP keeps ten digits in 2020
// (1112501101) and eight in 2018 and 2017. MS keeps twelve in 2021 and eight in 2020. AL keeps
// sixteen in 2017 and fourteen in 2018, and BA twelve in 2019. A code shorter than the length is
// returned whole. UfNenhuma gives the empty string.
INSTANTIATE_TEST_SUITE_P(
    TCodre, CortaCodre,
    ::testing::Values(CasoCodre{"SP_2020_ten", UfSP, "2020", "1.1.1.2.50.1.1.01.02", "1112501101"},
                      CasoCodre{"SP_2018_eight", UfSP, "2018", "1.1.1.2.50.1.1.01.02", "11125011"},
                      CasoCodre{"SP_2017_eight", UfSP, "2017", "111250110102", "11125011"},
                      CasoCodre{"MS_2021_twelve", UfMS, "2021", "1.1.1.2.50.1.1.01.02.03", "111250110102"},
                      CasoCodre{"MS_2020_eight", UfMS, "2020", "1.1.1.2.50.1.1.01.02.03", "11125011"},
                      CasoCodre{"AL_2017_sixteen", UfAL, "2017", "1234567890123456789", "1234567890123456"},
                      CasoCodre{"AL_2018_fourteen", UfAL, "2018", "1234567890123456789", "12345678901234"},
                      CasoCodre{"BA_2019_twelve", UfBA, "2019", "1234567890123456789", "123456789012"},
                      CasoCodre{"shorter_code_whole", UfTO, "2024", "1.1.1", "111"},
                      CasoCodre{"no_state_nothing", UfNenhuma, "2024", "1.1.1", ""}));

// Unlike TCatec with the year 'x' above, TCodre needs the year as a number here. A year that is
// not a number raises ErroConversao, whose message contains the bad text. FAIL marks the case if
// nothing is thrown.
TEST(TCodre, YearThatIsNotANumberRaisesTheConversionError) {
    try {
        TCodre("1.1").ToString(UfSP, "20x4");
        FAIL();
    } catch (const ErroConversao& E) {
        EXPECT_NE(QString::fromStdString(E.what()).indexOf("20x4"), -1) << E.what();
    }
}

// RetornaUF is the inverse of ListaUF: each listed code maps back to its index, and lower case is
// accepted. Unknown, empty or one-letter text maps to UfNenhuma.
TEST(TPCASPUF, ListaERetorna) {
    ASSERT_EQ(ListaUF().size(), QuantidadeUF);
    EXPECT_EQ(ListaUF().first(), "AC");
    EXPECT_EQ(ListaUF().last(), "TO");
    EXPECT_EQ(RetornaUF("SP"), UfSP);
    EXPECT_EQ(RetornaUF("rs"), UfRS);
    EXPECT_EQ(RetornaUF("ZZ"), UfNenhuma);
    EXPECT_EQ(RetornaUF(""), UfNenhuma);
    EXPECT_EQ(RetornaUF("S"), UfNenhuma);
    for (int I = 0; I < QuantidadeUF; ++I)
        EXPECT_EQ(RetornaUF(ListaUF()[I]), I);
}

// For UfNenhuma, and for a value cast to TPCASPUF outside the states, both tables answer emptily
// instead of failing: no default sub-detail and a code length of 0.
TEST(TPCASPUF, TablesOutsideTheStatesAreEmpty) {
    EXPECT_EQ(SubdesdobroPadrao(UfNenhuma), "");
    EXPECT_EQ(SubdesdobroPadrao(static_cast<TPCASPUF>(27)), "");
    EXPECT_EQ(TamanhoCodreUF(UfNenhuma, 2024), 0);
    EXPECT_EQ(TamanhoCodreUF(static_cast<TPCASPUF>(27), 2024), 0);
    EXPECT_EQ(TamanhoCodreUF(UfSP, 2019), 10);
    EXPECT_EQ(TamanhoCodreUF(UfSP, 2018), 8);
}

// Only ASCII 0 to 9 are kept, in their order. Dots, dashes, letters, accents, quotes and blanks
// are dropped, and empty input gives empty output.
TEST(ApenasDigitos, KeepsTheDigits) {
    EXPECT_EQ(ApenasDigitos("1.2-3a"), "123");
    EXPECT_EQ(ApenasDigitos("Ç'9 ٣"), "9"); // other scripts' digits are not 0 to 9
    EXPECT_EQ(ApenasDigitos(""), "");
}

} // namespace
