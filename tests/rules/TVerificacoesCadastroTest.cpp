/*
 * Tests TVerificacoesCadastro against two test databases. The client database's CADCLI row
 * supplies the state, exercise, CGC and chart flag when the object is built. The chart database is
 * opened only for revenue-to-source look-ups in TABRECEITA_FONTE. Most tests build the object and
 * then overwrite UF and Mexer directly, so a rule can be run for any state and year without
 * touching CADCLI. The revenue tests create and fill the look-up table, disconnect, and then check
 * the lists, SQL filters and validations the object builds from it.
 */
#include "rules/TVerificacoesCadastro.h"
#include "core/Funcoes.h"
#include "core/TErroBanco.h"
#include "tests/rules/FakeDataAccess.h"
#include "tests/support/BancoTeste.h"
#include <gtest/gtest.h>

namespace {

class VerificacoesTest : public ::testing::Test {
protected:
    // Passes an empty first argument and false for the standard-chart flag. db -1 means no
    // database number, which works only while CADCLI holds a single client. fixa is the
    // fixed-entity setting that is compared with the client's CGC.
    std::unique_ptr<TVerificacoesCadastro> cria(int db = -1, const QString& fixa = {}) {
        return std::make_unique<TVerificacoesCadastro>(QString(), banco.parametros(), pcasp.parametros(),
                                                       false, db, fixa);
    }
    BancoTeste banco{"DEMO.FDB"};
    BancoTeste pcasp{"TCE_PCASP.FDB"};
};

// Construction reads the demo CADCLI row and leaves the client connection open, while the chart
// connection stays closed.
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
    // The state is stored in lower case to check that the constructor upper-cases EST.
    c.executa("UPDATE CADCLI SET EST = 'sp'");
    EXPECT_EQ(cria()->UF, "SP");
}

TEST_F(VerificacoesTest, SeveralClientsNeedTheDatabaseNumber) {
    TConexao c;
    c.setParametros(banco.parametros());
    // A second CADCLI row makes db -1 ambiguous. The first cria must throw TErroBanco with the
    // message below, while cria(7) picks the row whose DB is 7 and reads MG and 2022 from it.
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
    // The user and password differ from the fixture's; the constructor must still read CADCLI with
    // this login.
    p.usuario = "YCXSDZUMP4";
    p.senha = "wuzq";
    TVerificacoesCadastro v(QString(), p, pcasp.parametros(), false, -1);
    EXPECT_EQ(v.UF, "SP");
}

// One row of the group table: the state and exercise set on the object, the group text passed in,
// and the expected answer. planoPadrao is the constructor's standard-chart flag and is false
// unless a case sets it.
struct CasoGrupo {
    const char* nome;
    const char* uf;
    int ano;
    const char* grupo;
    bool esperado;
    bool planoPadrao = false;
};

TEST_F(VerificacoesTest, GroupCheckByStateAndYear) {
    // The cases mark where each state's list changes by year. SP gains 140 in 2015, 190 in 2021,
    // 112 in 2022 and 901 in 2023, and loses 610 in 2023. GO accepts 500 and up, plus 95 in 2022.
    // RS accepts up to 9. ES parses "090" as 90. Empty or blank text gives false rather than a
    // conversion error, and CE accepts any text, even letters.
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
        // A new object is built for each case because planoPadrao is fixed at construction; RR
        // 2018 accepts 777 only with the standard chart.
        TVerificacoesCadastro v(QString(), banco.parametros(), pcasp.parametros(), c.planoPadrao, -1);
        // UF and Mexer are overwritten after construction, so the answer depends only on the case
        // and not on the CADCLI row.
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
        // Every group from 100 to 113 is asked for each year, so a stray acceptance fails the test
        // just as a missing one does. For example, 112 must be false for 2021 and true for 2022.
        for (int grupo = 100; grupo <= 113; ++grupo) {
            SCOPED_TRACE(QStringLiteral("%1, group %2").arg(a.nome).arg(grupo).toStdString());
            EXPECT_EQ(v->VERIFICA_GRUPO_VINCULO(QString::number(grupo)), a.aceitos.contains(grupo));
        }
    }
}

TEST_F(VerificacoesTest, GroupThatIsNotANumberIsAConversionError) {
    auto v = cria();
    v->Mexer = "2022";
    // Non-numeric text throws ErroConversao. "1 " shows that a trailing blank is not trimmed,
    // unlike the fully blank texts above, which simply return false.
    EXPECT_THROW(v->VERIFICA_GRUPO_VINCULO("1A"), ErroConversao);
    EXPECT_THROW(v->VERIFICA_GRUPO_VINCULO("1 "), ErroConversao);
}

