/*
 * Table-driven tests for the code validators and the supplier document formatter. Each validator
 * takes its string by reference, so every case checks the returned verdict and then the string
 * itself. Accepted input may be normalized in place: an empty bank becomes 001, a lower-case unit
 * is upper-cased, and eight CEP digits gain a hyphen. Refused input is left as it was. The
 * formatter returns an optional: no value means the digit count matched no rule, and an empty
 * QVariant means a rule applied but produced no tax number.
 */
#include "monthly/TValidacoesCodigo.h"
#include <gtest/gtest.h>

namespace {

struct CasoCodigo {
    const char* nome;
    const char* entrada;
    bool valido;
    const char* depois; // the caller's variable afterwards
};

// Only whole codes of the list pass. A fragment ("00"), the separator ("- 0") or two codes joined
// with it all fail, so validation cannot be a search inside the list's text. "1" fails because the
// comparison is on the exact three-digit text.
const CasoCodigo kBancos[] = {
    {"empty becomes 001", "", true, "001"},
    {"first code", "001", true, "001"},
    {"341 accepted", "341", true, "341"},
    {"342 refused", "342", false, "342"},
    {"last code", "757", true, "757"},
    {"a fragment of the list is no code", "00", false, "00"},
    {"the separator is no code", "- 0", false, "- 0"},
    {"two codes together are no code", "001 - 002", false, "001 - 002"},
    {"without zeros is another text", "1", false, "1"},
};

TEST(ValidaBancoTest, WholeCodesOfTheListOnly) {
    for (const auto& c : kBancos) {
        // A local copy is needed because the validator may rewrite its argument, and the next line
        // reads that rewrite.
        QString e = c.entrada;
        EXPECT_EQ(TValidacoesCodigo::VALIDA_BANCO(e), c.valido) << c.nome;
        EXPECT_EQ(e, c.depois) << c.nome;
    }
    // Fixes the list at 159 codes, so adding or removing a code must also change this count.
    EXPECT_EQ(TValidacoesCodigo::CodigosBanco().size(), 159);
}

const CasoCodigo kUfs[] = {
    {"lower case is upper-cased", "sp", true, "SP"},
    {"empty becomes SP", "", true, "SP"},
    {"single letter refused", "S", false, "S"},
    {"every unit", "TO", true, "TO"},
    {"unknown pair", "XX", false, "XX"},
    {"a fragment across units", "C - A", false, "C - A"},
    {"three letters", "SPA", false, "SPA"},
};

TEST(ValidaUfTest, WholeAbbreviationsOnly) {
    for (const auto& c : kUfs) {
        QString e = c.entrada;
        EXPECT_EQ(TValidacoesCodigo::VALIDA_UF(e), c.valido) << c.nome;
        EXPECT_EQ(e, c.depois) << c.nome;
    }
}

// The digits are counted after blanks and dots are dropped: " 01.310 100 " holds 8 digits and
// becomes "01310-100". Seven or nine digits fail and leave the text untouched.
const CasoCodigo kCeps[] = {
    {"with hyphen", "01310-100", true, "01310-100"},
    {"without hyphen", "01310100", true, "01310-100"},
    {"with dots and blanks", " 01.310 100 ", true, "01310-100"},
    {"seven digits unchanged", "0131010", false, "0131010"},
    {"nine digits unchanged", "013101000", false, "013101000"},
    {"empty", "", false, ""},
};

TEST(ValidaCepTest, EightDigitsAreRewritten) {
    for (const auto& c : kCeps) {
        QString e = c.entrada;
        EXPECT_EQ(TValidacoesCodigo::Valida_CEP(e), c.valido) << c.nome;
        EXPECT_EQ(e, c.depois) << c.nome;
    }
}

TEST(DocumentoFornecedorTest, MasksByNumberOfDigits) {
    struct Caso {
        const char* nome;
        const char* entrada;
        bool regra;
        QVariant saida;
    };
    // Eleven digits take the individual mask and 14 take the company mask; 15 are cut to the first
    // 14. Nine or zero digits match a rule but give an empty QVariant. Twelve and thirteen match
    // no rule at all.
    const Caso casos[] = {
        {"individual, any punctuation", "123 456.789/09", true, QString("123.456.789-09")},
        {"company", "11222333000181", true, QString("11.222.333/0001-81")},
        {"company with extra digits", "112223330001819", true, QString("11.222.333/0001-81")},
        {"nine digits: no tax number", "123456789", true, QVariant()},
        {"empty: no tax number", "", true, QVariant()},
        {"twelve digits left alone", "123456789012", false, QVariant()},
        {"thirteen digits left alone", "1234567890123", false, QVariant()},
    };
    for (const auto& c : casos) {
        const auto r = TValidacoesCodigo::FormataDocumentoFornecedor(c.entrada);
        ASSERT_EQ(r.has_value(), c.regra) << c.nome;
        if (r) {
            EXPECT_EQ(*r, c.saida) << c.nome;
        }
    }
}

} // namespace
