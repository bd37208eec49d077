/*
 * Tests the start-up checks and helpers. These are the two version gates read from VERSAO in the
 * main and chart databases, the PPA cycle kept in CADCLI, the command-line positions, the
 * TPassagemQorn hand-off and its errors, and ImportaPlanoZeltra filling the chart tables from a
 * data folder. PortaoTest runs on FixtureDM's demo databases. PlanoZeltraTest connects to its own
 * PRINCIPAL.FDB through BancoTeste and checks the tables with COUNT queries. The last test asks
 * for a hand-off on a name nobody listens on.
 */
#include "core/TInicioZeltra.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/TImportaPlanoZeltra.h"
#include "core/TPassagemQorn.h"
#include "tests/support/BancoTeste.h"
#include "tests/support/FixtureDM.h"
#include "tests/support/ParametrosTeste.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PortaoTest : public FixtureDM {
protected:
    // Deleting first leaves VERSAO with a single row holding the given script number.
    void defineScript(int script) {
        dm->Conexao.executa("DELETE FROM VERSAO");
        dm->Conexao.executa("INSERT INTO VERSAO (NROSCRIPT) VALUES (" + QString::number(script) + ")");
    }
    // The same single-row rewrite, applied to NROVERSAO in the chart database.
    void defineVersaoPlano(int versao) {
        dm->ConexaoPCASP.executa("DELETE FROM VERSAO");
        dm->ConexaoPCASP.executa("INSERT INTO VERSAO (NROVERSAO) VALUES (" + QString::number(versao) + ")");
    }
};

// One gate case: the values to set and whether each gate should pass, meaning an empty message.
struct CasoPortao {
    const char* nome;
    int script;
    int versaoPlano;
    bool primeiroPassa;
    bool segundoPassa;
};

TEST_F(PortaoTest, GatesAtBelowAndAboveEachLimit) {
    // The cases trace the limits. The first gate needs script 18546 and chart version 2469; the
    // second needs only script 10636, ignores the chart version (2468 still passes) and names
    // 10636 when it fails.
    const CasoPortao casos[] = {
        {"below the second gate", 10635, 2469, false, false},
        {"at the second gate, below the first", 10636, 2469, false, true},
        {"just below the first gate", 18545, 2469, false, true},
        {"at the first gate", 18546, 2469, true, true},
        {"above the first gate", 18600, 2500, true, true},
        {"chart database just below its version", 18546, 2468, false, true},
        {"chart database at its version", 18546, 2469, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        defineScript(c.script);
        defineVersaoPlano(c.versaoPlano);
        const QString primeiro = dm->VerificaVersaoBanco();
        EXPECT_EQ(primeiro.isEmpty(), c.primeiroPassa) << primeiro.toStdString();
        const QString segundo = VerificaSegundoPortao(*dm);
        EXPECT_EQ(segundo.isEmpty(), c.segundoPassa) << segundo.toStdString();
        if (!c.segundoPassa) {
            EXPECT_TRUE(segundo.contains("10636"));
        }
    }
}

TEST_F(PortaoTest, BudgetPlanCycleFollowsTheExercise) {
    // A 2018–2021 cycle is out of line with exercise 2024, so the call writes 2022–2025 and
    // returns true; a second call finds the cycle in line and returns false.
    dm->Conexao.executa("UPDATE CADCLI SET PPA_ANOINI = 2018, PPA_ANOFIM = 2021");
    EXPECT_TRUE(AtualizaCicloPPA(*dm));
    TConsulta q(dm->Conexao, "SELECT PPA_ANOINI, PPA_ANOFIM FROM CADCLI");
    q.abre();
    EXPECT_EQ(q.inteiro("PPA_ANOINI"), 2022);
    EXPECT_EQ(q.inteiro("PPA_ANOFIM"), 2025);
    q.fecha();
    EXPECT_FALSE(AtualizaCicloPPA(*dm)) << "a cycle in line is not written again";
}

TEST(CicloPPATest, CycleBeginsInTheSecondYearOfTheMandate) {
    const struct {
        int exercicio, inicio, fim;
    } casos[] = {
        {2021, 2018, 2021}, {2022, 2022, 2025}, {2024, 2022, 2025}, {2025, 2022, 2025}, {2026, 2026, 2029}};
    for (const auto& c : casos) {
        int inicio = 0, fim = 0;
        CicloPPA(c.exercicio, inicio, fim);
        EXPECT_EQ(inicio, c.inicio) << c.exercicio;
        EXPECT_EQ(fim, c.fim) << c.exercicio;
    }
}

TEST(ArgumentosTest, PositionsOfTheCommandLine) {
    const struct {
        const char* nome;
        QStringList args;
        bool plenda, design, compras;
    } casos[] = {
        {"from the main module", {"zeltra", "QORN"}, false, false, false},
        {"other product family", {"zeltra", "PLENDA"}, true, false, false},
        {"developer mode", {"zeltra", "QORN", "design"}, false, true, false},
        {"from procurement", {"zeltra", "QORN", "", "COMPRAS"}, false, false, true},
        {"design in the wrong place", {"zeltra", "design"}, false, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto a = TArgumentosZeltra::le(c.args);
        EXPECT_EQ(a.plenda, c.plenda);
        EXPECT_EQ(a.design, c.design);
        EXPECT_EQ(a.compras, c.compras);
    }
    // A list with only the program name must be read without throwing.
    TArgumentosZeltra::le({"zeltra"});
}

TEST(PassagemTest, RoundTripAndBadAnswers) {
    TPassagemQorn p;
    p.usuario = "JOÃO FICTÍCIO DA SILVA";
    p.login = "CONTADOR";
    p.codUsuario = 7;
    p.direitos = {"PUBLICA_WEB", "GERA_XML"};
    p.db = 3;
    // serializa followed by le keeps every field set here, accents included.
    const TPassagemQorn lida = TPassagemQorn::le(p.serializa());
    EXPECT_EQ(lida.usuario, p.usuario);
    EXPECT_EQ(lida.login, p.login);
    EXPECT_EQ(lida.codUsuario, 7);
    EXPECT_EQ(lida.direitos, p.direitos);
    EXPECT_EQ(lida.db, 3);
    // Text that is not JSON, and JSON without a login, both throw TErroPassagem.
    EXPECT_THROW(TPassagemQorn::le("não é json"), TErroPassagem);
    EXPECT_THROW(TPassagemQorn::le("{\"usuario\":\"X\"}"), TErroPassagem) << "a hand-off without login";
    TPassagemQorn recusa;
    recusa.recusa = "sem acesso";
    // A refusal without a login still reads without error and keeps its text.
    EXPECT_EQ(TPassagemQorn::le(recusa.serializa()).recusa, "sem acesso");
}

// The chart file of the reference folder, on the empty schema.
class PlanoZeltraTest : public ::testing::Test {
protected:
    // Returns the first column of the first row, for the COUNT checks.
    int conta(const QString& sql) {
        TConsulta q(conexao, sql);
        q.abre();
        return q.valor(0).toInt();
    }
    void SetUp() override {
        conexao.setParametros(banco.parametros());
        conexao.conectar();
    }
    // The tests' zero counts show that each test starts with empty chart tables.
    BancoTeste banco{"PRINCIPAL.FDB"};
    TConexao conexao{"teste"};
};

TEST_F(PlanoZeltraTest, FillsTheChartAndCompletesCategoriesAndElements) {
    // The state is accepted in lower case.
    const TResultadoPlano r = ImportaPlanoZeltra(conexao, "sp", 2024, DadosTeste("plano/valido"));
    EXPECT_TRUE(r.importou) << r.mensagem.toStdString();
    EXPECT_EQ(r.contas, 6);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CONPLA_TCE"), 6);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CONPLA_TCE WHERE BALCO = '111110100' AND ESPECIFIC = '(14)'"), 1);
    // Four class-3 accounts; only the two at element level with sub-element 00 give elements.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TABCATEC"), 4);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TABCATEC WHERE CATEC = '33903101' AND DESDOBRO = '01'"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TABCATEC WHERE CATEC = '31901100' AND ELEMENTO = '11' AND "
                    "MODALIDADE = '90'"),
              1);
    // One TABELEMENTO row per element-level account; element 31 keeps the chart's accented
    // description.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TABELEMENTO"), 2);
    TConsulta q(conexao, "SELECT DESCRICAO FROM TABELEMENTO WHERE ELEMENTO = '31'");
    q.abre();
    EXPECT_EQ(q.texto("DESCRICAO"), QStringLiteral("PREMIAÇÕES CULTURAIS, ARTÍSTICAS E OUTRAS"));
    q.fecha();
    // A chart already filled is left alone.
    EXPECT_FALSE(ImportaPlanoZeltra(conexao, "SP", 2024, DadosTeste("plano/valido")).importou);
}