// The MG special client is one setting; both the checks and the rules object compare it by its digits.
TEST_F(VerificacoesTest, FixedEntitySettingComparedByItsDigitsInBothChecks) {
    struct Caso {
        const char* nome;
        const char* fixa;
        bool especial;
    };
    const Caso casos[] = {
        {"setting empty names no one", "", false},
        {"setting punctuated as CADCLI stores it", "98.765.432/0001-98", true},
        {"setting as digits", "98765432000198", true},
        {"another client", "11.222.333/0001-81", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto v = cria(-1, QString::fromLatin1(c.fixa));
        v->UF = "MG";
        v->Mexer = "2017";
        // The two checks must agree: when the client is the fixed entity, revenue-to-source ties
        // are not used.
        EXPECT_EQ(v->Verifica_CamaraPocosMG(), c.especial);
        EXPECT_EQ(v->UtilizaVinculoReceitaFonte(), !c.especial);
        // The rules object is built from a fake data source holding the same CGC. Its source
        // filter must contain the group-and-code concatenation only for the special client, so
        // both places read the setting the same way.
        auto dados = std::make_shared<FakeDataAccess>();
        dados->cliente("S", v->CGC);
        const auto regras = Cria(dados, "MG", "2017", -1, QString::fromLatin1(c.fixa));
        EXPECT_EQ(regras->FiltroFonte().contains("CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo"), c.especial)
            << regras->FiltroFonte().toStdString();
    }
}

TEST_F(VerificacoesTest, FixedEntityOnlyUpTo2017) {
    auto v = cria(-1, "98765432/0001-98");
    v->UF = "MG";
    v->Mexer = "2017";
    EXPECT_TRUE(v->Verifica_CamaraPocosMG());
    // In 2017 the fixed entity skips the MG group rules, so even 999 is accepted.
    EXPECT_TRUE(v->VERIFICA_GRUPO_VINCULO("999")) << "the MG rules do not apply to it";
    EXPECT_FALSE(v->UtilizaVinculoReceitaFonte());
    // From 2018 the same setting no longer marks the client.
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
    // GO asked for the lower-case field vingrupo gets no filter.
    v->UF = "GO";
    EXPECT_EQ(v->MontaFiltroVinculoReceitaFonte("VINCODIGO.VINGRUPO", "1.1.1", "vingrupo", nullptr), "");
    // MG 2022 does tie revenue to sources, so only the empty revenue code keeps it from querying.
    v->UF = "MG";
    v->Mexer = "2022";
    EXPECT_EQ(v->MontaFiltroVinculoReceitaFonte("VINCODIGO.VINGRUPO", "", "VINGRUPO", nullptr), "")
        << "an empty revenue code, as the picker passes it";
    // None of these calls opened the chart connection.
    EXPECT_FALSE(v->ConexaoPCASP.conectado());
}

TEST_F(VerificacoesTest, RevenueLinkFilterFromTheChartDatabase) {
    TConexao c;
    c.setParametros(pcasp.parametros());
    c.executa("CREATE TABLE TABRECEITA_FONTE (CODRE VARCHAR(30), EXERCICIO VARCHAR(4), UF CHAR(2), "
              "FONTE_ORIGEM CHAR(1), FRG VARCHAR(4), FRC VARCHAR(4), VINGRUPO VARCHAR(4))");
    // Only the first two rows match MG, 2022 and FONTE_ORIGEM 'N'. The 'S' row (120) and the 2021
    // row (130) must be left out, which gives "100, 110".
    c.executa("INSERT INTO TABRECEITA_FONTE VALUES ('1.1.1.2.50.0.1', '2022', 'MG', 'N', '1', '', '100')");
    c.executa("INSERT INTO TABRECEITA_FONTE VALUES ('1.1.1.2.50.0.1', '2022', 'MG', 'N', '2', '', '110')");
    c.executa("INSERT INTO TABRECEITA_FONTE VALUES ('1.1.1.2.50.0.1', '2022', 'MG', 'S', '3', '', '120')");
    c.executa("INSERT INTO TABRECEITA_FONTE VALUES ('1.1.1.2.50.0.1', '2021', 'MG', 'N', '4', '', '130')");
    c.desconectar();
    auto v = cria();
    v->UF = "MG";
    v->Mexer = "2022";
    EXPECT_EQ(v->RetornaFiltroVincReceita("1.1.1.2.50.0.1", "VINGRUPO", "VINGRUPO", nullptr), "100, 110");
    // Each listed value becomes a LIKE prefix test; the tests are ORed together and wrapped in an
    // AND with blanks on both sides.
    EXPECT_EQ(v->MontaFiltroVinculoReceitaFonte("VINCODIGO.VINGRUPO", "1.1.1.2.50.0.1", "VINGRUPO", nullptr),
              " AND ((VINCODIGO.VINGRUPO LIKE '100%') OR (VINCODIGO.VINGRUPO LIKE '110%')) ");
    // Source filters only narrow GO's query; elsewhere they are ignored, never an error.
    const QStringList filtros{"FRG=1", "FRC="};
    EXPECT_EQ(v->RetornaFiltroVincReceita("1.1.1.2.50.0.1", "VINGRUPO", "VINGRUPO", &filtros), "100, 110");
    // The look-ups close the chart connection again when they finish.
    EXPECT_FALSE(v->ConexaoPCASP.conectado());
}

// The tie of revenue codes to sources in the chart database, and the checks built on it.
TEST_F(VerificacoesTest, RevenueLinkOperationsByStateAndTie) {
    TConexao c;
    c.setParametros(pcasp.parametros());
    c.executa("CREATE TABLE TABRECEITA_FONTE (CODRE VARCHAR(30), EXERCICIO VARCHAR(4), UF CHAR(2), "
              "FONTE_ORIGEM CHAR(1), FRG VARCHAR(4), FRC VARCHAR(4), VINGRUPO VARCHAR(4))");
    // Each row holds code, state, FRG, FRC and VINGRUPO. The 1.2.3… and 1.3… codes have a blank
    // VINGRUPO in the middle row and in the last row. The 9.x codes test how many digits of the
    // code are compared.
    const char* const linhas[][6] = {
        {"1.1.1.2.50.0.1", "MG", "1", "", "15"},         {"1.1.1.2.50.0.1", "MG", "2", "", "16"},
        {"1.2.3.4.5.6.7.8", "MG", "1", "", "100"},       {"1.2.3.4.5.6.7.8", "MG", "2", "", ""},
        {"1.2.3.4.5.6.7.8", "MG", "3", "", "110"},       {"1.3.0.0.0.0.0.0", "MG", "1", "", "100"},
        {"1.3.0.0.0.0.0.0", "MG", "2", "", "110"},       {"1.3.0.0.0.0.0.0", "MG", "3", "", ""},
        {"9.7.1.1.0.0.0.1.2.3.9", "MG", "1", "", "300"}, {"9.7.1.1.0.0.0.1.2.4.0", "MG", "1", "", "400"},
        {"9.9.9.1.0.0.1.1.7", "MG", "1", "", "500"},     {"1.1.1.2.50.0.1", "GO", "7", "01", "15"},
        {"1.1.1.2.50.0.1", "GO", "8", "02", "16"},
    };
    for (const auto& l : linhas) {
        // The five placeholders take the row's values; the exercise 2022 and origin 'N' are fixed
        // in the SQL text.
        TConsulta q(c, "INSERT INTO TABRECEITA_FONTE VALUES (?, '2022', ?, 'N', ?, ?, ?)");
        for (int i = 0; i < 5; ++i)
            q.setParam(i, QString::fromLatin1(l[i]));
        q.executa();
    }
    c.desconectar();

    struct Caso {
        const char* nome;
        const char* uf;
        const char* codre;
        const char* campo;
        const char* lista; // RetornaFiltroVincReceita
        const char* fonte;
        bool valida; // ValidaVinculoReceitaFonte
        QStringList filtros = {};
    };
    // A source is valid when it starts with a listed value: "15, 16" accepts 1500 and, after
    // trimming, " 1600 ", but refuses 2500. For 9.7.1.1.0.0.0.1.2.3.4 ten digits, 9711000123, are
    // compared, so only the row ending in 9 matches and gives "300". A 999 code compares eight
    // digits, 99910011, which gives "500", so 4000 is refused.
    const Caso casos[] = {
        {"SP ties nothing", "SP", "1.1.1.2.50.0.1", "VINGRUPO", "", "2500", true},
        {"list 15, 16 accepts 1500", "MG", "1.1.1.2.50.0.1", "VINGRUPO", "15, 16", "1500", true},
        {"list 15, 16 refuses 2500", "MG", "1.1.1.2.50.0.1", "VINGRUPO", "15, 16", "2500", false},
        {"the source is trimmed before the comparison", "MG", "1.1.1.2.50.0.1", "VINGRUPO", "15, 16",
         " 1600 ", true},
        {"a blank row in the middle leaves no piece", "MG", "1.2.3.4.5.6.7.8", "VINGRUPO", "100, 110", "1105",
         true},
        {"a blank last row leaves a separator", "MG", "1.3.0.0.0.0.0.0", "VINGRUPO", "100, 110, ", "1100",
         true},
        {"the empty piece after it matches no source", "MG", "1.3.0.0.0.0.0.0", "VINGRUPO", "100, 110, ",
         "2500", false},
        {"revenue 9 keeps ten digits", "MG", "9.7.1.1.0.0.0.1.2.3.4", "VINGRUPO", "300", "3000", true},
        {"revenue 999 keeps eight digits", "MG", "9.9.9.1.0.0.1.1.5", "VINGRUPO", "500", "4000", false},
        {"no tie for the code accepts any source", "MG", "4.1.0.0.0.0.0.0", "VINGRUPO", "", "9999", true},
        {"an empty source is accepted", "MG", "1.1.1.2.50.0.1", "VINGRUPO", "15, 16", "", true},
        {"GO asks vingrupo: always true", "GO", "1.1.1.2.50.0.1", "vingrupo", "15, 16", "2500", true},
        {"GO by source group", "GO", "1.1.1.2.50.0.1", "FRG", "7, 8", "2500", false},
        {"GO by source group accepts 8", "GO", "1.1.1.2.50.0.1", "FRG", "7, 8", "800", true},
        {"GO narrowed by FRC", "GO", "1.1.1.2.50.0.1", "FRG", "8", "700", false, {"FRC=02", "FRG= "}},
    };
    // One object serves every case. Only UF changes, and Mexer stays 2022 to match the inserted
    // rows.
    auto v = cria();
    v->Mexer = "2022";
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        v->UF = QString::fromLatin1(k.uf);
        // nullptr when a case has no filters, so the call takes the unfiltered path.
        const QStringList* filtros = k.filtros.isEmpty() ? nullptr : &k.filtros;
        const QString codre = QString::fromLatin1(k.codre), campo = QString::fromLatin1(k.campo);
        EXPECT_EQ(v->RetornaFiltroVincReceita(codre, campo, campo, filtros), QString::fromLatin1(k.lista));
        EXPECT_EQ(v->ValidaVinculoReceitaFonte(codre, QString::fromLatin1(k.fonte), campo, filtros),
                  k.valida);
        EXPECT_FALSE(v->ConexaoPCASP.conectado());
    }
}

