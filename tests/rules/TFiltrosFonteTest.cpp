/*
 * Tests three things: the source-of-funds SQL filters built by TFiltrosFonte, the complement pick
 * lists filled by TComplementosFonte, and the same calls made through the IPCASP rules object.
 * Each Filtro method takes an alias, a category index and an optional list object. In these tests
 * the index decides the mode. The category count plus one fills a FakeListaFiltro with names and
 * returns empty text. The count itself joins the marked or listed categories with OR. A smaller
 * index builds one category alone, and a larger one gives empty text. Aliases are checked before
 * any text is built.
 */
#include "rules/TFiltrosFonte.h"
#include "core/Funcoes.h"
#include "core/TErroZeltra.h"
#include "rules/TComplementosFonte.h"
#include "rules/TListaCodigos.h"
#include "rules/TListaInteiros.h"
#include "tests/rules/FakeListasFonte.h"
#include <gtest/gtest.h>

namespace {

// ---- Driver -----------------------------------------------------------------------------------------

TEST(FiltrosFonte, ModoListaPreencheNomesNaOrdem) {
    // F is const and reused across the calls, so the filter methods must be callable on a const
    // object.
    const TFiltrosFonte F("2023", "SP");
    // chama wraps one filter call with its own index; itens is the number of categories that call
    // must list, one less than the index passed (3 for 4, 8 for 9, 16 for 17).
    struct Caso {
        std::function<QString(QObject*)> chama;
        int itens;
    };
    for (const Caso& C : {Caso{[&](QObject* L) { return F.FiltroFonteEmenda("C", 4, L); }, 3},
                          Caso{[&](QObject* L) { return F.FiltroFonteSTN("C", 9, L); }, 8},
                          Caso{[&](QObject* L) { return F.FiltroFonteRecurso("C", "R", 17, L); }, 16}}) {
        // The stale entry ('velho', 99) proves the list is cleared once (limpezas counts clears)
        // before categories 0 to itens-1 are written in order.
        FakeListaFiltro L;
        L.Adiciona("velho", 99);
        EXPECT_EQ(C.chama(&L), "");
        EXPECT_EQ(L.limpezas, 1);
        ASSERT_EQ(L.categorias.size(), C.itens);
        for (int I = 0; I < C.itens; ++I)
            EXPECT_EQ(L.categorias[I], I);
        EXPECT_FALSE(L.nomes.contains("velho"));
    }
    FakeListaFiltro L;
    F.FiltroFonteSTN("C", 9, &L);
    // Category 6 is named differently in the STN table and in the spending table. So the names
    // come from the filter that was called, and the second call replaces the first list.
    EXPECT_EQ(L.nomes.at(6), QString::fromUtf8("Saúde Vínculado (100%)"));
    F.FiltroFonteRecurso("C", "", 17, &L);
    EXPECT_EQ(L.nomes.at(6), QString::fromUtf8("Fundeb Prof .Educação Básica - Fundamental"));
    // Any other object, or none, is ignored.
    QObject Outro;
    EXPECT_EQ(F.FiltroFonteSTN("C", 9, &Outro), "");
    EXPECT_EQ(F.FiltroFonteSTN("C", 9, nullptr), "");
}

// Unmarked, the OR mode gives empty text. With marks, each marked index contributes
// MontaFiltroEmenda(index, alias, true) in the order of marcadas (2 before 1, not sorted). The
// pieces are joined by ' OR ' inside one pair of parentheses.
TEST(FiltrosFonte, ModoOuJuntaAsMarcadasNaOrdem) {
    const TFiltrosFonte F("2023", "SP");
    FakeListaFiltro L;
    EXPECT_EQ(F.FiltroFonteEmenda("C", 3, &L), "");
    L.marcadas = {2};
    EXPECT_EQ(F.FiltroFonteEmenda("C", 3, &L), "(" + F.MontaFiltroEmenda(2, "C", true) + ")");
    L.marcadas = {2, 1};
    EXPECT_EQ(F.FiltroFonteEmenda("C", 3, &L),
              "(" + F.MontaFiltroEmenda(2, "C", true) + " OR " + F.MontaFiltroEmenda(1, "C", true) + ")");
    // An integer list only in the spending filter; values without a category are skipped.
    TListaInteiros Numeros({3, 20, 11});
    // 20 is past the sixteen spending categories, so only 3 and 11 remain, in list order.
    EXPECT_EQ(F.FiltroFonteRecurso("C", "", 16, &Numeros),
              "(" + F.MontaFiltroRecurso(3, "C", "") + " OR " + F.MontaFiltroRecurso(11, "C", "") + ")");
    EXPECT_EQ(F.FiltroFonteSTN("C", 8, &Numeros), "");
}

// With no list, the index picks one category wrapped in parentheses. The same index 0 gives
// different texts in 2023 and 2021. Index 10 in the STN filter and 5 in the amendment filter lie
// beyond their mode indices and give empty text. The spending filter with an empty alias and index
// 0 also gives empty text. A year of '20X3' makes the STN filter raise ErroConversao.
TEST(FiltrosFonte, CategoriaUnicaEAnos) {
    const QString De2022 = " (C.FONTE_STN LIKE '_.500%' AND C.COMPFR_STN = '1001') ";
    EXPECT_EQ(TFiltrosFonte("2023", "SP").FiltroFonteSTN("C", 0, nullptr), "(" + De2022 + ")");
    EXPECT_EQ(TFiltrosFonte("2021", "SP").FiltroFonteSTN("C", 0, nullptr),
              "( ((C.FONTE_STN LIKE '_.111%') OR (C.FONTE_STN LIKE '_.001%' AND C.TIPO_MSC = 'ED')))");
    EXPECT_EQ(TFiltrosFonte("2023", "SP").FiltroFonteSTN("C", 10, nullptr), "");
    EXPECT_EQ(TFiltrosFonte("2023", "SP").FiltroFonteEmenda("C", 5, nullptr), "");
    EXPECT_EQ(TFiltrosFonte("2023", "SP").FiltroFonteRecurso("", "", 0, nullptr), "");
    EXPECT_THROW(TFiltrosFonte("20X3", "SP").FiltroFonteSTN("C", 0, nullptr), ErroConversao);
    // The amendment complements do not depend on the year.
    EXPECT_EQ(TFiltrosFonte("20X3", "SP").FiltroFonteEmenda("C", 1, nullptr), "( (C.compfr_stn = '3110') )");
}

// MT's index 4 is a bare FONRO list in 2021. In 2023 the same list is kept and joined by OR with
// two FONTE_STN patterns. In MontaFiltroEmenda, the alias and the third argument change the column
// prefix: 'vincodigo z' without them, 'C.FONRO IN' with 'C' and true. Spending index 10 builds
// nothing for MT or RS, but builds a vingrupo condition for SP on C, or on R when that second
// alias is given.
TEST(FiltrosFonte, CovidPorEstadoEAlias) {
    EXPECT_EQ(TFiltrosFonte("2021", "MT").MontaFiltroSTN(4, "C"),
              "(C.FONRO in (72000,73000,74000,75000,76000,77000,80000))");
    EXPECT_EQ(TFiltrosFonte("2023", "MT").MontaFiltroSTN(4, "C"),
              "(((C.FONRO in (72000,73000,74000,75000,76000,77000,80000))) OR C.FONTE_STN LIKE '_.602%' OR "
              "C.FONTE_STN LIKE '_.603%' )");
    EXPECT_TRUE(TFiltrosFonte("2021", "MT").MontaFiltroEmenda(0, "", false).contains("vincodigo z"));
    EXPECT_TRUE(TFiltrosFonte("2021", "MT").MontaFiltroEmenda(0, "C", true).contains("C.FONRO IN"));
    EXPECT_EQ(TFiltrosFonte("2023", "MT").MontaFiltroRecurso(10, "", ""), "");
    EXPECT_EQ(TFiltrosFonte("2023", "RS").MontaFiltroRecurso(10, "", ""), "");
    const QString SoA = TFiltrosFonte("2023", "SP").MontaFiltroRecurso(10, "C", "");
    EXPECT_TRUE(SoA.contains("C.vingrupo = '312'"));
    EXPECT_TRUE(TFiltrosFonte("2023", "SP").MontaFiltroRecurso(10, "C", "R").contains("R.vingrupo = '312'"));
}

// A is the C-only text and B the R-only text. A must not hold ' OR  ((', so the missing R half is
// left out rather than joined empty. With both aliases, the text begins with A and ' OR '. Index 1
// equals index 0 with the listed code 'CR' replaced by 'PE'. Index 16, the OR-mode index, builds
// no single condition.
TEST(FiltrosFonte, ComposicaoDosDoisApelidos) {
    const TFiltrosFonte F("2023", "SP");
    const QString A = F.MontaFiltroRecurso(0, "C", ""), B = F.MontaFiltroRecurso(0, "", "R");
    EXPECT_FALSE(A.contains(" OR  (("));
    EXPECT_TRUE(B.contains("R.CFPRO_ANT") && B.contains(".BALCO LIKE '3211%'"));
    EXPECT_EQ(F.MontaFiltroRecurso(0, "C", "R"),
              A + " OR " + F.MontaFiltroRecurso(0, "C", "R").mid(A.size() + 4));
    EXPECT_EQ(F.MontaFiltroRecurso(1, "C", ""), QString(A).replace("('CR')", "('PE')"));
    EXPECT_EQ(F.MontaFiltroRecurso(16, "C", "R"), "");
}

// Surrounding blanks are accepted, and underscores and digits are allowed after the first
// character. A dot, a semicolon, a leading digit, dashes or a quote raise TErroZeltra whose
// message quotes the rejected text. The second spending alias is checked as well.
TEST(FiltrosFonte, ApelidoSoIdentificador) {
    const TFiltrosFonte F("2023", "SP");
    EXPECT_NO_THROW(F.FiltroFonteSTN(" C ", 0, nullptr));
    EXPECT_NO_THROW(F.FiltroFonteRecurso("C_1", "", 0, nullptr));
    for (const char* Ruim : {"C.X", "C; DROP TABLE X", "1C", "C--", "C'"}) {
        try {
            F.FiltroFonteSTN(Ruim, 0, nullptr);
            ADD_FAILURE() << Ruim;
        } catch (const TErroZeltra& E) {
            EXPECT_TRUE(E.mensagem().contains(Ruim)) << Ruim;
        }
        EXPECT_THROW(F.FiltroFonteRecurso("C", Ruim, 0, nullptr), TErroZeltra) << Ruim;
        EXPECT_THROW(F.FiltroFonteEmenda(Ruim, 3, nullptr), TErroZeltra) << Ruim;
    }
}

// ---- Complement pick lists --------------------------------------------------------------------------

struct CasoComplemento {
    // stn selects CarregaComplementoFonteSTN, which takes only fonte and indicador; otherwise
    // tipo, funcao and codre also go to CarregaComplementoFonte. codigos is the exact expected
    // order, and achou the expected return value.
    const char* nome;
    bool stn;
    QString exercicio, fonte, tipo, funcao, codre;
    int indicador;
    QStringList codigos;
    bool achou;
    friend void PrintTo(const CasoComplemento& C, std::ostream* S) { *S << C.nome; }
};

class Complementos : public ::testing::TestWithParam<CasoComplemento> {};

TEST_P(Complementos, ItensEFlag) {
    const CasoComplemento& C = GetParam();
    const TComplementosFonte T(C.exercicio);
    FakeListaComplemento L;
    const bool R = C.stn ? T.CarregaComplementoFonteSTN(&L, C.fonte, C.indicador)
                         : T.CarregaComplementoFonte(&L, C.fonte, C.tipo, C.funcao, C.codre, C.indicador);
    EXPECT_EQ(R, C.achou);
    EXPECT_EQ(L.codigos, C.codigos);
    ASSERT_EQ(L.textos.size(), L.codigos.size());
    for (int I = 0; I < L.textos.size(); ++I)
        EXPECT_TRUE(L.textos[I].startsWith(QString(C.codigos[I]).rightJustified(4, u'0') + "-")) << I;
}

// achou does not mean the list is non-empty. Expense 550 lists only '0' and returns false, revenue
// 759 and STN 502 list 0, 3210 and 3220 and still return false. Year 2022 lacks the 3210 and 3220
// that 2023 lists for 759. Indicator 8 on 500 gives 1111 to 2121. Before 2022, 970 leaves the list
// empty, 410 puts '0' last, and 550 lists only 3110.
INSTANTIATE_TEST_SUITE_P(
    TComplementosFonte, Complementos,
    ::testing::Values(
        CasoComplemento{"expense_500_education_2023",
                        false,
                        "2023",
                        "1.500.1001",
                        "D",
                        "12.361",
                        "",
                        0,
                        {"0", "1001"},
                        true},
        CasoComplemento{"expense_500_health_2023",
                        false,
                        "2023",
                        "1.500.1002",
                        "D",
                        "10.301",
                        "",
                        0,
                        {"0", "1002"},
                        true},
        CasoComplemento{"expense_550_not_applicable_only",
                        false,
                        "2023",
                        "1.550.0000",
                        "D",
                        "12.361",
                        "",
                        0,
                        {"0"},
                        false},
        CasoComplemento{"expense_759_amendments",
                        false,
                        "2023",
                        "1.759.0000",
                        "D",
                        "",
                        "",
                        0,
                        {"0", "3110", "3120", "3210", "3220"},
                        true},
        CasoComplemento{"expense_759_2022_no_state_amendments",
                        false,
                        "2022",
                        "1.759.0000",
                        "D",
                        "",
                        "",
                        0,
                        {"0", "3110", "3120"},
                        true},
        CasoComplemento{"expense_500_pension_indicator",
                        false,
                        "2023",
                        "1.500.0000",
                        "D",
                        "04.122",
                        "",
                        8,
                        {"0", "1111", "1121", "2111", "2121"},
                        true},
        CasoComplemento{"revenue_state_amendment_never_sets_flag",
                        false,
                        "2023",
                        "1.759.0000",
                        "R",
                        "",
                        "1.7.2.9.01.0.1",
                        0,
                        {"0", "3210", "3220"},
                        false},
        CasoComplemento{"revenue_fundeb_professionals",
                        false,
                        "2023",
                        "1.540.0000",
                        "R",
                        "",
                        "1.7.1.5.50.0.1",
                        0,
                        {"0", "1070"},
                        true},
        CasoComplemento{"revenue_tax_education_and_health",
                        false,
                        "2023",
                        "1.500.0000",
                        "R",
                        "",
                        "1.1.1.2.50.0.1",
                        0,
                        {"0", "1001", "1002"},
                        true},
        CasoComplemento{
            "revenue_other_type_not_applicable", false, "2023", "1.500.0000", "X", "", "", 0, {"0"}, false},
        CasoComplemento{
            "before_2022_097", false, "2021", "1.097.0000", "D", "", "", 0, {"0", "3110", "3120"}, true},
        CasoComplemento{"before_2022_970_nothing", false, "2021", "0.970.0000", "D", "", "", 0, {}, false},
        CasoComplemento{"before_2022_410_old_pension",
                        false,
                        "2021",
                        "1.410.0000",
                        "D",
                        "",
                        "",
                        0,
                        {"1111", "1121", "1123", "0"},
                        true},
        CasoComplemento{"before_2022_550", false, "2021", "1.550.0000", "D", "", "", 0, {"3110"}, true},
        CasoComplemento{"stn_2021_empties", true, "2021", "1.500.0000", "", "", "", 0, {}, false},
        CasoComplemento{"stn_800_ten_capitalisation_items",
                        true,
                        "2023",
                        "1.800.0000",
                        "",
                        "",
                        "",
                        0,
                        {"0", "1111", "1121", "1122", "1123", "1124", "1125", "1131", "1132", "1141", "1151"},
                        true},
        CasoComplemento{"stn_502_state_amendments",
                        true,
                        "2023",
                        "1.502.0000",
                        "",
                        "",
                        "",
                        0,
                        {"0", "3210", "3220"},
                        false}));

// Whole texts are compared. Accents, the en dash and the wording must match exactly, and carga
// records which loader filled the list. The pre-2022 list for 410 has its own wording and starts
// with 1111 at index 0.
TEST(Complementos, TextosExatos) {
    FakeListaComplemento L;
    TComplementosFonte("2023").CarregaComplementoFonteSTN(&L, "1.800.0000", 0);
    EXPECT_EQ(L.textos.at(1),
              QString::fromUtf8("1111-Benefícios previdenciários - Poder Executivo – Fundo em "
                                "Capitalização (Plano Previdenciário)"));
    EXPECT_EQ(L.textos.at(10),
              QString::fromUtf8("1151-Benefícios previdenciários - Defensoria Pública - Fundo em "
                                "Capitalização (Plano Previdenciário)"));
    EXPECT_EQ(L.textos.at(0), QString::fromUtf8("0000-Não se Aplica"));
    EXPECT_EQ(L.carga, TCargaComplemento::FonteSTN);
    TComplementosFonte("2021").CarregaComplementoFonte(&L, "1.410.0000", "D", "", "", 0);
    EXPECT_EQ(L.textos.at(0), QString::fromUtf8("1111-Plano Previdênciario - Poder Executivo"));
}

// A blank source, an empty STN source or a year that is not a number each return false without
// touching the list. No load is counted, and the fake's initial code 'antes' is still there. So a
// bad year here returns false, where the STN filter raised ErroConversao.
TEST(Complementos, FonteVaziaOuFalhaDeixaOAlvo) {
    FakeListaComplemento L;
    EXPECT_FALSE(TComplementosFonte("2023").CarregaComplementoFonte(&L, " . ", "D", "", "", 0));
    EXPECT_FALSE(TComplementosFonte("2023").CarregaComplementoFonteSTN(&L, "", 0));
    EXPECT_FALSE(TComplementosFonte("20X3").CarregaComplementoFonte(&L, "1.500.0000", "D", "12", "", 0));
    EXPECT_FALSE(TComplementosFonte("20X3").CarregaComplementoFonteSTN(&L, "1.500.0000", 0));
    EXPECT_EQ(L.cargas, 0);
    EXPECT_EQ(L.codigos, QStringList{"antes"});
}

// TListaCodigos takes the codes from CarregaComplementoFonte, but the STN load leaves its codes as
// they were.
TEST(Complementos, ListaDeCodigosSoDaFonte) {
    TListaCodigos L;
    TComplementosFonte("2023").CarregaComplementoFonte(&L, "1.500.1001", "D", "12.361", "", 0);
    EXPECT_EQ(L.codigos, (QStringList{"0", "1001"}));
    TComplementosFonte("2023").CarregaComplementoFonteSTN(&L, "1.759.0000", 0);
    EXPECT_EQ(L.codigos, (QStringList{"0", "1001"}));
}

} // namespace