TEST_F(PlanoZeltraTest, UpTo2005OnlyTheChartIsFilled) {
    // Exercise 2005 fills CONPLA_TCE and leaves TABCATEC empty.
    ImportaPlanoZeltra(conexao, "SP", 2005, DadosTeste("plano/valido"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CONPLA_TCE"), 6);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TABCATEC"), 0);
}

TEST_F(PlanoZeltraTest, MalformedFileIsReportedWithItsLineAndWritesNothing) {
    const TResultadoPlano r = ImportaPlanoZeltra(conexao, "SP", 2024, DadosTeste("plano/malformado"));
    EXPECT_FALSE(r.importou);
    EXPECT_TRUE(r.mensagem.contains("linha 7")) << r.mensagem.toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CONPLA_TCE"), 0);
}

TEST_F(PlanoZeltraTest, MissingFileIsReportedAndOtherStatesAreNotTouched) {
    QTemporaryDir vazia;
    const TResultadoPlano r = ImportaPlanoZeltra(conexao, "SP", 2024, vazia.path());
    EXPECT_FALSE(r.importou);
    EXPECT_TRUE(r.mensagem.contains("PLANO_ZELTRA.XML não encontrado")) << r.mensagem.toStdString();
    // A state other than SP returns false with an empty message and writes nothing.
    const TResultadoPlano mg = ImportaPlanoZeltra(conexao, "MG", 2024, DadosTeste("plano/valido"));
    EXPECT_FALSE(mg.importou);
    EXPECT_TRUE(mg.mensagem.isEmpty());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CONPLA_TCE"), 0);
}

} // namespace

namespace {

TEST(PassagemTest, NoMainModuleListeningIsAClearError) {
    try {
        // With 2000 as the wait and no listener, PedePassagem must throw a TErroPassagem whose
        // message says the main module was not found.
        PedePassagem("zeltra-ninguem-escuta-aqui", 2000);
        FAIL() << "a hand-off without a main module";
    } catch (const TErroPassagem& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("módulo principal do sistema não foi encontrado")));
    }
}

} // namespace
