/*
 * Checks the funding-source validators against tables of state, year and text, where each case
 * expects acceptance, refusal or an ErroConversao whose message names a given text. One
 * TVerificacoesCadastro is built for the whole suite over the demo and reference databases, and
 * every fixture case reaches it through em, which sets its state and year just before the
 * validator runs. confere turns one case into either a boolean comparison or a check of the exact
 * conversion message. Further tests pin how LeCodigo parses integers, the sizes of the composite
 * detail lists per state and year, and the national source list per year.
 */
#include "core/Funcoes.h"
#include "rules/TVerificacoesCadastro.h"
#include "rules/checks/TListaFonteSTN.h"
#include "rules/checks/TRegraFonte.h"
#include "tests/support/BancoTeste.h"
#include <gtest/gtest.h>

namespace {

// The validators read only UF and Mexer: one object on the demo, its state and year set per case.
class ValidadoresFonteTest : public ::testing::Test {
protected:
    // Runs once per suite, so all fixture tests share these three objects; both databases are
    // opened before the validator object that takes their parameters.
    static void SetUpTestSuite() {
        banco = new BancoTeste("DEMO.FDB");
        pcasp = new BancoTeste("TCE_PCASP.FDB");
        v = new TVerificacoesCadastro(QString(), banco->parametros(), pcasp->parametros(), false, -1);
    }
    // Deletes in the reverse order of creation, so the validator object goes before the databases
    // it was built over.
    static void TearDownTestSuite() {
        delete v;
        delete pcasp;
        delete banco;
    }
    // Changes the shared object in place and returns it, so the year reaches the validators as
    // text, e.g. 2021 becomes "2021"; every case sets both fields, so no state or year carries
    // over from the case before.
    static TVerificacoesCadastro& em(const char* uf, int ano) {
        v->UF = QString::fromLatin1(uf);
        v->Mexer = QString::number(ano);
        return *v;
    }
    // Static inline members give one pointer each for the whole suite, which SetUpTestSuite fills
    // and TearDownTestSuite frees.
    static inline BancoTeste* banco = nullptr;
    static inline BancoTeste* pcasp = nullptr;
    static inline TVerificacoesCadastro* v = nullptr;
};

// Erro means the validator must throw ErroConversao rather than return.
enum Esperado { Falso, Verdadeiro, Erro };

struct Caso {
    const char* nome;
    const char* uf;
    int ano;
    const char* x;
    Esperado esperado;
    // Only Erro cases read this; the PA case "A0012017" sets it to "A001" because the message
    // names only that part of the argument.
    const char* nomeado = nullptr; // the text the conversion error names, when not the argument
};

void confere(const Caso& c, const std::function<bool(const QString&)>& validador) {
    SCOPED_TRACE(c.nome);
    const QString x = QString::fromUtf8(c.x);
    // If the validator returns instead of throwing, its result is discarded and the case fails; an
    // exception of any other type is not caught here.
    if (c.esperado == Erro) {
        try {
            validador(x);
            ADD_FAILURE() << "no conversion error";
        } catch (const ErroConversao& e) {
            // Without nomeado the message must quote the whole argument as given, blanks included,
            // e.g. "'1 ' não é um valor inteiro válido".
            const QString nomeado = c.nomeado ? QString::fromUtf8(c.nomeado) : x;
            EXPECT_EQ(e.mensagem(), "'" + nomeado + "' não é um valor inteiro válido");
        }
        return;
    }
    // Verdadeiro expects true, and Falso expects false.
    EXPECT_EQ(validador(x), c.esperado == Verdadeiro);
}

// LeCodigo allows leading spaces and one sign, and then digits only, up to the end of the text.
TEST(LeituraDeCodigo, LeadingBlanksAndOneSignThenDigitsOnly) {
    EXPECT_EQ(LeCodigo("05"), 5);
    EXPECT_EQ(LeCodigo("  -12"), -12);
    EXPECT_EQ(LeCodigo("+7"), 7);
    EXPECT_EQ(LeCodigo("2147483647"), 2147483647);
    // The LL suffix keeps the expected value a 64-bit literal; the input is the lowest 32-bit
    // value, so it is still accepted without the second argument.
    EXPECT_EQ(LeCodigo("-2147483648"), -2147483648LL);
    // The true argument widens the accepted range: 2899000002 is above 2147483647 and is read
    // whole.
    EXPECT_EQ(LeCodigo("2899000002", true), 2899000002LL);
    // Every one of these throws: empty or blank-only text, a trailing blank, a letter, two signs,
    // a sign with no digits, 2147483648 (one past the 32-bit maximum without the flag), a decimal
    // point, and a leading tab, since only spaces are skipped.
    for (const char* ruim : {"", " ", "1 ", "1a", "--1", "+", "2147483648", "1.0", "\t1"}) {
        SCOPED_TRACE(ruim);
        EXPECT_THROW(LeCodigo(QString::fromLatin1(ruim)), ErroConversao);
    }
    // The message quotes the whole argument, not just the part that fails.
    try {
        LeCodigo("12x");
        FAIL();
    } catch (const ErroConversao& e) {
        EXPECT_EQ(e.mensagem(), "'12x' não é um valor inteiro válido");
    }
}

// These cases show that an empty text is judged by the rule, e.g. PA refuses it, while a blank
// text can go on to conversion and raise; MS trims " 2 " first; and MA 2019 accepts "x" without
// converting it.
TEST_F(ValidadoresFonteTest, UseIdentifier) {
    const Caso casos[] = {
        {"SP has no rule: empty accepted", "SP", 2024, "", Verdadeiro},
        {"PA accepts 05", "PA", 2020, "05", Verdadeiro},
        {"PA refuses 6", "PA", 2020, "6", Falso},
        {"PA refuses empty", "PA", 2020, "", Falso},
        {"PA blank raises", "PA", 2020, " ", Erro},
        {"MS 2021 accepts empty", "MS", 2021, "", Verdadeiro},
        {"MS 2021 accepts two blanks", "MS", 2021, "  ", Verdadeiro},
        {"MS 2022 refuses empty", "MS", 2022, "", Falso},
        {"MS 2022 refuses two blanks", "MS", 2022, "  ", Falso},
        {"MS trims the argument", "MS", 2023, " 2 ", Verdadeiro},
        {"MA 2019 accepts x unconverted", "MA", 2019, "x", Verdadeiro},
        {"MA 2019 refuses empty", "MA", 2019, "", Falso},
        {"MA 2019 blank is not empty", "MA", 2019, " ", Verdadeiro},
        {"PI 2018 refuses everything", "PI", 2018, "1", Falso},
        {"PI 2020 empty raises", "PI", 2020, "", Erro},
        {"MT 2023 accepts 5", "MT", 2023, "5", Verdadeiro},
        {"MT 2015 refuses 6", "MT", 2015, "6", Falso},
        {"MT 2016 accepts 6", "MT", 2016, "6", Verdadeiro},
        {"RN 2021 accepts anything", "RN", 2021, "abc", Verdadeiro},
        {"RN 2019 empty raises", "RN", 2019, "", Erro},
        {"BA 2023 refuses 3", "BA", 2023, "3", Falso},
        {"RO 2022 accepts 6", "RO", 2022, "6", Verdadeiro},
        {"trailing blank raises", "CE", 2020, "1 ", Erro},
    };
    // The lambda captures c by reference and calls em inside, so the state and year are set again
    // right before each call.
    for (const Caso& c : casos)
        confere(c, [&](const QString& x) { return em(c.uf, c.ano).VALIDA_IDUSO_FR(x); });
}

// Length counts here: RN 2021 refuses "90" but accepts "090", while PB 2019 and RS 2023 accept
// only the bare digit. CE accepts 500 only in 2022 and 2023, and a year with no rule accepts any
// text except empty.
TEST_F(ValidadoresFonteTest, SourceGroup) {
    const Caso casos[] = {
        {"RN 2021 accepts 090", "RN", 2021, "090", Verdadeiro},
        {"RN 2021 refuses 90 (length)", "RN", 2021, "90", Falso},
        {"RN 2021 accepts 001", "RN", 2021, "001", Verdadeiro},
        {"PB 2019 accepts 1", "PB", 2019, "1", Verdadeiro},
        {"PB 2019 refuses 01", "PB", 2019, "01", Falso},
        {"PB 2022 empty raises", "PB", 2022, "", Erro},
        {"CE 2021 refuses 500", "CE", 2021, "500", Falso},
        {"CE 2022 accepts 500", "CE", 2022, "500", Verdadeiro},
        {"CE 2023 accepts 500", "CE", 2023, "500", Verdadeiro},
        {"CE 2024 refuses 500", "CE", 2024, "500", Falso},
        {"CE 2022 refuses 502", "CE", 2022, "502", Falso},
        {"CE 2023 accepts 502", "CE", 2023, "502", Verdadeiro},
        {"RS 2023 accepts 9", "RS", 2023, "9", Verdadeiro},
        {"RS 2023 refuses 09", "RS", 2023, "09", Falso},
        {"SP 2021 accepts 19", "SP", 2021, "19", Verdadeiro},
        {"SP 2020 refuses 19", "SP", 2020, "19", Falso},
        {"SP refuses blank", "SP", 2024, "  ", Falso},
        {"MG 2023 adds 502", "MG", 2023, "502", Verdadeiro},
        {"MG 2023 drops 757", "MG", 2023, "757", Falso},
        {"MG 2017 other entity raises", "MG", 2017, "ABC", Erro},
        {"year without rule refuses empty", "RO", 2015, "", Falso},
        {"year without rule accepts the rest", "RO", 2015, "77", Verdadeiro},
        {"PB 2017 without rule accepts x", "PB", 2017, "x", Verdadeiro},
    };
    // Each case sets its own state and year on the shared object right before VALIDA_GRUPO_FR
    // runs.
    for (const Caso& c : casos)
        confere(c, [&](const QString& x) { return em(c.uf, c.ano).VALIDA_GRUPO_FR(x); });
}

// The cases show that a four-digit text is needed where a rule exists: RR and MS accept "0000" but
// refuse "0", and RS refuses "500". A leading blank passes, while a trailing blank raises, as
// LeCodigo does.
TEST_F(ValidadoresFonteTest, SourceCode) {
    const Caso casos[] = {
        {"SP has no rule", "SP", 2024, "abc", Verdadeiro},
        {"RS 2023 accepts 0500", "RS", 2023, "0500", Verdadeiro},
        {"RS 2023 refuses 500", "RS", 2023, "500", Falso},
        {"RR 2023 accepts leading blank", "RR", 2023, " 1001", Verdadeiro},
        {"RR 2023 refuses 01001", "RR", 2023, "01001", Falso},
        {"RR 2023 trailing blank raises", "RR", 2023, "1001 ", Erro},
        {"RR 2023 accepts 0000", "RR", 2023, "0000", Verdadeiro},
        {"RR 2023 refuses 0", "RR", 2023, "0", Falso},
        {"MS 2023 accepts 0000", "MS", 2023, "0000", Verdadeiro},
        {"MS 2023 refuses 0", "MS", 2023, "0", Falso},
        {"TO 2022 accepts 9015", "TO", 2022, "9015", Verdadeiro},
        {"TO 2022 refuses 3210", "TO", 2022, "3210", Falso},
        {"MG 2023 accepts 007", "MG", 2023, "007", Verdadeiro},
        {"MG 2023 refuses 7", "MG", 2023, "7", Falso},
        {"RN 2021 text 0040 trimmed", "RN", 2021, " 0040 ", Verdadeiro},
        {"RN 2021 refuses 40", "RN", 2021, "40", Falso},
        {"RN 2022 empty raises", "RN", 2022, "", Erro},
        {"PB 2017 empty refused", "PB", 2017, "", Falso},
        {"PB 2017 non-empty accepted", "PB", 2017, "123", Verdadeiro},
        {"BA 2020 blank raises", "BA", 2020, " ", Erro},
    };
    // Each case sets its own state and year on the shared object right before VALIDA_CODIGO_FR
    // runs.
    for (const Caso& c : casos)
        confere(c, [&](const QString& x) { return em(c.uf, c.ano).VALIDA_CODIGO_FR(x); });
}

// The CE 2022 codes are ten digits and go past the 32-bit range, e.g. 2899000002, so they must be
// read in the wider range. The last case, twenty nines, exceeds 64 bits and raises. For PA 2018 an
// eight-character text pairs a four-character group with a year: 20012017 passes, 20012018 fails,
// and 1001XXXX passes without its tail being converted. For AL 2022 the error names "A00", the
// three characters after the first.
TEST_F(ValidadoresFonteTest, SourceDetail) {
    const Caso casos[] = {
        {"CE 2022 1899000002", "CE", 2022, "1899000002", Verdadeiro},
        {"CE 2022 2899000002 first digit 1 only", "CE", 2022, "2899000002", Falso},
        {"CE 2022 2500000000", "CE", 2022, "2500000000", Verdadeiro},
        {"CE 2021 2140000000", "CE", 2021, "2140000000", Verdadeiro},
        {"CE 2022 refuses 2140000000", "CE", 2022, "2140000000", Falso},
        {"CE 2024 without rule accepts", "CE", 2024, "1", Verdadeiro},
        {"CE 2024 without rule refuses empty", "CE", 2024, "", Falso},
        {"PA 2018 20012017", "PA", 2018, "20012017", Verdadeiro},
        {"PA 2018 20012018", "PA", 2018, "20012018", Falso},
        {"PA 2018 2001", "PA", 2018, "2001", Falso},
        {"PA 2018 1001XXXX", "PA", 2018, "1001XXXX", Verdadeiro},
        {"PA 2018 A001 raises", "PA", 2018, "A001", Erro},
        {"PA 2018 group and year: the group is named", "PA", 2018, "A0012017", Erro, "A001"},
        {"PA 2019 1001", "PA", 2019, "1001", Falso},
        {"PA 2019 10010000", "PA", 2019, "10010000", Verdadeiro},
        {"AL 2022 15000000", "AL", 2022, "15000000", Verdadeiro},
        {"AL 2022 150000000", "AL", 2022, "150000000", Verdadeiro},
        {"AL 2022 1500", "AL", 2022, "1500", Falso},
        {"AL 2022 1500A000", "AL", 2022, "1500A000", Falso},
        {"AL 2022 1A000000 raises on its source", "AL", 2022, "1A000000", Erro, "A00"},
        {"RS 2023 0", "RS", 2023, "0", Verdadeiro},
        {"RS 2023 000", "RS", 2023, "000", Verdadeiro},
        {"RS 2023 01001", "RS", 2023, "01001", Verdadeiro},
        {"RS 2023 12", "RS", 2023, "12", Falso},
        {"RS 2023 2122", "RS", 2023, "2122", Falso},
        {"RS 2023 empty", "RS", 2023, "", Falso},
        {"MA 2022 0000", "MA", 2022, "0000", Verdadeiro},
        {"MA 2022 1", "MA", 2022, "1", Falso},
        {"MA 2023 empty", "MA", 2023, "", Verdadeiro},
        {"MA 2023 x", "MA", 2023, "x", Verdadeiro},
        {"RO 2019 98", "RO", 2019, "98", Verdadeiro},
        {"RO 2019 9999", "RO", 2019, "9999", Verdadeiro},
        {"RO 2019 99", "RO", 2019, "99", Falso},
        {"RO 2016 99", "RO", 2016, "99", Verdadeiro},
        {"RO 2016 86", "RO", 2016, "86", Falso},
        {"MT 2016 22000", "MT", 2016, "22000", Falso},
        {"MT 2021 22000", "MT", 2021, "22000", Verdadeiro},
        {"SE 2023 98981401", "SE", 2023, "98981401", Verdadeiro},
        {"SE 2023 18981401", "SE", 2023, "18981401", Verdadeiro},
        {"SE 2023 17060000", "SE", 2023, "17060000", Falso},
        {"SE 2023 17063110", "SE", 2023, "17063110", Verdadeiro},
        {"PE 2022 95001001", "PE", 2022, "95001001", Verdadeiro},
        {"PE 2022 35001001", "PE", 2022, "35001001", Falso},
        {"PE 2020 refuses everything", "PE", 2020, "15000000", Falso},
        {"SP accepts anything", "SP", 2024, "", Verdadeiro},
        {"beyond 64 bits raises", "CE", 2022, "99999999999999999999", Erro},
    };
    // Each case sets its own state and year on the shared object right before VALIDA_FONRO_FR
    // runs.
    for (const Caso& c : casos)
        confere(c, [&](const QString& x) { return em(c.uf, c.ano).VALIDA_FONRO_FR(x); });
}

// The state is fixed at SP and only the year varies. The cases show that separators and one
// leading zero do not matter: "1001-0000" and "01.001.0000" both match 1.001.0000. An empty text
// passes only in 2018, the year whose list is empty.
TEST_F(ValidadoresFonteTest, StnCodes) {
    struct {
        const char* nome;
        int ano;
        const char* f;
        bool esperado;
    } const casos[] = {
        {"2019 1.001.0000", 2019, "1.001.0000", true},
        {"2019 leading zero", 2019, "01.001.0000", true},
        {"2019 other separator", 2019, "1001-0000", true},
        {"2019 1.001.0001", 2019, "1.001.0001", false},
        {"2019 9.500", 2019, "9.500", false},
        {"2019 410.0391 shared with the catalogue", 2019, "1.410.0391", true},
        {"2020 drops 410.0131", 2020, "1.410.0131", false},
        {"2020 adds 214.2100", 2020, "2.214.2100", true},
        {"2022 1.500", 2022, "1.500", true},
        {"2022 9.899", 2022, "9.899", true},
        {"2022 1.502", 2022, "1.502", false},
        {"2023 1.502", 2023, "1.502", true},
        {"2019 empty", 2019, "", false},
        {"2018 empty", 2018, "", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(em("SP", c.ano).VALIDA_FONTESTN(QString::fromLatin1(c.f)), c.esperado);
    }
    // Eleven digits make the code conversion throw instead of returning false.
    EXPECT_THROW(em("SP", 2022).VALIDA_FONTESTN("99999999999"), ErroConversao);
    EXPECT_TRUE(em("SP", 2021).VALIDA_COMPL_FONTESTN("1121"));
    EXPECT_FALSE(em("SP", 2021).VALIDA_COMPL_FONTESTN("1001"));
    EXPECT_TRUE(em("SP", 2022).VALIDA_COMPL_FONTESTN("1001"));
    EXPECT_TRUE(em("SP", 2023).VALIDA_COMPL_FONTESTN("3.220"));
    // Any text passes for a year before 2020, because there is no complement list to check it
    // against.
    EXPECT_TRUE(em("SP", 2019).VALIDA_COMPL_FONTESTN("abc")) << "no complement list before 2020";
}

// DetalhesCompostos is called directly with the state and year, without the fixture's shared
// object.
TEST(DetalhesCompostos, ListSizesPerStateAndYear) {
    const struct {
        const char* uf;
        int ano;
        int tamanho;
    } listas[] = {
        {"CE", 2019, 62},  {"CE", 2020, 120}, {"CE", 2021, 120}, {"CE", 2022, 179}, {"CE", 2023, 204},
        {"PA", 2019, 198}, {"PA", 2020, 150}, {"PA", 2021, 186}, {"PA", 2022, 189}, {"PA", 2023, 216},
        {"PE", 2021, 73},  {"PE", 2022, 219}, {"PE", 2023, 270}, {"SE", 2020, 194}, {"SE", 2021, 194},
        {"SE", 2022, 297}, {"SE", 2023, 333},
    };
    for (const auto& l : listas) {
        SCOPED_TRACE(std::string(l.uf) + " " + std::to_string(l.ano));
        EXPECT_EQ(DetalhesCompostos(QString::fromLatin1(l.uf), l.ano).size(), l.tamanho);
    }
}

// Years after 2023 get the 2023 list, as the 2030 row shows, and 2018 gets an empty one.
TEST_F(ValidadoresFonteTest, StnListSizesPerYear) {
    const std::pair<int, int> tamanhos[] = {{2018, 0},   {2019, 186}, {2020, 130}, {2021, 142},
                                            {2022, 237}, {2023, 255}, {2030, 255}};
    for (const auto& [ano, n] : tamanhos) {
        SCOPED_TRACE(ano);
        EXPECT_EQ(ListaFonteSTN(ano).size(), n);
        // removeDuplicates works on a fresh copy and returns how many entries it removed, so 0
        // means the list has no repeats.
        EXPECT_EQ(ListaFonteSTN(ano).removeDuplicates(), 0);
        const QString lista = em("SP", ano).RETORNA_LISTA_FONTE_STN();
        // Splitting an empty QString gives one element, not none, so an empty result is counted as
        // 0 separately; otherwise the entries are joined by ", ".
        EXPECT_EQ(lista.isEmpty() ? 0 : lista.split(", ").size(), n);
    }
    // Each code comes wrapped in single quotes, in list order.
    EXPECT_TRUE(em("SP", 2019).RETORNA_LISTA_FONTE_STN().startsWith("'1.001.0000', '1.090.0000'"));
    EXPECT_TRUE(ListaFonteSTN(2022).contains("9.899"));
}

} // namespace
