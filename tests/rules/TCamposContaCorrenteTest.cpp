/*
 * Tests the column-set texts. CamposContaCorrente is reached through a TPCASP built on the
 * scripted data access, and TCamposContaCorrente is called directly to check year parsing. Other
 * tests cover TTabelaCampos::SemApelido and the TCamposMSC fragments. A parameterised table lists
 * state, year, type, mode and the expected answer: an invalid QVariant means the type is
 * unassigned, a QString is compared item by item, and a QStringList is compared exactly. Each test
 * makes its own data access and rules object, so no state carries over between tests.
 */
#include "rules/TCamposContaCorrente.h"
#include "core/Funcoes.h"
#include "rules/TCamposMSC.h"
#include "rules/TTabelaCampos.h"
#include "tests/rules/FakeDataAccess.h"
#include <gtest/gtest.h>

namespace {

// Under Itens the comma inside COALESCE splits this into three items, "CONDIA_TCE.UG",
// "CONDIA_TCE.BALCO", "COALESCE(CONDIA_TCE.ISF" and "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)". The
// result is split the same way, so the comparison still holds.
const QString IsfPadrao =
    "CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)";

// The rules object of a client, as the program makes it (flags "S": the state takes the standard chart).
std::shared_ptr<TPCASP> Regras(const QString& Estado, const QString& Exercicio, const QString& Flags = "N",
                               const QString& Cgc = "11222333000181") {
    auto Dados = std::make_shared<FakeDataAccess>();
    // The client row always answers pcasp "S"; only the state flags vary between cases.
    Dados->cliente("S", Cgc);
    // The same flag goes to all three columns, either "S" for all or "N" for all.
    Dados->flags(Flags, Flags, Flags);
    return Cria(Dados, Estado, Exercicio);
}

// Splits on commas, trims each item and drops empty ones, so spacing and a trailing comma do not
// matter. For example, " A, B ," gives ["A", "B"].
QStringList Itens(const QVariant& Texto) {
    QStringList L = Texto.toString().split(',');
    for (QString& I : L)
        I = I.trimmed();
    L.removeAll(QString());
    return L;
}

// nome is what PrintTo shows when a case fails, instead of the raw bytes of the struct.
struct CasoCampos {
    const char* nome;
    QString estado, exercicio;
    int tipo;
    QString modo;
    // Expected: invalid QVariant (unassigned), a QString, or a QStringList.
    QVariant esperado;
    // Defaults to "N", so only the case that needs the standard chart sets it.
    QString flags = "N";
    friend void PrintTo(const CasoCampos& C, std::ostream* S) { *S << C.nome; }
};

class CamposContaCorrente : public ::testing::TestWithParam<CasoCampos> {};

TEST_P(CamposContaCorrente, Responde) {
    const CasoCampos& C = GetParam();
    const QVariant R = Regras(C.estado, C.exercicio, C.flags)->CamposContaCorrente(C.tipo, C.modo);
    // Validity is checked first and the result text goes into the message. This makes an
    // unexpected valid answer readable.
    ASSERT_EQ(R.isValid(), C.esperado.isValid()) << R.toString().toStdString();
    if (!R.isValid())
        return;
    ASSERT_EQ(R.typeId(), C.esperado.typeId());
    // A list must match exactly, empty entries included (see the PA case), while a text is
    // compared through Itens.
    if (R.typeId() == QMetaType::QStringList)
        EXPECT_EQ(R.toStringList(), C.esperado.toStringList());
    else
        EXPECT_EQ(Itens(R), Itens(C.esperado)) << R.toString().toStdString();
}

const QString Isf = "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF";

// Mode letters are case-sensitive, since "a" gives unassigned where "A" gives keys. A valid empty
// text (AC type 0 "S") differs from unassigned. With flags "S", RJ gets the same keys as SP and
// GO.
INSTANTIATE_TEST_SUITE_P(
    TPCASP, CamposContaCorrente,
    ::testing::Values(
        CasoCampos{"AC_type_0_select_is_empty_text", "AC", "2023", 0, "S", QString("")},
        CasoCampos{"AC_type_0_keys_two_columns", "AC", "2023", 0, "A", QStringList{"UG", "BALCO"}},
        CasoCampos{"AC_type_10_unassigned", "AC", "2023", 10, "A", {}},
        CasoCampos{"AC_type_minus_1_unassigned", "AC", "2023", -1, "S", {}},
        CasoCampos{"AC_lower_case_mode_unassigned", "AC", "2023", 1, "a", {}},
        CasoCampos{"AC_type_1_select_equals_keys", "AC", "2023", 1, "G",
                   QString("CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.FORN_TIPO,CONDIA_TCE.FORN_IDENT")},
        CasoCampos{"RJ_default_grouping", "RJ", "2021", 7, "G", IsfPadrao},
        CasoCampos{"MA_2021_default_grouping", "MA", "2021", 3, "G", IsfPadrao},
        CasoCampos{"default_has_no_join_mode", "RJ", "2021", 3, "L", {}},
        CasoCampos{"standard_chart_client_gets_SP", "RJ", "2023", 13, "A", QStringList{"UG", "BALCO"}, "S"},
        CasoCampos{"GO_shares_SP", "GO", "2023", 13, "A", QStringList{"UG", "BALCO"}},
        CasoCampos{"SP_answers_no_grouping", "SP", "2023", 13, "G", {}},
        CasoCampos{"MG_2020_type_29_unassigned", "MG", "2020", 29, "A", {}},
        CasoCampos{"MG_2023_type_11_fifteen_columns", "MG", "2023", 11, "A",
                   QStringList{"UG", "BALCO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
                               "CDPROJATIV", "CDACAO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO",
                               "VINGRUPO", "VINCODIGO"}},
        CasoCampos{"MG_2022_type_13_court_select_equals_select", "MG", "2022", 13, "TCES",
                   QString("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, "
                           "CONDIA_TCE.CDACAO")},
        CasoCampos{"MG_type_0_has_no_grouping", "MG", "2021", 0, "G", {}},
        CasoCampos{"MG_type_21_groups_qualified_VINGRUPO", "MG", "2021", 21, "G",
                   QString("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, "
                           "CONDIA_TCE.FONCODIGO, CONDIA_TCE.VINGRUPO")},
        CasoCampos{"AM_type_2_keys_without_UG", "AM", "2023", 2, "A",
                   QStringList{"FONCODIGO", "BANCO", "AGENCIA", "CONTA"}},
        CasoCampos{"AM_type_2_select_begins_with_UG", "AM", "2023", 2, "S",
                   QString("CONDIA_TCE.UG, CONDIA_TCE.FONCODIGO, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, "
                           "CONDIA_TCE.CONTA")},
        CasoCampos{"AM_type_5_one_key", "AM", "2023", 5, "A", QStringList{"CODRE"}},
        CasoCampos{"AM_type_34_unassigned", "AM", "2023", 34, "A", {}},
        CasoCampos{"AM_type_15_grouping_drops_alias", "AM", "2023", 15, "G",
                   QString("CONDIA_TCE.UG, CONDIA_TCE.CODRE, RECTAB.NOMRE")},
        CasoCampos{"BA_2015_type_19_ends_in_AD_PERIODO", "BA", "2015", 19, "A",
                   QStringList{"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC", "FORN_TIPO",
                               "FORN_IDENT", "AD_PERIODO"}},
        CasoCampos{"BA_2016_type_19_unassigned", "BA", "2016", 19, "A", {}},
        CasoCampos{"BA_2016_type_0_unassigned", "BA", "2016", 0, "S", {}},
        CasoCampos{"BA_2016_type_1_financial_attribute", "BA", "2016", 1, "A",
                   QStringList{"UG", "BALCO", "ISF"}},
        CasoCampos{"BA_no_grouping", "BA", "2015", 1, "G", {}},
        CasoCampos{"MT_2015_type_3_selects_one_creditor_column", "MT", "2015", 3, "S",
                   QString("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT")},
        CasoCampos{"MT_2016_type_3_selects_both", "MT", "2016", 3, "S",
                   QString("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT")},
        CasoCampos{"MT_2015_type_28_unassigned", "MT", "2015", 28, "A", {}},
        CasoCampos{"MT_type_35_gap_unassigned", "MT", "2020", 35, "A", {}},
        CasoCampos{"PB_2021_type_3_earmarking_code", "PB", "2021", 3, "G",
                   QString("COALESCE(VINCODIGO.VINCODIGO_TCE, '00')")},
        CasoCampos{"PB_2022_type_3_source_code", "PB", "2022", 3, "G", QString("CONDIA_TCE.FONCODIGO")},
        CasoCampos{"PB_2022_type_4_keys_name_FONCODIGO", "PB", "2022", 4, "A",
                   QStringList{"UG", "BALCO", "CODRE", "FONCODIGO"}},
        CasoCampos{"PB_2016_type_4_plain_code", "PB", "2016", 4, "G",
                   QString("REPLACE(CONDIA_TCE.CODRE,'.','')")},
        CasoCampos{"PE_2020_type_7_earmarking", "PE", "2020", 7, "A",
                   QStringList{"UG", "BALCO", "VINGRUPO", "VINCODIGO"}},
        CasoCampos{"PE_2021_type_7_FONRO", "PE", "2021", 7, "A", QStringList{"UG", "BALCO", "FONRO"}},
        CasoCampos{"PE_2014_type_7_code", "PE", "2014", 7, "G", QString("VINCODIGO.VINCODIGO_TCE")},
        CasoCampos{"PE_2015_type_7_code", "PE", "2015", 7, "G",
                   QString("(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)")},
        CasoCampos{"PE_2021_type_5_select_without_CDCATEC", "PE", "2021", 5, "S",
                   QString("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.CDFUNCAO, "
                           "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.FONRO")},
        CasoCampos{"PE_type_8_unassigned", "PE", "2021", 8, "G", {}},
        CasoCampos{"PI_2015_type_15_first_row", "PI", "2015", 15, "A",
                   QStringList{"UG", "BALCO", "CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC", "NUMLIQ"}},
        CasoCampos{
            "PI_2016_type_15_adds_document_kind", "PI", "2016", 15, "A",
            QStringList{"UG", "BALCO", "CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC", "NDOC_TIPO", "NUMLIQ"}},
        CasoCampos{"PI_type_0_has_no_grouping", "PI", "2016", 0, "G", {}},
        CasoCampos{"PA_type_7_two_empty_keys", "PA", "2020", 7, "A",
                   QStringList{"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", "", ""}}));

TEST(CamposContaCorrenteMG, TCESDe2021SelecionaAFonteSoDoAtributoFinanceiro) {
    // 2021 lies in the year band where the test expects FiltroSubstring as MG's source expression.
    const QVariant R = Regras("MG", "2021")->CamposContaCorrente(16, "TCES");
    const QString Esperado =
        "CASE   WHEN COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN " +
        FiltroSubstring + " ELSE NULL END AS FONTERECURSO";
    // The trimmed text must end with the whole CASE expression and its FONTERECURSO alias.
    EXPECT_TRUE(R.toString().trimmed().endsWith(Esperado)) << R.toString().toStdString();
}

TEST(CamposContaCorrenteMG, FonteDoObjetoDeRegras) {
    // The one customer whose source up to 2017 is group plus code.
    auto Dados = std::make_shared<FakeDataAccess>();
    // The stored tax number carries punctuation while EntidadeFixa holds digits only, and the test
    // still expects the group-plus-code source.
    Dados->cliente("S", "12.345.678/0001-95");
    Dados->flags("N", "N", "N");
    const auto Grupo = Cria(Dados, "MG", "2017", -1, "12345678000195");
    // MG 2017 with this fixed entity must use FiltroGrupo under the FONTERECURSO alias in the TCES
    // text.
    EXPECT_TRUE(Grupo->CamposContaCorrente(12, "TCES").toString().contains(FiltroGrupo + " AS FONTERECURSO"));
    // From 2023 the TCEG text must end with FiltroInduso, with no alias.
    EXPECT_TRUE(Regras("MG", "2023")->CamposContaCorrente(12, "TCEG").toString().endsWith(FiltroInduso));
}

// A year that is no number fails only where the builder reads it as a number.
TEST(CamposContaCorrenteAno, ErroConversaoSoOndeOAnoELido) {
    const auto Le = [](const char* Uf, int Tipo, const char* Modo) {
        // The third argument is the source expression passed as "F". The year is never valid, so
        // only the branches that parse it can throw.
        return TCamposContaCorrente(Uf, "20X3", "F").Campos(Tipo, Modo);
    };
    for (const char* Uf : {"MG", "BA", "RO"})
        EXPECT_THROW(Le(Uf, 1, "A"), ErroConversao) << Uf;
    // For SP, type 2 throws in "G" while type 3 in "A" does not, so the year is parsed per row.
    EXPECT_THROW(Le("SP", 2, "G"), ErroConversao); // row 2 reads the year whatever the mode
    EXPECT_NO_THROW(Le("SP", 3, "A"));
    // For PB the year is parsed for type 3 in "G" but not in "A", and again for type 4 in "L".
    EXPECT_THROW(Le("PB", 3, "G"), ErroConversao);
    EXPECT_NO_THROW(Le("PB", 3, "A"));
    EXPECT_THROW(Le("PB", 4, "L"), ErroConversao);
    EXPECT_THROW(Le("RR", 1, "S"), ErroConversao);
    // For RR, "S" throws but "L" gives an invalid answer without throwing.
    EXPECT_FALSE(Le("RR", 1, "L").isValid());
    EXPECT_FALSE(Le("MT", 3, "A").toStringList().isEmpty()); // compares the year as text
    EXPECT_FALSE(Le("RJ", 3, "A").toStringList().isEmpty());
    // The exception's message must name the bad year so the fault can be traced.
    try {
        Le("RO", 1, "A");
        FAIL();
    } catch (const ErroConversao& E) {
        EXPECT_TRUE(E.mensagem().contains("20X3"));
    }
}

// Each case gives the expected text with its alias removed. Both "AS name" and a bare trailing
// name are stripped, and so is a lower-case "as" followed by two spaces. The "AS INTEGER" inside
// CAST stays, and text with no alias is returned unchanged.
TEST(TTabelaCampos, SemApelido) {
    struct Caso {
        QString item, esperado;
    };
    for (const Caso& C : std::initializer_list<Caso>{
             {"COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF",
              "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"},
             {"CAST(X.A AS INTEGER) FONGRUPO", "CAST(X.A AS INTEGER)"},
             {"CASE WHEN X = 1 THEN '1' END as  TIPO", "CASE WHEN X = 1 THEN '1' END"},
             {"CASE WHEN X = 1 THEN '1' END CF", "CASE WHEN X = 1 THEN '1' END"},
             {"CASE WHEN X = 1 THEN '1' ELSE '99' END", "CASE WHEN X = 1 THEN '1' ELSE '99' END"},
             {"CONDIA_TCE.UG", "CONDIA_TCE.UG"},
             {"COALESCE(CONDIA_TCE.FONRO,0)", "COALESCE(CONDIA_TCE.FONRO,0)"}})
        EXPECT_EQ(TTabelaCampos::SemApelido(C.item), C.esperado);
}

// ---- MSC fragments ----------------------------------------------------------------------------------

TCamposMSC Msc(const QString& Ano, const QString& UfReceita = "SP", int Niveis = 8,
               const QString& Estado = "SP") {
    // The level count is fixed per object by the lambda. Only the revenue-join tests vary it.
    return TCamposMSC(Ano, Estado, UfReceita, [Niveis] { return Niveis; });
}

TEST(CamposMSC, CasosDasTabelas) {
    // Set 9 is unassigned in 2018 but assigned in 2019, set 10 is unassigned, and mode "A" gives
    // nothing for MSC.
    EXPECT_FALSE(Msc("2018").CamposMSC(9, "S").isValid());
    EXPECT_FALSE(Msc("2019").CamposMSC(10, "S").isValid());
    EXPECT_FALSE(Msc("2019").CamposMSC(1, "A").isValid());

    const QString Nove = Msc("2019").CamposMSC(9, "S").toString();
    // The select fragment ends in a comma because callers append more columns after it. The
    // aliases are taken as the last word of each item.
    EXPECT_TRUE(Nove.trimmed().endsWith(','));
    QStringList Apelidos;
    for (const QString& I : Itens(Nove))
        Apelidos << I.split(' ').last();
    EXPECT_EQ(Apelidos, (QStringList{"PO", "FS", "FR", "ND", "ES", "AI"}));

    // In 2018 set 3 selects the constant '0' as DC. The CF column appears in 2023 but not in 2020.
    EXPECT_TRUE(Msc("2018").CamposMSC(3, "S").toString().trimmed().endsWith("'0' DC,"));
    EXPECT_TRUE(Msc("2023").CamposMSC(4, "S").toString().contains(" CF,"));
    EXPECT_FALSE(Msc("2020").CamposMSC(4, "S").toString().contains(" CF,"));
    EXPECT_FALSE(Msc("2017").CamposMSC(7, "S").toString().contains(" AS ES"));
    // The constant DC is not grouped.
    const QString G3 = Msc("2023").CamposMSC(3, "G").toString();
    // The grouping fragment opens with " , " so it can follow "GROUP BY A.UG".
    EXPECT_TRUE(G3.startsWith(" , C.CONTA_MATRIZ, case when")) << G3.toStdString();
    EXPECT_FALSE(G3.contains("'0'"));
    // "L" for set 0 is valid but empty, which differs from unassigned.
    EXPECT_EQ(Msc("2023").CamposMSC(0, "L"), QVariant(QString()));
    // 2018 set 7 joins the classification before the function table.
    const QString L7 = Msc("2018").CamposMSC(7, "L").toString();
    EXPECT_LT(L7.indexOf("TABCATEC D"), L7.indexOf("TABFUNCAOSUBFUNCAO E"));
}

TEST(CamposMSC, JuncaoDaNaturezaDaReceita) {
    // PB takes the revenue nature from RECORC_DEDUCOES. SP rewrites A.CODRE with replace and adds
    // no CONTA_MATRIZ filter, and from 2023 SP goes through PEGA_NUMERO.
    EXPECT_TRUE(Msc("2019", "PB")
                    .CamposMSC(6, "L")
                    .toString()
                    .contains("FROM RECORC_DEDUCOES Z WHERE Z.COD_TCE = A.CODRE"));
    const QString Sp = Msc("2019", "SP").CamposMSC(6, "L").toString();
    EXPECT_TRUE(Sp.contains("replace(A.CODRE, '9', '1')||'00'"));
    EXPECT_FALSE(Sp.contains("RECORC_DEDUCOES"));
    EXPECT_FALSE(Sp.contains("CONTA_MATRIZ IS NOT NULL"));
    EXPECT_TRUE(Msc("2023", "SP").CamposMSC(6, "L").toString().contains("PEGA_NUMERO"));
    EXPECT_FALSE(Msc("2023", "PB").CamposMSC(6, "L").toString().contains("PEGA_NUMERO"));
    // With 9 levels SP joins RECTAB on the source revenue code. PA, and SP in 2018, cut CODRE to
    // ten characters and append '00'.
    EXPECT_TRUE(Msc("2023", "SP", 9)
                    .CamposMSC(6, "L")
                    .toString()
                    .contains(" LEFT JOIN RECTAB RE ON RE.CODRE = D.CODRE_ORIGEM"));
    EXPECT_TRUE(Msc("2020", "PA", 9, "PA")
                    .CamposMSC(6, "L")
                    .toString()
                    .contains("ELSE substring(A.CODRE FROM 1 FOR 10)||'00'"));
    EXPECT_TRUE(
        Msc("2018", "SP", 9).CamposMSC(6, "L").toString().contains("substring(A.CODRE FROM 1 FOR 10)||'00'"));
    // Seven levels: no revenue join gives NR a row, so the set answers nothing in any mode.
    for (const char* Ano : {"2018", "2019", "2020", "2023"})
        for (const char* Modo : {"S", "L", "G"})
            EXPECT_FALSE(Msc(Ano, "SP", 7).CamposMSC(6, Modo).isValid()) << Ano << Modo;
}

TEST(CamposMSC, AnoComparadoComoTexto) {
    // Here the year is compared as text. 'X' sorts after every digit, so "20X3" compares above
    // both "2020" and "2023", and the CF column of 2023 appears without a throw.
    EXPECT_NO_THROW(Msc("20X3").CamposMSC(4, "S"));
    EXPECT_TRUE(Msc("20X3").CamposMSC(4, "S").toString().contains(" CF,"));
}

TEST(CamposMSCTipoEntidade, De2022) {
    // Entity fragments start in 2022. Unlike CamposMSC they parse the year, so "20X3" throws
    // ErroConversao.
    EXPECT_FALSE(Msc("2021").CamposMSCTipoEntidade(1, "S").isValid());
    EXPECT_FALSE(Msc("2021").CamposMSCTipoEntidade(0, "A").isValid());
    EXPECT_THROW(Msc("20X3").CamposMSCTipoEntidade(1, "S"), ErroConversao);
    EXPECT_EQ(
        Msc("2022").CamposMSCTipoEntidade(1, "G").toString(),
        " , CASE WHEN C.TIPO = 1 THEN '10131' WHEN C.TIPO = 2 THEN '20231' WHEN C.TIPO = 8 THEN '10132' ELSE "
        "'10131' END");
    // Set 9 in "A" gives eight key columns without the CONDIA_TCE prefix, and set 10 is
    // unassigned.
    EXPECT_EQ(Msc("2022").CamposMSCTipoEntidade(9, "A").toStringList(),
              (QStringList{"UG", "BALCO", "CDCATEC", "CDFUNCAO", "CDSUBFUNCAO", "FONRO", "ANO_DOC", "NDOC"}));
    EXPECT_TRUE(
        Msc("2022").CamposMSCTipoEntidade(7, "G").toString().contains(", A.CDFUNCAO, A.CDSUBFUNCAO, "));
    EXPECT_FALSE(Msc("2022").CamposMSCTipoEntidade(10, "A").isValid());
    // A lower-case "l" is not the join mode, so the answer is invalid.
    EXPECT_FALSE(Msc("2022").CamposMSCTipoEntidade(1, "l").isValid());
}

} // namespace