#include "tests/rules/FakeDataAccess.h"

namespace {

// The rules object answers through the same filters and pick lists, with its own year and state.
TEST(TPCASPFonte, PeloObjetoDeRegras) {
    // The fake is primed with a client answer and the state's flags before Cria builds the rules
    // object for MT 2021, as the consultation tests' Fixture does.
    auto Dados = std::make_shared<FakeDataAccess>();
    Dados->cliente("S");
    Dados->flags("N", "N", "N");
    const std::shared_ptr<IPCASP> Regras = Cria(Dados, "MT", "2021");
    // The rules object gives the same texts as TFiltrosFonte for its own state and year: MT's 2021
    // FONRO list, and single categories 2 and 14 each wrapped in the outer parentheses.
    EXPECT_EQ(Regras->FiltroFonteSTN("C", 4, nullptr),
              "((C.FONRO in (72000,73000,74000,75000,76000,77000,80000)))");
    EXPECT_EQ(Regras->FiltroFonteEmenda("C", 2, nullptr), "( (C.compfr_stn = '3120') )");
    EXPECT_EQ(Regras->FiltroFonteRecurso("C", "", 14, nullptr),
              "( (C.FUNCAO IS NOT NULL and C.compfr_stn = '3110') )");
    FakeListaComplemento L;
    EXPECT_FALSE(Regras->CarregaComplementoFonteSTN(&L, "1.500.0000", 0)); // before 2022: emptied
    EXPECT_TRUE(L.codigos.isEmpty());
    // L is reused after being emptied; this load fills it again and returns true.
    EXPECT_TRUE(Regras->CarregaComplementoFonte(&L, "1.097.0000", "D", "", "", 0));
    EXPECT_EQ(L.codigos, (QStringList{"0", "3110", "3120"}));
}

} // namespace