TEST_F(VerificacoesTest, SicomMgSourceOfAnApplicationGroup) {
    struct Caso {
        const char* nome;
        int ano;
        const char* grupo;
        const char* uso;
        const char* fonte;
    };
    // Up to 2022 the group text is read as a number, so "07" is 7, "003" is 3 and leading blanks
    // are allowed. Groups without an entry (9, 41, 94 and up, negative or blank) give empty
    // strings, and 2023 maps nothing.
    const Caso casos[] = {
        {"0 is ordinary", 2022, "0", "0", "00"},
        {"07 with its leading zero", 2022, "07", "2", "25"},
        {"leading blanks are allowed", 2020, "  43", "2", "22"},
        {"70 joins 0", 2022, "70", "0", "00"},
        {"29 is social assistance", 2019, "29", "3", "30"},
        {"59 joins the health transfers", 2022, "59", "1", "11"},
        {"93 is the last other tie", 2022, "93", "4", "40"},
        {"3 is another tie", 2022, "003", "4", "40"},
        {"9 has no source", 2022, "9", "", ""},
        {"41 has no source", 2022, "41", "", ""},
        {"94 is beyond the table", 2022, "94", "", ""},
        {"negative", 2022, "-1", "", ""},
        {"blank group", 2022, "  ", "", ""},
        {"2023 maps nothing", 2023, "07", "", ""},
    };
    auto v = cria();
    v->UF = "MG";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        v->Mexer = QString::number(c.ano);
        EXPECT_EQ(v->RetornaFongrupo_SICOMMG(QString::fromLatin1(c.grupo)), QString::fromLatin1(c.fonte));
        EXPECT_EQ(v->RetornaFoniduso_SICOMMG(QString::fromLatin1(c.grupo)), QString::fromLatin1(c.uso));
    }
    v->Mexer = "2022";
    // A trailing blank or any letter makes both calls throw ErroConversao.
    for (const char* grupo : {"1A", "7 ", "A"}) {
        SCOPED_TRACE(grupo);
        EXPECT_THROW(v->RetornaFongrupo_SICOMMG(QString::fromLatin1(grupo)), ErroConversao);
        EXPECT_THROW(v->RetornaFoniduso_SICOMMG(QString::fromLatin1(grupo)), ErroConversao);
    }
}

} // namespace
