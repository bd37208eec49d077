/*
 * Exercises the registration validators of TVerificacoesCadastro by state and year: application
 * pairs, SAGRES source complements and groups, functions and subfunctions, child and adolescent
 * area lists, and MA compositions. One validator is built for the whole suite over two test
 * databases and shared by every test. Each check first calls em(), which writes the state into UF
 * and the year into Mexer before the validator runs, so a result depends only on the last em()
 * call. ErroConversao is expected wherever a text the validator reads as a number cannot be
 * converted.
 */
#include "core/Funcoes.h"
#include "rules/TVerificacoesCadastro.h"
#include "tests/support/BancoTeste.h"
#include <gtest/gtest.h>

namespace {

class ValidadoresAplicacaoTest : public ::testing::Test {
protected:
    // Runs once per suite. Both databases are opened first because the validator is constructed
    // from their parameters.
    static void SetUpTestSuite() {
        banco = new BancoTeste("DEMO.FDB");
        pcasp = new BancoTeste("TCE_PCASP.FDB");
        v = new TVerificacoesCadastro(QString(), banco->parametros(), pcasp->parametros(), false, -1);
    }
    // Deletes in reverse order of construction, validator first.
    static void TearDownTestSuite() {
        delete v;
        delete pcasp;
        delete banco;
    }
    // Mutates the single shared validator and returns it. For example, em("SP", 2022) sets UF to
    // "SP" and Mexer to "2022". A check must not rely on an earlier call's state.
    static TVerificacoesCadastro& em(const char* uf, int ano) {
        v->UF = QString::fromLatin1(uf);
        v->Mexer = QString::number(ano);
        return *v;
    }
    // Static inline members give one instance per suite; they stay null until SetUpTestSuite runs.
    static inline BancoTeste* banco = nullptr;
    static inline BancoTeste* pcasp = nullptr;
    static inline TVerificacoesCadastro* v = nullptr;
};

TEST_F(ValidadoresAplicacaoTest, ApplicationPairs) {
    // The cases pin down year boundaries. SP accepts 261 with 003 in 2023 but not 2022, while 600
    // with 010 is accepted in 2022 and refused in 2023. RN flips the accepted code for group 116
    // between 2019 and 2020. A leading blank in the group, " 261", is refused rather than trimmed.
    // Non-numeric codes pass for some groups but throw for SP 2023 group 261.
    struct {
        const char* nome;
        const char* uf;
        int ano;
        const char* g;
        const char* c;
        int esperado; // 0 false, 1 true, 2 conversion error
    } const casos[] = {
        {"MG accepts two empty texts", "MG", 2020, "", "", 1},
        {"SP 2020 110 with 000", "SP", 2020, "110", "000", 1},
        {"SP 2020 110 with 0000", "SP", 2020, "110", "0000", 1},
        {"SP 2020 110 with 00", "SP", 2020, "110", "00", 0},
        {"SP 2020 110 with 010", "SP", 2020, "110", "010", 0},
        {"SP 2020 100 with ABC", "SP", 2020, "100", "ABC", 1},
        {"SP 2020 000 refused", "SP", 2020, "000", "000", 0},
        {"SP 2023 261 with 003", "SP", 2023, "261", "003", 1},
        {"SP 2023 261 with 004", "SP", 2023, "261", "004", 0},
        {"SP 2023 261 with ABC", "SP", 2023, "261", "ABC", 2},
        {"SP 2022 261 with 003", "SP", 2022, "261", "003", 0},
        {"SP 2023 leading blank 261 with 001", "SP", 2023, " 261", "001", 0},
        {"SP 2023 600 with 010", "SP", 2023, "600", "010", 0},
        {"SP 2022 600 with 010", "SP", 2022, "600", "010", 1},
        {"SP empty code", "SP", 2022, "100", " ", 0},
        {"ES 151 with 030", "ES", 2024, "151", "030", 1},
        {"ES 151 with 000", "ES", 2024, "151", "000", 0},
        {"ES 125 with 000", "ES", 2024, "125", "000", 0},
        {"ES 125 with 001", "ES", 2024, "125", "001", 1},
        {"ES 116", "ES", 2024, "116", "000", 0},
        {"RN 2019 116 with 116", "RN", 2019, "116", "116", 1},
        {"RN 2019 116 with 040", "RN", 2019, "116", "040", 0},
        {"RN 2020 116 with 116", "RN", 2020, "116", "116", 0},
        {"RN 2020 116 with 040", "RN", 2020, "116", "040", 1},
        {"RN 2021 ABC", "RN", 2021, "ABC", "ABC", 1},
        {"RR 2022 100 with XYZ", "RR", 2022, "100", "XYZ", 1},
        {"RR 2022 001", "RR", 2022, "001", "000", 0},
        {"RR 2021 without rule accepts", "RR", 2021, "001", "000", 1},
        {"RR 2021 without rule refuses empty", "RR", 2021, "001", "", 0},
    };
    for (const auto& c : casos) {
        // Tags any failure with the case name, because all cases share one assertion site.
        SCOPED_TRACE(c.nome);
        // Re-targets the shared validator for every row, since rows switch state and year.
        auto& o = em(c.uf, c.ano);
        // Conversion cases must not be compared as booleans, so they get their own assertion
        // branch.
        if (c.esperado == 2)
            EXPECT_THROW(o.VALIDA_APLICACAO(c.g, c.c), ErroConversao);
        else
            EXPECT_EQ(o.VALIDA_APLICACAO(c.g, c.c), c.esperado == 1);
    }
    EXPECT_FALSE(em("CE", 2024).VALIDA_VINGRUPO("  ")) << "blank never reaches the group check";
    // Accepted here, consistent with 110 being a valid group in the SP 2020 rows above.
    EXPECT_TRUE(em("SP", 2022).VALIDA_VINGRUPO("110"));
}

// msg is an output parameter. It starts as "antes" so the check at the next step shows that a
// successful call clears it.
TEST_F(ValidadoresAplicacaoTest, SagresComplements) {
    QString msg = "antes";
    EXPECT_TRUE(em("PI", 2022).VALIDA_COMPL_FONTE_SAGRES_PI("500", "1111", msg));
    EXPECT_EQ(msg, "");
    EXPECT_FALSE(em("PI", 2022).VALIDA_COMPL_FONTE_SAGRES_PI("001", "1111", msg));
    EXPECT_EQ(msg, QStringLiteral(
                       "Conforme tabela auxiliar do SAGRES as possíveis combinações corretas para o "
                       "complemento de fonte \"1111\" seriam apenas as Fontes \"500, 501, 749, 755, 756, "
                       "799, 800, 899\""));
    // The same complement gets a different source list in 2020 than in 2022, so the table is
    // chosen by year.
    EXPECT_FALSE(em("PI", 2020).VALIDA_COMPL_FONTE_SAGRES_PI("500", "1111", msg));
    EXPECT_TRUE(msg.endsWith("\"001, 090, 410, 930, 940, 990\""));
    EXPECT_TRUE(em("PI", 2022).VALIDA_COMPL_FONTE_SAGRES_PI("123", "  ", msg)) << "blank counts as 0000";
    EXPECT_TRUE(em("PI", 2022).VALIDA_COMPL_FONTE_SAGRES_PI("123", "0", msg));
    EXPECT_TRUE(em("PI", 2022).VALIDA_COMPL_FONTE_SAGRES_PI("ABC", "0000", msg)) << "the source is not read";
    // The non-numeric source is only converted when the complement is not 0000, so this call
    // throws while the one above passed.
    EXPECT_THROW(em("PI", 2022).VALIDA_COMPL_FONTE_SAGRES_PI("ABC", "9120", msg), ErroConversao);
    EXPECT_EQ(msg, "");
    // A complement with no listed sources is still refused, and the message ends with an empty
    // list after "Fontes ".
    EXPECT_FALSE(em("PI", 2020).VALIDA_COMPL_FONTE_SAGRES_PI("500", "5555", msg));
    EXPECT_TRUE(msg.endsWith("\"5555\" seriam apenas as Fontes ")) << msg.toStdString();
    EXPECT_TRUE(em("PI", 2022).VALIDA_COMPL_FONTE_SAGRES_PI("604", "3111", msg));
    // In 2021, complement 9999 accepts 500 and refuses 410. In 2023 it accepts 800.
    EXPECT_FALSE(em("PI", 2021).VALIDA_COMPL_FONTE_SAGRES_PI("410", "9999", msg));
    EXPECT_TRUE(em("PI", 2021).VALIDA_COMPL_FONTE_SAGRES_PI("500", "9999", msg));
    EXPECT_TRUE(em("PI", 2023).VALIDA_COMPL_FONTE_SAGRES_PI("800", "9999", msg));
    // Outside 2020 to 2023 every pair is accepted, and msg is left empty.
    EXPECT_TRUE(em("PI", 2019).VALIDA_COMPL_FONTE_SAGRES_PI("001", "1111", msg)) << "no table before 2020";
    EXPECT_EQ(msg, "");
    EXPECT_TRUE(em("PI", 2024).VALIDA_COMPL_FONTE_SAGRES_PI("001", "1111", msg)) << "no table after 2023";
}

TEST_F(ValidadoresAplicacaoTest, SagresApplicationGroups) {
    QString msg;
    // An empty group with source 500 produces the invalid-source message, not the group list.
    EXPECT_FALSE(em("PI", 2022).VALIDA_VINGRUPO_SAGRES_PI("500", "", msg));
    EXPECT_EQ(msg, QStringLiteral("Fonte de recurso \"500\" inválido para o SAGRES!"));
    // In 2016, source 001 takes its groups from the list quoted in the message below.
    EXPECT_TRUE(em("PI", 2016).VALIDA_VINGRUPO_SAGRES_PI("001", "100", msg));
    EXPECT_FALSE(em("PI", 2016).VALIDA_VINGRUPO_SAGRES_PI("001", "999", msg));
    EXPECT_EQ(msg, QStringLiteral(
                       "Conforme tabela auxiliar do SAGRES as possíveis combinações corretas para a Fonte "
                       "\"001\" seriam apenas os grupos de código de aplicação "
                       "\"100,120,130,131,200,300,340,400,500\""));
    // Source 860 accepts a non-numeric group. For source 500 the same group is converted and
    // throws.
    EXPECT_TRUE(em("PI", 2022).VALIDA_VINGRUPO_SAGRES_PI("860", "ABC", msg));
    EXPECT_THROW(em("PI", 2022).VALIDA_VINGRUPO_SAGRES_PI("500", "ABC", msg), ErroConversao);
    // Blanks around both source and group are tolerated here, unlike in VALIDA_APLICACAO.
    EXPECT_TRUE(em("PI", 2022).VALIDA_VINGRUPO_SAGRES_PI(" 500", " 120 ", msg));
    EXPECT_TRUE(em("PI", 2022).VALIDA_VINGRUPO_SAGRES_PI("500", "150", msg));
    EXPECT_TRUE(em("PI", 2023).VALIDA_VINGRUPO_SAGRES_PI("500", "150", msg));
    EXPECT_FALSE(em("PI", 2022).VALIDA_VINGRUPO_SAGRES_PI("500", "100", msg));
    EXPECT_TRUE(msg.endsWith("\"120, 150, 200, 215, 220, 300, 315, 999\""));
    // In 2018, source 970 accepts only group 000.
    EXPECT_TRUE(em("PI", 2018).VALIDA_VINGRUPO_SAGRES_PI("970", "000", msg));
    EXPECT_FALSE(em("PI", 2018).VALIDA_VINGRUPO_SAGRES_PI("970", "001", msg));
    EXPECT_FALSE(em("PI", 2022).VALIDA_VINGRUPO_SAGRES_PI("123", "100", msg)) << "a source without a row";
    // A source without a row yields a message ending with an empty group list.
    EXPECT_TRUE(msg.endsWith("seriam apenas os grupos de código de aplicação "));
}

TEST_F(ValidadoresAplicacaoTest, FunctionsAndSubFunctions) {
    // Function 77 is refused for SP but accepted for MT. Non-numeric "abc" returns false, while an
    // out-of-range number throws.
    EXPECT_TRUE(em("SP", 2024).VALIDA_FUNCAO("04"));
    EXPECT_FALSE(em("SP", 2024).VALIDA_FUNCAO("29"));
    EXPECT_FALSE(em("SP", 2024).VALIDA_FUNCAO("77"));
    EXPECT_TRUE(em("MT", 2024).VALIDA_FUNCAO("77"));
    EXPECT_FALSE(em("SP", 2024).VALIDA_FUNCAO("abc"));
    // RR accepts function 0 in 2013 only; from 2014 it is refused.
    EXPECT_TRUE(em("RR", 2013).VALIDA_FUNCAO("0"));
    EXPECT_FALSE(em("RR", 2014).VALIDA_FUNCAO("0"));
    EXPECT_THROW(em("SP", 2024).VALIDA_FUNCAO("99999999999"), ErroConversao);
    // The second argument is converted to a number: 2022 accepts subfunction 601, 2023 refuses it,
    // and "20x3" throws.
    EXPECT_TRUE(em("SP", 2020).VALIDA_SUBFUNCAO("601", "2022"));
    EXPECT_FALSE(em("SP", 2020).VALIDA_SUBFUNCAO("601", "2023"));
    // Subfunction 847 depends on state and year: accepted for SP 2023, refused for RJ 2023 and PE
    // 2015.
    EXPECT_TRUE(em("SP", 2023).VALIDA_SUBFUNCAO("847", ""));
    EXPECT_FALSE(em("RJ", 2023).VALIDA_SUBFUNCAO("847", ""));
    EXPECT_FALSE(em("PE", 2015).VALIDA_SUBFUNCAO("847", ""));
    EXPECT_TRUE(em("MG", 2019).VALIDA_SUBFUNCAO("368", ""));
    EXPECT_FALSE(em("MG", 2020).VALIDA_SUBFUNCAO("368", ""));
    EXPECT_TRUE(em("MT", 2020).VALIDA_SUBFUNCAO("779", ""));
    EXPECT_FALSE(em("SP", 2020).VALIDA_SUBFUNCAO("779", ""));
    // ES accepts 602 only when the second argument is given; empty refuses it.
    EXPECT_TRUE(em("ES", 2020).VALIDA_SUBFUNCAO("602", "2013"));
    EXPECT_FALSE(em("ES", 2020).VALIDA_SUBFUNCAO("602", ""));
    // Inputs "0122" and "3.1" are accepted for SP 2024, so their numeric value is what counts
    // rather than the exact text.
    EXPECT_TRUE(em("SP", 2024).VALIDA_SUBFUNCAO("0122", ""));
    EXPECT_TRUE(em("SP", 2024).VALIDA_SUBFUNCAO("3.1", ""));
    EXPECT_THROW(em("SP", 2024).VALIDA_SUBFUNCAO("122", "20x3"), ErroConversao);
    EXPECT_TRUE(em("SP", 2024).VALIDA_FUNCAOSUBFUNCAO("", ""));
    // CE restricts 601 in 2023 but accepts it in 2024. An empty subfunction is still refused in
    // 2024.
    EXPECT_FALSE(em("CE", 2023).VALIDA_SUBFUNCAO("601", ""));
    EXPECT_TRUE(em("CE", 2024).VALIDA_SUBFUNCAO("601", "")) << "no list after 2023";
    EXPECT_FALSE(em("CE", 2024).VALIDA_SUBFUNCAO("", ""));
}

TEST_F(ValidadoresAplicacaoTest, ChildAndAdolescentAreas) {
    // "D" returns "code - description" items and "V" returns bare codes. The true flag returns
    // bare codes even with "D".
    auto& o = em("SP", 2024);
    EXPECT_EQ(
        o.CarregaComboarea_OCA("08", "243", "D", false),
        QStringList({QStringLiteral("3.2 - Exploração Sexual"), QStringLiteral("3.3 - Trabalho Infantil"),
                     QStringLiteral("3.4 - Assistência Social")}));
    EXPECT_EQ(o.CarregaComboarea_OCA("08", "243", "V", true), QStringList({"3.2", "3.3", "3.4"}));
    EXPECT_EQ(o.CarregaComboarea_OCA("10", "302", "V", false), QStringList({"1.1", "1.2", "1.3", "1.7"}));
    EXPECT_EQ(o.CarregaComboarea_OCA("12", "361", "V", false), QStringList({"2.2", "2.8", "2.9"}));
    // With function 04, subfunction 999 still maps to area 1.10, but a blank subfunction returns
    // nothing.
    EXPECT_EQ(o.CarregaComboarea_OCA("04", "999", "D", false),
              QStringList({QStringLiteral("1.10 - Atividades Administrativas")}));
    // Function, subfunction and mode are matched as exact text: "8", " 243" and lowercase "d" all
    // give empty lists.
    EXPECT_TRUE(o.CarregaComboarea_OCA("8", "243", "V", false).isEmpty());
    EXPECT_TRUE(o.CarregaComboarea_OCA("08", " 243", "V", false).isEmpty());
    EXPECT_TRUE(o.CarregaComboarea_OCA("08", "243", "d", false).isEmpty());
    EXPECT_TRUE(o.CarregaComboarea_OCA("04", " ", "V", false).isEmpty());
    EXPECT_EQ(o.CarregaComboSubArea_OCA("3.3", "D", false),
              QStringList({QStringLiteral("3.3.1 - Erradicação do Trabalho Infantil"),
                           QStringLiteral("3.3.2 - Qualificação e Capacitação Profissional"),
                           QStringLiteral("3.3.3 - Educação Profissional")}));
    // Area 3.2 has no subareas. A leading blank in " 1.4" also gives an empty list.
    EXPECT_TRUE(o.CarregaComboSubArea_OCA("3.2", "D", false).isEmpty());
    EXPECT_TRUE(o.CarregaComboSubArea_OCA(" 1.4", "V", false).isEmpty());
    EXPECT_EQ(o.CarregaComboSubArea_OCA("1.4", "V", true), QStringList({"1.4.1", "1.4.2", "1.4.3", "1.4.4"}));
}

TEST_F(ValidadoresAplicacaoTest, CompositionsOfMA) {
    // Composicao_valida pads its arguments in place. In 2019, c "5" becomes "05" and d "15"
    // becomes "000015".
    QString i = "0", g = "1", c = "5", d = "15";
    EXPECT_TRUE(em("MA", 2019).Composicao_valida(i, g, c, d));
    EXPECT_EQ(QStringList({i, g, c, d}), QStringList({"0", "1", "05", "000015"}));
    QString i2 = "0", g2 = "1", c2 = "14", d2 = "8";
    EXPECT_FALSE(em("MA", 2019).Composicao_valida(i2, g2, c2, d2));
    EXPECT_TRUE(em("MA", 2018).Composicao_valida(i2, g2, c2, d2));
    QString i3 = "0", g3 = "1", c3 = "14", d3 = "114000003";
    // From 2020, d is padded to nine digits, so "000003" becomes "000000003" even when the
    // composition is refused.
    EXPECT_TRUE(em("MA", 2020).Composicao_valida(i3, g3, c3, d3));
    QString i4 = "0", g4 = "1", c4 = "14", d4 = "000003";
    EXPECT_FALSE(em("MA", 2020).Composicao_valida(i4, g4, c4, d4));
    EXPECT_EQ(d4, "000000003");
    QString i5 = "9", g5 = "9", c5 = "9", d5 = "9";
    EXPECT_TRUE(em("MA", 2021).Composicao_valida(i5, g5, c5, d5));
    // The MA list differs by year: 73 entries in 2021 against 57 in 2019.
    EXPECT_EQ(em("MA", 2021).Composicoes("MA").size(), 73);
    // For another state the composition is accepted and no argument is padded.
    EXPECT_TRUE(em("SP", 2019).Composicao_valida(i5, g5, c5, d5));
    EXPECT_EQ(d5, "9") << "another state leaves the texts alone";
    EXPECT_TRUE(em("SP", 2019).Composicao_valida_string("").isEmpty());
    EXPECT_TRUE(em("SP", 2019).Composicoes("SP").isEmpty());
    EXPECT_EQ(em("MA", 2019).Composicoes("MA").size(), 57);
    QString d6 = "0000015";
    // Padding only widens. The seven-digit "0000015" is kept as is and is not in the list.
    EXPECT_FALSE(em("MA", 2019).Composicao_valida(i, g, c, d6)) << "a longer part is not cut";

    // The listing writes each entry followed by two spaces and starts a new line with QChar(13)
    // after every five entries. For MA 2018 there are 56 entries: 11 full lines of five plus one
    // entry, giving 12 lines.
    const QString texto = em("MA", 2018).Composicao_valida_string("");
    const QStringList linhas = texto.split(QChar(13));
    EXPECT_EQ(linhas.size(), 12);
    EXPECT_EQ(texto.count("  "), 56);
    EXPECT_EQ(linhas.first(), "0.1.00.000000  0.1.01.000000  0.1.02.000000  0.1.05.000015  0.1.05.000016  ");
    EXPECT_EQ(linhas.last(), "0.2.93.000000  ");
    // A filter still counts every entry: the break falls before the first match after five entries.
    EXPECT_EQ(em("MA", 2018).Composicao_valida_string("0.2."),
              QString(QChar(13)) +
                  "0.2.03.000000  0.2.12.000000  0.2.13.000000  0.2.92.000000  0.2.93.000000  ");
}

} // namespace
