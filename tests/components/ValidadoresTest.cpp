/*
 * Table-driven checks of the CNPJ and CPF validators and of the fixed list behind
 * DescricaoFiltroFonteRecurso. Each case carries a label printed on failure, so a failing case
 * names the rule it breaks: accepted punctuation, check digits, repeated digits, length or
 * non-ASCII digits.
 */
#include "components/DescricaoFiltroFonteRecurso.h"
#include "components/TEvCheckCNPJ.h"
#include "components/TEvCheckCPF.h"
#include <gtest/gtest.h>

namespace {

struct CasoDocumento {
    const char* nome;
    const char* texto;
    bool valido;
};

// A text is valid only with fourteen digits and both check digits right. Dots, slash, hyphen,
// blanks and underscores are skipped, while a comma or a letter makes the text invalid. A number
// made of one repeated digit is refused, and a valid CPF fails on length.
const CasoDocumento kCasosCNPJ[] = {
    {"formatted valid number", "11.222.333/0001-81", true},
    {"digits only", "11222333000181", true},
    {"the demo client", "98765432/0001-98", true},
    {"blanks and underscores are ignored", " 11_222_333 0001 81 ", true},
    {"wrong first check digit", "11.222.333/0001-71", false},
    {"wrong second check digit", "11.222.333/0001-82", false},
    {"all digits equal", "00.000.000/0000-00", false},
    {"all ones", "11111111111111", false},
    {"a letter", "11.222.333/0001-8A", false},
    {"a comma is not accepted punctuation", "11,222,333/0001-81", false},
    {"thirteen digits", "1122233300018", false},
    {"fifteen digits", "112223330001810", false},
    {"empty", "", false},
    {"a valid CPF is not a CNPJ", "529.982.247-25", false},
};

// The same rules with eleven digits, and a slash is skipped here too.
const CasoDocumento kCasosCPF[] = {
    {"formatted valid number", "529.982.247-25", true},
    {"digits only", "52998224725", true},
    {"wrong first check digit", "529.982.247-35", false},
    {"wrong second check digit", "529.982.247-24", false},
    {"all digits equal", "111.111.111-11", false},
    {"stray character", "529.982.247-2x", false},
    {"slash is accepted punctuation", "529/982/247-25", true},
    {"ten digits", "5299822472", false},
    {"empty", "", false},
};

TEST(ValidadoresTest, CNPJ) {
    for (const CasoDocumento& c : kCasosCNPJ)
        EXPECT_EQ(TEvCheckCNPJ::IsValid(QString::fromUtf8(c.texto)), c.valido) << c.nome;
}

TEST(ValidadoresTest, CPF) {
    for (const CasoDocumento& c : kCasosCPF)
        EXPECT_EQ(TEvCheckCPF::IsValid(QString::fromUtf8(c.texto)), c.valido) << c.nome;
}

TEST(ValidadoresTest, NonAsciiDigitsAreStrayCharacters) {
    // Arabic-Indic digits are digits to Qt but never part of a tax number.
    EXPECT_FALSE(TEvCheckCPF::IsValid(QString::fromUtf8("٥٢٩٩٨٢٢٤٧٢٥")));
}

// Indexes 0 to 15 have descriptions. The outside values tested, including 16, 255 and -1, give an
// empty string.
TEST(DescricaoFiltroFonteRecursoTest, SixteenCategoriesThenEmpty) {
    EXPECT_EQ(DescricaoFiltroFonteRecurso(0), QString::fromUtf8("Ensino Infantil - Creche (R.Próprios-25%)"));
    EXPECT_EQ(DescricaoFiltroFonteRecurso(6),
              QString::fromUtf8("Fundeb Prof .Educação Básica - Fundamental"));
    EXPECT_EQ(DescricaoFiltroFonteRecurso(12), QString::fromUtf8("Saúde Vínculado(100%)"));
    EXPECT_EQ(DescricaoFiltroFonteRecurso(15), QString::fromUtf8("Transf.União Emenda Parlam. bancada"));
    for (int i = 0; i < 16; ++i)
        EXPECT_FALSE(DescricaoFiltroFonteRecurso(i).isEmpty()) << i;
    EXPECT_EQ(DescricaoFiltroFonteRecurso(16), "");
    EXPECT_EQ(DescricaoFiltroFonteRecurso(17), "");
    EXPECT_EQ(DescricaoFiltroFonteRecurso(255), "");
    EXPECT_EQ(DescricaoFiltroFonteRecurso(-1), "");
}

} // namespace
