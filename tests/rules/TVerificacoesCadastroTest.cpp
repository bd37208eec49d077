#include "rules/TVerificacoesCadastro.h"
#include "core/Funcoes.h"
#include "core/TErroBanco.h"
#include "tests/support/BancoTeste.h"
#include <gtest/gtest.h>

namespace {

class VerificacoesTest : public ::testing::Test {
protected:
    std::unique_ptr<TVerificacoesCadastro> cria(int db = -1, const QString& fixa = {}) {
        return std::make_unique<TVerificacoesCadastro>(QString(), banco.parametros(), pcasp.parametros(),
                                                       false, db, fixa);
    }
    BancoTeste banco{"DEMO.FDB"};
    BancoTeste pcasp{"TCE_PCASP.FDB"};
};

TEST_F(VerificacoesTest, CreationReadsTheClientRecordOnce) {
    auto v = cria();
    EXPECT_EQ(v->Mexer, "2024");
    EXPECT_EQ(v->UF, "SP");
    EXPECT_EQ(v->CGC, "98765432/0001-98");
    EXPECT_EQ(v->PCASP, "S");
    EXPECT_TRUE(v->Conexao.conectado());
    EXPECT_FALSE(v->ConexaoPCASP.conectado()) << "the chart database is connected only for a look-up";
}

TEST_F(VerificacoesTest, LowerCaseStateIsUpperCased) {
    TConexao c;
    c.setParametros(banco.parametros());
    c.executa("UPDATE CADCLI SET EST = 'sp'");
    EXPECT_EQ(cria()->UF, "SP");
}

TEST_F(VerificacoesTest, SeveralClientsNeedTheDatabaseNumber) {
    TConexao c;
    c.setParametros(banco.parametros());
    c.executa("INSERT INTO CADCLI (CGC, DB, EST, MEXER) VALUES ('11111111/0001-11', 7, 'MG', 2022)");
    try {
        cria();
        FAIL() << "created with two clients and no database number";
    } catch (const TErroBanco& e) {
        EXPECT_EQ(
            e.mensagem(),
            QStringLiteral(
                "Necessário informar o DB no construtor da classe “TVerificacoesCadastro” do Projeto!"));
    }
    auto v = cria(7);
    EXPECT_EQ(v->UF, "MG") << "database 7 reads its own client";
    EXPECT_EQ(v->Mexer, "2022");
}

TEST_F(VerificacoesTest, TheSuitesOwnLoginCanReadTheClient) {
    TParametrosConexao p = banco.parametros();
    p.usuario = "YCXSDZUMP4";
    p.senha = "wuzq";
    TVerificacoesCadastro v(QString(), p, pcasp.parametros(), false, -1);
    EXPECT_EQ(v.UF, "SP");
}

struct CasoGrupo {
    const char* nome;
    const char* uf;
    int ano;
    const char* grupo;
    bool esperado;
    bool planoPadrao = false;
};

TEST_F(VerificacoesTest, GroupCheckByStateAndYear) {
    const CasoGrupo casos[] = {
        {"SP 2022 accepts 110", "SP", 2022, "110", true},
        {"SP 2022 accepts 112", "SP", 2022, "112", true},
        {"SP 2022 refuses 275", "SP", 2022, "275", false},
        {"SP 2022 refuses 0", "SP", 2022, "0", false},
        {"SP 2014 accepts 0", "SP", 2014, "0", true},
        {"SP 2015 adds 140", "SP", 2015, "140", true},
        {"SP 2014 lacks 140", "SP", 2014, "140", false},
        {"SP 2023 drops 610", "SP", 2023, "610", false},
        {"SP 2023 adds 901", "SP", 2023, "901", true},
        {"SP 2021 adds 190", "SP", 2021, "190", true},
        {"SP 2020 lacks 190", "SP", 2020, "190", false},
        {"GO 500 passes", "GO", 2024, "500", true},
        {"GO 9999 passes", "GO", 2024, "9999", true},
        {"GO 499 fails", "GO", 2024, "499", false},
        {"GO -1 fails", "GO", 2024, "-1", false},
        {"GO 2022 accepts 95", "GO", 2022, "95", true},
        {"GO 2019 refuses 81", "GO", 2019, "81", false},
        {"MG 2023 accepts anything", "MG", 2023, "X", true},
        {"MG 2022 accepts 93", "MG", 2022, "93", true},
        {"MG 2022 refuses 94", "MG", 2022, "94", false},
        {"RS 9 passes", "RS", 2024, "9", true},
        {"RS 10 fails", "RS", 2024, "10", false},
        {"RS -1 fails", "RS", 2024, "-1", false},
        {"PI 2016 refuses 250", "PI", 2016, "250", false},
        {"PI 2017 accepts 250", "PI", 2017, "250", true},
        {"RR 2018 standard chart accepts 777", "RR", 2018, "777", true, true},
        {"RR 2018 own chart refuses 777", "RR", 2018, "777", false},
        {"ES 090 is 90", "ES", 2024, "090", true},
        {"ES 005 fails", "ES", 2024, "005", false},
        {"ES empty fails", "ES", 2024, "", false},
        {"RS empty fails", "RS", 2024, " ", false},
        {"GO empty fails", "GO", 2024, "", false},
        {"MS 2021 empty fails", "MS", 2021, "", false},
        {"MG 2021 empty fails", "MG", 2021, "", false},
        {"CE accepts anything", "CE", 2024, "abc", true},
        {"RN 2020 adds 961", "RN", 2020, "961", true},
        {"RN 2019 lacks 961", "RN", 2019, "961", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TVerificacoesCadastro v(QString(), banco.parametros(), pcasp.parametros(), c.planoPadrao, -1);
        v.UF = QString::fromLatin1(c.uf);
        v.Mexer = QString::number(c.ano);
        EXPECT_EQ(v.VERIFICA_GRUPO_VINCULO(QString::fromLatin1(c.grupo)), c.esperado);
    }
}

// SP's 100s block: 100, 110 and 111 every year, 112 from 2022; 101 to 109 and 113 never.
TEST_F(VerificacoesTest, SpHundredsBlockOverTheYears) {
    struct Ano {
        const char* nome;
        int ano;
        QList<int> aceitos;
    };
    const Ano anos[] = {
        {"SP 2014", 2014, {100, 110, 111}},
        {"SP 2017", 2017, {100, 110, 111}},
        {"SP 2018", 2018, {100, 110, 111}},
        {"SP 2019", 2019, {100, 110, 111}},
        {"SP 2020", 2020, {100, 110, 111}},
        {"SP 2021", 2021, {100, 110, 111}},
        {"SP 2022 adds 112", 2022, {100, 110, 111, 112}},
        {"SP 2023", 2023, {100, 110, 111, 112}},
        {"SP 2024 keeps 2023's list", 2024, {100, 110, 111, 112}},
    };
    auto v = cria();
    v->UF = "SP";
    for (const auto& a : anos) {
        v->Mexer = QString::number(a.ano);
        for (int grupo = 100; grupo <= 113; ++grupo) {
            SCOPED_TRACE(QStringLiteral("%1, group %2").arg(a.nome).arg(grupo).toStdString());
            EXPECT_EQ(v->VERIFICA_GRUPO_VINCULO(QString::number(grupo)), a.aceitos.contains(grupo));
        }
    }
}

TEST_F(VerificacoesTest, GroupThatIsNotANumberIsAConversionError) {
    auto v = cria();
    v->Mexer = "2022";
    EXPECT_THROW(v->VERIFICA_GRUPO_VINCULO("1A"), ErroConversao);
    EXPECT_THROW(v->VERIFICA_GRUPO_VINCULO("1 "), ErroConversao);
}

TEST_F(VerificacoesTest, FixedEntityOnlyUpTo2017) {
    auto v = cria(-1, "98765432/0001-98");
    v->UF = "MG";
    v->Mexer = "2017";
    EXPECT_TRUE(v->Verifica_CamaraPocosMG());
    EXPECT_TRUE(v->VERIFICA_GRUPO_VINCULO("999")) << "the MG rules do not apply to it";
    EXPECT_FALSE(v->UtilizaVinculoReceitaFonte());
    v->Mexer = "2018";
    EXPECT_FALSE(v->Verifica_CamaraPocosMG());
    EXPECT_FALSE(cria()->Verifica_CamaraPocosMG()) << "no fixed entity set";
}

TEST_F(VerificacoesTest, RevenueLinkFilterIsEmptyWithoutConsultingTheChart) {
    auto v = cria();
    // SP never ties revenue to sources: no look-up, so the missing table does not matter.
    EXPECT_EQ(v->MontaFiltroVinculoReceitaFonte("VINCODIGO.VINGRUPO", "1.1.1.2.50.0.1", "VINGRUPO", nullptr),
              "");
    EXPECT_EQ(v->RetornaFiltroVincReceita("1.1.1.2.50.0.1", "VINGRUPO", "VINGRUPO", nullptr), "");
    v->UF = "GO";
    EXPECT_EQ(v->MontaFiltroVinculoReceitaFonte("VINCODIGO.VINGRUPO", "1.1.1", "vingrupo", nullptr), "");
    v->UF = "MG";
    v->Mexer = "2022";
    EXPECT_EQ(v->MontaFiltroVinculoReceitaFonte("VINCODIGO.VINGRUPO", "", "VINGRUPO", nullptr), "")
        << "an empty revenue code, as the picker passes it";
    EXPECT_FALSE(v->ConexaoPCASP.conectado());
}

TEST_F(VerificacoesTest, RevenueLinkFilterFromTheChartDatabase) {
    TConexao c;
    c.setParametros(pcasp.parametros());
    c.executa("CREATE TABLE TABRECEITA_FONTE (CODRE VARCHAR(30), EXERCICIO VARCHAR(4), UF CHAR(2), "
              "FONTE_ORIGEM CHAR(1), FRG VARCHAR(4), FRC VARCHAR(4), VINGRUPO VARCHAR(4))");
    c.executa("INSERT INTO TABRECEITA_FONTE VALUES ('1.1.1.2.50.0.1', '2022', 'MG', 'N', '1', '', '100')");
    c.executa("INSERT INTO TABRECEITA_FONTE VALUES ('1.1.1.2.50.0.1', '2022', 'MG', 'N', '2', '', '110')");
    c.executa("INSERT INTO TABRECEITA_FONTE VALUES ('1.1.1.2.50.0.1', '2022', 'MG', 'S', '3', '', '120')");
    c.executa("INSERT INTO TABRECEITA_FONTE VALUES ('1.1.1.2.50.0.1', '2021', 'MG', 'N', '4', '', '130')");
    c.desconectar();
    auto v = cria();
    v->UF = "MG";
    v->Mexer = "2022";
    EXPECT_EQ(v->RetornaFiltroVincReceita("1.1.1.2.50.0.1", "VINGRUPO", "VINGRUPO", nullptr), "100, 110");
    EXPECT_EQ(v->MontaFiltroVinculoReceitaFonte("VINCODIGO.VINGRUPO", "1.1.1.2.50.0.1", "VINGRUPO", nullptr),
              " AND ((VINCODIGO.VINGRUPO LIKE '100%') OR (VINCODIGO.VINGRUPO LIKE '110%')) ");
    // Source filters only narrow GO's query; elsewhere they are ignored, never an error.
    const QStringList filtros{"FRG=1", "FRC="};
    EXPECT_EQ(v->RetornaFiltroVincReceita("1.1.1.2.50.0.1", "VINGRUPO", "VINGRUPO", &filtros), "100, 110");
    EXPECT_FALSE(v->ConexaoPCASP.conectado());
}

} // namespace
