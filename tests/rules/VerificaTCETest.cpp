/*
 * Tests the VERIFICA_TCE_* predicates, which read the state and exercise from dm->QrCliente. When
 * a predicate answers true it records a name that SistemaTCE returns, and a false answer keeps the
 * previous name. VERIFICA_MCASP instead asks a checker installed through DefineVerificadorMCASP.
 */
#include "rules/VerificaTCE.h"
#include "core/Funcoes.h"
#include "tests/rules/FixtureDemo.h"

namespace {

class VerificaTCETest : public FixtureDemo {
protected:
    // A fresh client row, read again by the next predicate.
    void cliente(const QString& Est, int Mexer) {
        dm->QrCliente.close();
        TConsulta q(dm->Conexao, "UPDATE CADCLI SET EST = :EST, MEXER = :MEXER");
        q.setParam("EST", Est);
        q.setParam("MEXER", Mexer);
        q.executa();
    }
};

struct CasoPredicado {
    const char* nome;
    // Each predicate takes no arguments and reads the client query itself.
    bool (*predicado)();
    QString est;
    int mexer;
    bool esperado;
    const char* sistema; // after a true answer
};

TEST_F(VerificaTCETest, EachStateAndItsSystem) {
    // SP, MS, PA and AM accept a lower-case state, while MG and BA do not. SP is true only from
    // 2006.
    const CasoPredicado Casos[] = {
        {"SP upper", VERIFICA_TCE_SP, "SP", 2024, true, "ZELTRA"},
        {"sp lower, 2023", VERIFICA_TCE_SP, "sp", 2023, true, "ZELTRA"},
        {"SP in 2005", VERIFICA_TCE_SP, "SP", 2005, false, nullptr},
        {"SP in 2006", VERIFICA_TCE_SP, "SP", 2006, true, "ZELTRA"},
        {"ms lower", VERIFICA_TCE_MS, "ms", 2024, true, "SICOM"},
        {"mg lower is not MG", VERIFICA_TCE_MG, "mg", 2024, false, nullptr},
        {"MG", VERIFICA_TCE_MG, "MG", 2024, true, "SICOM"},
        {"ba lower is not BA", VERIFICA_TCE_BA, "ba", 2024, false, nullptr},
        {"BA", VERIFICA_TCE_BA, "BA", 2024, true, "SIGA"},
        {"pa", VERIFICA_TCE_PA, "pa", 2024, true, "ECONTAS"},
        {"TO", VERIFICA_TCE_TO, "TO", 2024, true, "SICAP"},
        {"PE", VERIFICA_TCE_PE, "PE", 2024, true, "SAGRES"},
        {"PI", VERIFICA_TCE_PI, "PI", 2024, true, "SAGRES"},
        {"RR", VERIFICA_TCE_RR, "RR", 2024, true, "SAGRES"},
        {"PB", VERIFICA_TCE_PB, "PB", 2024, true, "SAGRES"},
        {"MT", VERIFICA_TCE_MT, "MT", 2024, true, "APLIC"},
        {"RJ", VERIFICA_TCE_RJ, "RJ", 2024, true, "SIGFIS"},
        {"RS", VERIFICA_TCE_RS, "RS", 2024, true, "SIAPC"},
        {"RO", VERIFICA_TCE_RO, "RO", 2024, true, "SIGAP"},
        {"am", VERIFICA_TCE_AM, "am", 2024, true, "ECONTAS"},
        {"another state", VERIFICA_TCE_AM, "SP", 2024, false, nullptr},
    };
    for (const CasoPredicado& C : Casos) {
        cliente(C.est, C.mexer);
        const QString Antes = SistemaTCE();
        EXPECT_EQ(C.predicado(), C.esperado) << C.nome;
        // With no system given, the name read before the call is expected, so a false answer must
        // leave it unchanged.
        EXPECT_EQ(SistemaTCE(), C.sistema ? QString(C.sistema) : Antes) << C.nome;
        // The predicate leaves the client query open after reading it.
        EXPECT_EQ(dm->QrCliente.active(), true) << C.nome;
    }
}

TEST_F(VerificaTCETest, FalseAnswerKeepsTheLastSystem) {
    cliente("PE", 2024);
    EXPECT_EQ(VERIFICA_TCE_PE(), true);
    EXPECT_EQ(SistemaTCE(), "SAGRES");
    EXPECT_EQ(VERIFICA_TCE_PA(), false);
    EXPECT_EQ(VERIFICA_TCE_SP(), false);
    EXPECT_EQ(VERIFICA_MCASP(), false);
    EXPECT_EQ(SistemaTCE(), "SAGRES");
}

TEST_F(VerificaTCETest, DemoClientIsSP) {
    dm->QrCliente.close();
    EXPECT_EQ(VERIFICA_TCE_SP(), true);
    EXPECT_EQ(SistemaTCE(), "ZELTRA");
    EXPECT_EQ(VERIFICA_TCE_RJ(), false);
}

TEST_F(VerificaTCETest, MissingExerciseIsAConversionError) {
    dm->QrCliente.close();
    // A NULL exercise cannot be converted, so the predicate throws instead of answering false.
    executa("UPDATE CADCLI SET MEXER = NULL");
    EXPECT_THROW(VERIFICA_TCE_SP(), ErroConversao);
}

// The checker is global; the test installs an empty one at the end, so later tests again get
// false.
TEST(VerificaMCASP, AsksTheInstalledChecker) {
    EXPECT_EQ(VERIFICA_MCASP(), false);
    bool Resposta = false;
    DefineVerificadorMCASP([&] { return Resposta; });
    const QString Antes = SistemaTCE();
    EXPECT_EQ(VERIFICA_MCASP(), false);
    EXPECT_EQ(SistemaTCE(), Antes);
    Resposta = true;
    EXPECT_EQ(VERIFICA_MCASP(), true);
    EXPECT_EQ(SistemaTCE(), "MCASP");
    DefineVerificadorMCASP({});
    EXPECT_EQ(VERIFICA_MCASP(), false);
}

} // namespace
