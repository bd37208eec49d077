/*
 * Exercises TdmInicial against the planning fixture's database. Each test runs one of the module's
 * fetchers or rules, then checks the rows left in the module's datasets (CdsPrograma, CdsAcao,
 * CdsMetasPPA, CdsDadosAcao, QrGeral and others) and the totals put in Sumario. Tests change
 * fixture tables with executa before a call and read them back with valor, so each expectation
 * depends on the rows present at that moment. The static rules (VALIDA_FUNCAO, Quadrimestre,
 * VERIFICA_CODIGO_APLICACAO) run without the fixture and report through the Passos recorder. A
 * second fixture, opened for the 2023 exercise, checks that the LDO year follows the configured
 * exercise.
 */
#include "planning/TdmInicial.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/TErroZeltra.h"
#include "tests/planning/FixturePlanejamento.h"
#include "tests/support/BancoTeste.h"
#include "tests/support/ParametrosTeste.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Empty subclass that gives these TEST_F cases the fixture's members, such as modulo and dm.
class TdmInicialTest : public FixturePlanejamento {};

// A whole amount, as the in-memory tables hold it.
TValor reais(std::int64_t n) {
    return TValor::deEscalado(n, 0);
}

// Recorder for IPassosPlanejamento. It keeps every marcaEtapa pair and every adicionaErro line in
// call order, so a test can compare the exact log a rule produced.
struct Passos : IPassosPlanejamento {
    void marcaEtapa(int linha, int estado) override { marcas << qMakePair(linha, estado); }
    void adicionaErro(const QString& linha) override { erros << linha; }
    QList<QPair<int, int>> marcas;
    QStringList erros;
};

// The plan law starts in 2022, so an LDO year of 2022 to 2025 picks ANO1 to ANO4 and META1 to
// META4; for example 2024 - 2022 = 2 gives the third column, ANO3. A year outside the plan gives
// empty CAMPO and META and EXERC "0". LEI is "2", the LDO row's CODLEI, only when both the plan
// and the LDO rows exist. With no plan row, CAMPO reads "0000".
TEST_F(TdmInicialTest, CampoLdoByTheLdoYearWithinThePlan) {
    struct Caso {
        const char* nome;
        int anoLdo; // 0: no LDO law
        bool comPlano;
        const char *campo, *meta, *exerc, *lei;
    } casos[] = {
        {"first year", 2022, true, "ANO1", "META1", "2022", "2"},
        {"second year", 2023, true, "ANO2", "META2", "2023", "2"},
        {"third year", 2024, true, "ANO3", "META3", "2024", "2"},
        {"fourth year", 2025, true, "ANO4", "META4", "2025", "2"},
        {"after the plan", 2026, true, "", "", "0", "2"},
        {"before the plan", 2021, true, "", "", "0", "2"},
        {"no LDO law", 0, true, "", "", "0", "0"},
        {"no plan law", 2024, false, "0000", "", "0", "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts with no 'NV' rows, so the plan and LDO rows of the previous case don't
        // carry over; rows of other TIPO_LANC stay.
        executa("DELETE FROM PPA_CADASTRO WHERE TIPO_LANC = 'NV'");
        if (c.comPlano)
            executa("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, ANOINI) VALUES (1, 'PPA', "
                    "'NV', '1500', 2022)");
        if (c.anoLdo)
            executa("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, ANOINI) VALUES (2, 'LDO', "
                    "'NV', '1600', :A)",
                    {{"A", c.anoLdo}});
        EXPECT_EQ(modulo->CAMPO_LDO("CAMPO"), c.campo);
        EXPECT_EQ(modulo->CAMPO_LDO("META"), c.meta);
        EXPECT_EQ(modulo->CAMPO_LDO("EXERC"), c.exerc);
        EXPECT_EQ(modulo->CAMPO_LDO("LEI"), c.lei);
        // Any field name other than CAMPO, META, EXERC and LEI yields an empty string.
        EXPECT_EQ(modulo->CAMPO_LDO("OUTRO"), "");
    }
}

// VALIDA_FUNCAO always returns the code it was given; validity shows only in the log. Accepted
// codes are 1 to 28 and 99, so 0, 29 and 98 are rejected. Blank text gets the "not informed"
// message. Any other bad text, such as "ab", gets the invalid message with the code put in at %1.
TEST(TdmInicialRegras, ValidaFuncaoLogsAndKeepsTheCode) {
    const QString naoInformada = QString::fromUtf8(
        "ERRO: MÓDULO LOA - FUNÇÃO NÃO FOI INFORMADA, ENTRE NO MÓDULO E INFORME UMA FUNÇÃO VÁLIDA  (VÁLIDAS: "
        "1, 2, 3, "
        "4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 99)!");
    const QString invalida =
        QString::fromUtf8("ERRO: MÓDULO LOA - FUNÇÃO INVÁLIDA PARA ZELTRA ->%1 (VÁLIDAS: 1, 2, 3, "
                          "4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, "
                          "23, 24, 25, 26, 27, 28, 99)!");
    struct Caso {
        const char* funcao;
        bool valida;
        bool informada;
    } casos[] = {{"1", true, true},   {"28", true, true},  {"99", true, true},   {"0", false, true},
                 {"29", false, true}, {"98", false, true}, {"  ", false, false}, {"ab", false, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.funcao);
        Passos passos;
        const QString f = QString::fromLatin1(c.funcao);
        // The last argument is the line handed to marcaEtapa, which is why each rejection expects
        // the single mark {4, 3} and exactly one error line.
        EXPECT_EQ(TdmInicial::VALIDA_FUNCAO("LOA", f, passos, 4), f);
        if (c.valida) {
            EXPECT_TRUE(passos.erros.isEmpty());
            EXPECT_TRUE(passos.marcas.isEmpty());
        } else {
            ASSERT_EQ(passos.erros.size(), 1);
            EXPECT_EQ(passos.erros[0], c.informada ? invalida.arg(f) : naoInformada);
            EXPECT_EQ(passos.marcas, (QList<QPair<int, int>>{{4, 3}}));
        }
    }
}

// Quadrimestre turns a closing month and a year into the dd.MM.yyyy bounds of its four-month
// period: 04 gives 01.01 to 30.04, 08 gives 01.05 to 31.08, and 12 gives 01.09 to 31.12.
TEST(TdmInicialRegras, FourMonthPeriods) {
    struct Caso {
        const char *mes, *ano, *ini, *fim;
    } casos[] = {{"04", "2024", "01.01.2024", "30.04.2024"},
                 {"08", "2021", "01.05.2021", "31.08.2021"},
                 {"12", "2023", "01.09.2023", "31.12.2023"}};
    for (const auto& c : casos) {
        QString ini, fim;
        TdmInicial::Quadrimestre(c.mes, c.ano, ini, fim);
        EXPECT_EQ(ini, c.ini) << c.mes;
        EXPECT_EQ(fim, c.fim) << c.mes;
    }
    QString ini, fim;
    // A month that closes no period, such as 05, throws TErroZeltra instead of filling ini and
    // fim.
    EXPECT_THROW(TdmInicial::Quadrimestre("05", "2024", ini, fim), TErroZeltra);
}

// "252" and "0" are accepted and log nothing, while "254" and the non-numeric "x1" are rejected.
// Each rejection logs the ficha text followed by the group line, and marks the line and state
// passed in, here (2, 0) and then (2, 5). The shared passos therefore holds only the two
// rejections, in call order.
TEST(TdmInicialRegras, ApplicationCodeGroups) {
    Passos passos;
    EXPECT_TRUE(TdmInicial::VERIFICA_CODIGO_APLICACAO("252", "Ficha 1", passos, 2, 0));
    EXPECT_TRUE(TdmInicial::VERIFICA_CODIGO_APLICACAO("0", "Ficha 1", passos, 2, 0));
    EXPECT_FALSE(TdmInicial::VERIFICA_CODIGO_APLICACAO("254", "Ficha 1", passos, 2, 0));
    EXPECT_FALSE(TdmInicial::VERIFICA_CODIGO_APLICACAO("x1", "Ficha 2", passos, 2, 5));
    EXPECT_EQ(passos.erros, (QStringList{QString::fromUtf8("Ficha 1 GRUPO DO CODIGO DE APLICAÇÃO = 254"),
                                         QString::fromUtf8("Ficha 2 GRUPO DO CODIGO DE APLICAÇÃO = x1")}));
    EXPECT_EQ(passos.marcas, (QList<QPair<int, int>>{{2, 0}, {2, 5}}));
}

TEST_F(TdmInicialTest, LawLookUpsAndCourtCodesOfGoals) {
    // Each law lookup yields number and year joined by "/": the budget law, the LDO and the plan.
    EXPECT_EQ(modulo->LEIORCAMENTO(), "1400/2023");
    EXPECT_EQ(modulo->LEILDO(), "1600/2024");
    EXPECT_EQ(modulo->LEIPPA(), "1500/2021");
    EXPECT_TRUE(valor("SELECT CODTCE FROM PPA_METAS WHERE CODMETA = 101").isNull());
    // VERIFICA_CODTCE writes CODTCE for goals whose code was null; the fixture's goals 101 and 102
    // come out as 101 and 5102.
    modulo->VERIFICA_CODTCE();
    EXPECT_EQ(valor("SELECT CODTCE FROM PPA_METAS WHERE CODMETA = 101").toInt(), 101);
    EXPECT_EQ(valor("SELECT CODTCE FROM PPA_METAS WHERE CODMETA = 102").toInt(), 5102);
    executa("DELETE FROM PARAMORC");
    executa("DELETE FROM PPA_CADASTRO WHERE MODULO = 'LDO'");
    // With PARAMORC empty, LEIORCAMENTO still joins two empty parts into "/". Without LDO rows,
    // LEILDO returns an empty string.
    EXPECT_EQ(modulo->LEIORCAMENTO(), "/");
    EXPECT_EQ(modulo->LEILDO(), "");
}

// Base programmes not excluded by 1 January plus those included by laws in force then; the totals
// add the base actions, the included ones and the changes of laws in force.
TEST_F(TdmInicialTest, ProgrammesOfTheRegisters) {
    // "I" lists the base programmes 0001 to 0003 with name, justification, UG, UO, UE and
    // TOTALPROG. Sumario counts three programmes and adds their totals: 709000 + 860000 + 120000.
    modulo->RETORNA_PROGRAMA("CADASTRO", "I", "", "", "");
    auto& p = modulo->CdsPrograma;
    EXPECT_EQ(coluna(p, "PROGRAMA"), (QStringList{"0001", "0002", "0003"}));
    ASSERT_TRUE(p.locate("PROGRAMA", {"0001"}));
    // Apostrophes, double quotes and accents come back exactly as stored.
    EXPECT_EQ(p.asString("NOMEPROGRAMA"), QString::fromUtf8("GESTÃO D'ÁGUA E SANEAMENTO"));
    EXPECT_EQ(p.asString("JUSTIFICATIVA"),
              QString::fromUtf8("Déficit de abastecimento na zona \"rural\" e no bairro d'Oeste"));
    EXPECT_EQ(p.asValor("TOTALPROG"), reais(709000));
    EXPECT_EQ(p.fieldByName("UG").toInt(), 101);
    EXPECT_EQ(p.fieldByName("UO").toInt(), 3);
    EXPECT_EQ(p.fieldByName("UE").toInt(), 3001);
    ASSERT_TRUE(p.locate("PROGRAMA", {"0003"}));
    EXPECT_EQ(p.asValor("TOTALPROG"), reais(120000));
    EXPECT_EQ(modulo->Sumario.asInteger("QTDPROGRAMAS"), 3);
    EXPECT_EQ(modulo->Sumario.asValor("TOTALPROGRAMA"), reais(709000 + 860000 + 120000));

    // "R" keeps only the programmes marked for re-send, here 0001 alone.
    modulo->RETORNA_PROGRAMA("CADASTRO", "R", "", "", "");
    EXPECT_EQ(coluna(p, "PROGRAMA"), (QStringList{"0001"}));
}

// The updated plan: base programmes in force at the period's end ("A"), included ones ("I"), ordered
// by programme type from the largest down; the re-send mark gives its operation.
TEST_F(TdmInicialTest, ProgrammesOfTheUpdatedPlan) {
    // Setting TIPOREENVIO to 'I' on base programme 0001 makes it come out with operation "I",
    // while 0002 keeps "A".
    executa("UPDATE TABPROGRAMA SET TIPOREENVIO = 'I' WHERE PROGRAMA = '0001'");
    modulo->RETORNA_PROGRAMA("PPA", "A", "08", "2024", "");
    auto& p = modulo->CdsPrograma;
    EXPECT_EQ(coluna(p, "PROGRAMA"), (QStringList{"0002", "0001", "0003", "0005"}));
    EXPECT_EQ(coluna(p, "OPERACAO"), (QStringList{"A", "I", "I", "I"}));
    ASSERT_TRUE(p.locate("PROGRAMA", {"0005"}));
    // Programme 0005, included within the period, carries its own total of 280000.
    EXPECT_EQ(p.asValor("TOTALPROG"), reais(280000));
    ASSERT_TRUE(p.locate("PROGRAMA", {"0002"}));
    EXPECT_EQ(p.asValor("TOTALPROG"), reais(860000 + 2000)); // with the change of the law of June

    // Run from the register instead of the plan for the same period, only 0005 comes back.
    modulo->RETORNA_PROGRAMA("CADASTRO", "A", "08", "2024", "");
    EXPECT_EQ(coluna(p, "PROGRAMA"), (QStringList{"0005"}));
    // Module text other than the recognised values raises TErroZeltra.
    EXPECT_THROW(modulo->RETORNA_PROGRAMA("PPA; DROP", "I", "", "", ""), TErroZeltra);
}

TEST_F(TdmInicialTest, ActionsListedOncePerCode) {
    // Each action code appears once. TIPOACAO comes back as text ("ATIVIDADE"), and QTDACAO in
    // Sumario equals the number of rows.
    modulo->RETORNA_ACAO("CADASTRO", "", "I", "", "", "", "", false);
    auto& a = modulo->CdsAcao;
    EXPECT_EQ(coluna(a, "PROJATIV"), (QStringList{"1001", "2001", "2002"}));
    ASSERT_TRUE(a.locate("PROJATIV", {"2001"}));
    EXPECT_EQ(a.asString("NOME"), QString::fromUtf8("MANUTENÇÃO DO ABASTECIMENTO D'ÁGUA"));
    EXPECT_EQ(a.asString("TIPOACAO"), "ATIVIDADE");
    EXPECT_EQ(modulo->Sumario.asInteger("QTDACAO"), 3);

    // Two plan actions of the re-sent register code give one row.
    modulo->RETORNA_ACAO("CADASTRO", "", "R", "", "", "", "", false);
    EXPECT_EQ(coluna(a, "PROJATIV"), (QStringList{"2001"}));
    EXPECT_EQ(modulo->Sumario.asInteger("QTDACAO"), 1);

    // With "A" and the period 08/2024, only action 1002 comes back, with operation "I".
    modulo->RETORNA_ACAO("CADASTRO", "", "A", "08", "2024", "", "", false);
    EXPECT_EQ(coluna(a, "PROJATIV"), (QStringList{"1002"}));
    EXPECT_EQ(coluna(a, "OPERACAO"), (QStringList{"I"}));
}

TEST_F(TdmInicialTest, GoalsOfAProgrammeWithTheirChanges) {
    // Goals of programme "1" come with the final index and one value per plan year. CODTCE stays
    // null because VERIFICA_CODTCE has not run in this test.
    modulo->RETORNA_META_PPA("CADASTRO", "1", "", "I", "", "", "", "", false);
    auto& m = modulo->CdsMetasPPA;
    EXPECT_EQ(coluna(m, "CODMETA"), (QStringList{"101", "102"}));
    ASSERT_TRUE(m.locate("CODMETA", {"101"}));
    EXPECT_EQ(m.asValor("INDICEF"), reais(96));
    EXPECT_EQ(m.asValor("ANO1"), reais(85));
    EXPECT_EQ(m.asValor("ANO4"), reais(98));
    EXPECT_TRUE(m.fieldByName("CODTCE").isNull());

    modulo->RETORNA_META_PPA("CADASTRO", "4", "", "I", "", "", "", "", false); // goal excluded
    EXPECT_EQ(m.recordCount(), 0);

    // In the updated mode for August 2024, ANO3 of the single goal reads 100. Passing law "3"
    // instead of a period gives 105 for the same field.
    modulo->RETORNA_META_PPA("CADASTRO", "2", "", "A", "08", "2024", "", "", true);
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_EQ(m.asValor("ANO3"), reais(100)); // with the change of the law of June
    modulo->RETORNA_META_PPA("CADASTRO", "2", "3", "A", "", "", "", "", false); // up to the date of law 3
    EXPECT_EQ(m.asValor("ANO3"), reais(105));
}

TEST_F(TdmInicialTest, IndicatorRegister) {
    // "R" yields parent programmes 0001 and 0005 and the re-sent indicators 5102 and 5106.
    modulo->RETORNA_CAD_INDICADOR("R", "", "");
    EXPECT_EQ(coluna(modulo->CdsCadIndicadorPai, "NUMEROPROGRAMA"), (QStringList{"0001", "0005"}));
    EXPECT_EQ(coluna(modulo->CdsCadIndicador, "CODIGOINDICADOR"), (QStringList{"5102", "5106"}));

    // Outside re-sends, the programmes of the programme part carry their own indicators.
    modulo->RETORNA_PROGRAMA("CADASTRO", "I", "", "", "");
    // While CdsPrograma is still open from the previous fetch, this call returns no indicator
    // rows. After CdsPrograma is closed, the same call lists programmes 0001 to 0003 with four
    // indicators, so whether that dataset is open changes the result.
    modulo->RETORNA_CAD_INDICADOR("I", "", "");
    EXPECT_EQ(modulo->CdsCadIndicador.recordCount(), 0);
    modulo->CdsPrograma.close();
    modulo->RETORNA_CAD_INDICADOR("I", "", "");
    EXPECT_EQ(coluna(modulo->CdsCadIndicadorPai, "NUMEROPROGRAMA"), (QStringList{"0001", "0002", "0003"}));
    EXPECT_EQ(modulo->CdsCadIndicador.recordCount(), 4);
}

TEST_F(TdmInicialTest, ActionDataPerClassification) {
    // Both SOMAMETA settings run on the same data. The amount is the same either way; only the
    // goal and CODACAOMETA differ.
    for (bool soma : {true, false}) {
        SCOPED_TRACE(soma);
        modulo->SOMAMETA = soma;
        modulo->RETORNA_DADOSACAO("PPA", "", "I", "", "", "", "", false);
        auto& d = modulo->CdsDadosAcao;
        EXPECT_EQ(d.recordCount(), 4);
        ASSERT_TRUE(d.locate("FUNCIONAL", {"101.03.03001.0001.2001"}));
        // Two plan actions of one classification make one row: amounts added, goals added or those of
        // the first action with a goal.
        EXPECT_EQ(d.asValor("VALOR3"), reais(121000));
        // Summing gives 16. Otherwise the goal is 12, taken from action 11, which CODACAOMETA then
        // names; when summing, CODACAOMETA is 0.
        EXPECT_EQ(d.asValor("META3"), reais(soma ? 16 : 12));
        EXPECT_EQ(d.asInteger("CODACAOMETA"), soma ? 0 : 11);
        EXPECT_EQ(d.fieldByName("ORGAO").toInt(), 101);
        EXPECT_EQ(modulo->Sumario.asInteger("QTDDADOSACAO"), 4);
        // TOTALACAO adds five amounts although there are four rows, so the merged classification
        // counts both of its actions.
        EXPECT_EQ(modulo->Sumario.asValor("TOTALACAO"), reais(460000 + 4000 + 230000 + 860000 + 32000));
    }
}

// Categories of the current revenues; the deduction category 95 goes as 17 with deduction mark "2"
// and stays out of the total.
TEST_F(TdmInicialTest, RevenueEstimates) {
    modulo->RETORNA_RECEITA();
    auto& r = modulo->CdsReceita;
    QStringList chaves;
    // Each key joins CODIGO, RECEITADEDUCAO and TIPO. This shows the order of the rows and that
    // category 11000000 splits into a direct and an indirect row.
    for (r.first(); !r.eof(); r.next())
        chaves << r.asString("CODIGO") + "/" + r.asString("RECEITADEDUCAO") + "/" + r.asString("TIPO");
    EXPECT_EQ(chaves, (QStringList{"11000000/1/DIRETA", "11000000/1/INDIRETA", "17000000/1/DIRETA",
                                   "17000000/2/DIRETA"}));
    ASSERT_TRUE(r.locate("CODIGO;RECEITADEDUCAO", {"17000000", "2"}));
    // The deduction row keeps its negative amount, while TOTALRECEITA adds only 4300000 + 86000 +
    // 54400000.
    EXPECT_EQ(r.asValor("ANO1"), reais(-1800000));
    ASSERT_TRUE(r.locate("CODIGO;RECEITADEDUCAO", {"17000000", "1"}));
    EXPECT_EQ(r.asValor("ANO1"), reais(13000000));
    EXPECT_EQ(modulo->Sumario.asValor("TOTALRECEITA"), reais(4300000 + 86000 + 54400000));
}

TEST_F(TdmInicialTest, BudgetChangesByDecree) {
    // RECEITA_PREVISTA formats with the default locale, so the Brazilian locale gives the comma
    // decimals expected here. Resetting to C afterwards keeps later tests unaffected.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(modulo->RECEITA_PREVISTA("31.12.2024"), "1010500,00"); // with August's forecast change
    // At the end of April, August's change of 10500 is not yet counted, so the forecast is
    // 1000000,00.
    EXPECT_EQ(modulo->RECEITA_PREVISTA("30.04.2024"), "1000000,00");
    QLocale::setDefault(QLocale::c());

    // QUADRO_18 leaves one row per decree in QrGeral: 10 and 18 up to the year's end.
    modulo->QUADRO_18("31.12.2024");
    auto& q = modulo->QrGeral;
    EXPECT_EQ(coluna(q, "NUMERO"), (QStringList{"10", "18"}));
    ASSERT_TRUE(q.locate("NUMERO", {"10"}));
    // The cancellation of -5000 counts with its sign inverted beside the supplement of 5000.
    EXPECT_EQ(q.asValor("SUPLANULACAO"), reais(5000));
    ASSERT_TRUE(q.locate("NUMERO", {"18"}));
    EXPECT_EQ(q.asValor("ESPEXCESSO"), reais(2500));

    // At the end of April, decree 10's 5000 already counts, but ESPEXCESSO is 0, against 2500 at
    // the year's end.
    modulo->DEMONSTRATIVO_ALTORC("30.04.2024");
    EXPECT_EQ(modulo->QrGeral.asValor("SUPLANULACAO"), reais(5000));
    EXPECT_EQ(modulo->QrGeral.asValor("ESPEXCESSO"), reais(0));
}

// An organ's court code and its unit "00" change together; the registers take no new rows.
TEST_F(TdmInicialTest, BudgetUnitUpkeep) {
    // The organ 02/02 needs a unit "00" row, with code 77, for the edit to reach.
    executa("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODZELTRA) VALUES ('02', '02', '00', "
            "'ÓRGÃO', '77')");
    auto& uo = modulo->CDS_UO;
    uo.open();
    const int linhas = uo.recordCount();
    ASSERT_TRUE(uo.locate("UO", {"0202"}));
    uo.edit();
    uo.setFieldValue("CODZELTRA", "15");
    uo.post();
    // changeCount 0 after post means the edit was written at once. TABORGAO takes "15" and unit
    // "00" reads "0".
    EXPECT_EQ(uo.changeCount(), 0);
    EXPECT_EQ(valor("SELECT CODZELTRA FROM TABORGAO WHERE PODER = '02' AND ORGAO = '02'").toString(), "15");
    EXPECT_EQ(valor("SELECT CODZELTRA FROM TABUNIDADE WHERE PODER = '02' AND ORGAO = '02' AND UNIDADE = '00'")
                  .toString(),
              "0");
    uo.edit();
    // Clearing the code stores NULL in unit "00" rather than an empty text.
    uo.setFieldValue("CODZELTRA", "");
    uo.post();
    EXPECT_TRUE(
        valor("SELECT CODZELTRA FROM TABUNIDADE WHERE PODER = '02' AND ORGAO = '02' AND UNIDADE = '00'")
            .isNull());

    // Append is refused on both CDS_UO and CDS_UE: the state stays Navegando and the row counts
    // don't change.
    uo.append();
    EXPECT_EQ(uo.state(), TEstadoDataSet::Navegando);
    EXPECT_EQ(uo.recordCount(), linhas);
    modulo->CDS_UE.open();
    const int unidades = modulo->CDS_UE.recordCount();
    modulo->CDS_UE.append();
    EXPECT_EQ(modulo->CDS_UE.recordCount(), unidades);
}

TEST_F(TdmInicialTest, RefusedRegisterChangeStaysPendingWithTheUnit) {
    executa("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODZELTRA) VALUES ('02', '02', '00', "
            "'ÓRGÃO', '77')");
    auto& uo = modulo->CDS_UO;
    uo.open();
    ASSERT_TRUE(uo.locate("UO", {"0202"}));
    uo.edit();
    // The fourteen-character code makes the write fail on post.
    uo.setFieldValue("CODZELTRA", "12345678901234"); // wider than the column
    uo.post();
    // The failed edit stays pending, and mensageiro shows one message framed by the warning and
    // cancellation texts. Both TABORGAO ("03") and unit "00" ("77") keep their earlier codes.
    EXPECT_EQ(uo.changeCount(), 1);
    ASSERT_EQ(mensageiro.textos().size(), 1);
    EXPECT_TRUE(
        mensageiro.textos()[0].startsWith(QString::fromUtf8("Atenção: O seguinte erro ocorreu: \r\r")));
    EXPECT_TRUE(mensageiro.textos()[0].endsWith(QString::fromUtf8("\r\rOperação Cancelada !!!")));
    EXPECT_EQ(valor("SELECT CODZELTRA FROM TABORGAO WHERE PODER = '02' AND ORGAO = '02'").toString(), "03");
    EXPECT_EQ(valor("SELECT CODZELTRA FROM TABUNIDADE WHERE PODER = '02' AND ORGAO = '02' AND UNIDADE = '00'")
                  .toString(),
              "77");
}

TEST_F(TdmInicialTest, RegistersAndOdsLinks) {
    modulo->CdsEntidade.open();
    EXPECT_EQ(coluna(modulo->CdsEntidade, "EMPRESA"), (QStringList{"1", "2", "3"}));
    // CdsODS needs its "programa" parameter before open. For 0001 it lists ODS goals 1 and 2.
    modulo->CdsODS.setParam("programa", "0001");
    modulo->CdsODS.open();
    EXPECT_EQ(coluna(modulo->CdsODS, "CODMETAODS"), (QStringList{"1", "2"}));
}

// The LDO of 2024 is the plan's third year: its programmes total the third year.
TEST_F(TdmInicialTest, InitialLdoProgrammes) {
    // Programmes come in the order 0002, 0001, 0003, each totalling its third-year amounts. LOCAL
    // carries the unit code, and Sumario adds the totals: 220000 + 186000 + 30000.
    modulo->RETORNA_LDOINICIAL();
    auto& p = modulo->CdsPrograma;
    EXPECT_EQ(coluna(p, "PROGRAMA"), (QStringList{"0002", "0001", "0003"}));
    EXPECT_EQ(coluna(p, "TOTALPROG"), (QStringList{"220000", "186000", "30000"}));
    EXPECT_EQ(coluna(p, "LOCAL"), (QStringList{"020101", "020201", "020201"}));
    EXPECT_EQ(modulo->Sumario.asValor("TOTALPROGRAMA"), reais(436000));

    executa("UPDATE PPA_CADASTRO SET ANOINI = 2026 WHERE MODULO = 'LDO'"); // outside the plan
    modulo->RETORNA_LDOINICIAL();
    // The rows still come back, but every TOTALPROG is empty.
    EXPECT_EQ(coluna(p, "TOTALPROG"), (QStringList{"", "", ""}));
}

TEST_F(TdmInicialTest, InitialLoaProgrammesAndActionData) {
    // The budget lists 0002 and 0001. The first row, 0002, totals 2100000, and the Sumario total
    // is 50100000.
    modulo->RETORNA_PROGRAMALOAINICIAL();
    auto& p = modulo->CdsPrograma;
    EXPECT_EQ(coluna(p, "PROGRAMA"), (QStringList{"0002", "0001"}));
    EXPECT_EQ(p.asValor("TOTALPROG"), reais(2100000));
    EXPECT_EQ(modulo->Sumario.asValor("TOTALPROGRAMA"), reais(50100000));
    ASSERT_TRUE(p.locate("PROGRAMA", {"0001"}));
    EXPECT_EQ(p.asString("JUSTIFICATIVA"),
              QString::fromUtf8("Déficit de abastecimento na zona \"rural\" e no bairro d'Oeste"));

    struct Caso {
        bool somaMeta;
        int metaContabilidade;
    } casos[] = {{true, 12 + 4 + 2}, {false, 12 + 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.somaMeta);
        // PreparaSumario runs before each pass, so the expected totals are those of one fetch and
        // not of both passes added.
        modulo->PreparaSumario();
        modulo->SOMAMETA = c.somaMeta;
        modulo->RETORNA_DADOSACOESLOA();
        auto& d = modulo->CdsDadosAcao;
        EXPECT_EQ(d.recordCount(), 3);
        ASSERT_TRUE(d.locate("PROGRAMA;PROJATIV;UE", {"0001", "2001", 3001}));
        // Summing adds the goals 12 and 4 and the change of 2; otherwise only the first action's
        // 12 plus the change of 2 count.
        EXPECT_EQ(d.asValor("META1"), reais(c.metaContabilidade));
        EXPECT_EQ(d.asValor("VALOR1"), reais(48000000));
        EXPECT_EQ(d.asString("FUNCAO"), "17");
        // Programme 0002 gives one row per function. Function 04 has a goal of 100, and function
        // 01 has a goal of 0.
        ASSERT_TRUE(d.locate("PROGRAMA;FUNCAO", {"0002", "04"}));
        EXPECT_EQ(d.asValor("META1"), reais(100));
        ASSERT_TRUE(d.locate("PROGRAMA;FUNCAO", {"0002", "01"}));
        EXPECT_EQ(d.asValor("META1"), reais(0));
        EXPECT_EQ(modulo->Sumario.asValor("TOTALACAO"), reais(50100000));
        EXPECT_EQ(modulo->Sumario.asInteger("QTDDADOSACAO"), 3);
    }
}

TEST_F(TdmInicialTest, LoaGoalsInForceAtADate) {
    // Goals of programme 0002 at a date: ANO3 is 105 in January and 100 from 1 June. CODPROG comes
    // back as the integer 2.
    modulo->RETORNA_METASLOA("0002", "01.01.2024");
    auto& m = modulo->CdsMetasPPA;
    EXPECT_EQ(coluna(m, "ANO3"), (QStringList{"105"}));
    EXPECT_EQ(m.asInteger("CODPROG"), 2);
    modulo->RETORNA_METASLOA("0002", "01.06.2024"); // the law of June takes effect that day
    EXPECT_EQ(coluna(m, "ANO3"), (QStringList{"100"}));
    // Goal 106 of programme 0005 exists only from 1 June; the day before returns no rows.
    modulo->RETORNA_METASLOA("0005", "31.05.2024");
    EXPECT_EQ(m.recordCount(), 0);
    modulo->RETORNA_METASLOA("0005", "01.06.2024");
    EXPECT_EQ(coluna(m, "CODMETA"), (QStringList{"106"}));
}

// Without an LDO year in the plan the goal statement is not built: a log line names the missing law.
TEST_F(TdmInicialTest, GoalBalanceNeedsTheLdoYear) {
    Passos passos;
    // SALDO_META for action 11 at the year's end returns true and leaves SALDOMETA 14 in CdsAux2,
    // with nothing logged.
    ASSERT_TRUE(modulo->SALDO_META("11", "31.12.2024", passos));
    EXPECT_EQ(modulo->CdsAux2.asValor("SALDOMETA"), reais(14));
    EXPECT_TRUE(passos.erros.isEmpty());

    executa("DELETE FROM PPA_CADASTRO WHERE MODULO = 'LDO'");
    // Without an LDO row, SALDO_META and SOMA_META return false, COD_ACAO returns an empty string,
    // and CdsAux2 is left closed. Each of the three calls logs the same message once.
    EXPECT_FALSE(modulo->SALDO_META("11", "31.12.2024", passos));
    EXPECT_FALSE(modulo->CdsAux2.active());
    EXPECT_FALSE(modulo->SOMA_META("31.12.2024", passos));
    EXPECT_EQ(modulo->COD_ACAO("31.12.2024", passos), "");
    const QString falta =
        QString::fromUtf8("ERRO: LEI DE DIRETRIZES ORÇAMENTÁRIAS (LDO) NÃO CADASTRADA NO PPA.");
    EXPECT_EQ(passos.erros, (QStringList{falta, falta, falta}));

    // An LDO of 2027 lies beyond the plan, so SALDO_META still fails, now with a message
    // containing "FORA DO PLANO".
    executa("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, ANOINI) VALUES (9, 'LDO', 'NV', '1', "
            "2027)");
    EXPECT_FALSE(modulo->SALDO_META("11", "31.12.2024", passos));
    EXPECT_TRUE(passos.erros.last().contains("FORA DO PLANO"));
}

// The updated LOA walks the continued programmes, their actions and the plan goals of each action.
TEST_F(TdmInicialTest, UpdatedLoaStatements) {
    // Up to the end of April the negative statement lists budget law 1400 (type 03) and decree 10
    // (type 06).
    modulo->DECLARACAO_NEGATIVA("30.04.2024");
    EXPECT_EQ(coluna(modulo->QrGeral, "LEI"), (QStringList{"1400", "10"}));
    EXPECT_EQ(coluna(modulo->QrGeral, "TIPO"), (QStringList{"03", "06"}));

    // Retyping 0001 as 'P' puts it among the continued programmes. PROGRAMA_CONTINUADO_LDO only
    // returns the query text, so the caller sets DTFIM and opens QrGeral itself.
    executa("UPDATE TABPROGRAMA SET TIPO = 'P' WHERE PROGRAMA = '0001'");
    auto& g = modulo->QrGeral;
    g.close();
    g.setCommandText(TdmInicial::PROGRAMA_CONTINUADO_LDO());
    g.setParam("DTFIM", QDate(2024, 12, 31));
    g.open();
    ASSERT_EQ(coluna(g, "PROGRAMA"), (QStringList{"0001"}));
    EXPECT_EQ(g.asValor("SALDO"), reais(48010000)); // with June's credit movement
    EXPECT_EQ(g.asString("UG"), "101");

    // BUSCA_LOA fills dm->CdsAux, not a dataset of the module. It holds the single action of the
    // continued programme, with the same balance.
    modulo->BUSCA_LOA("31.12.2024");
    auto& a = dm->CdsAux;
    ASSERT_EQ(a.recordCount(), 1);
    EXPECT_EQ(a.asString("PROJATIV"), "2001");
    EXPECT_EQ(a.asValor("SALDO"), reais(48010000));

    Passos passos;
    // Actions 11 and 17 share the classification: goals 12 and 4 of the third year, plus 2 changed.
    ASSERT_TRUE(modulo->SOMA_META("31.12.2024", passos));
    EXPECT_EQ(modulo->CdsAux2.asValor("SALDOMETA"), reais(18));
    // COD_ACAO names action 11 for that shared classification.
    EXPECT_EQ(modulo->COD_ACAO("31.12.2024", passos), "11");
    EXPECT_TRUE(passos.erros.isEmpty());

    g.close();
    // The non-continued query follows the same close, set text, set DTFIM and open order.
    g.setCommandText(TdmInicial::PROGRAMA_NAO_CONTINUADO_LDO());
    g.setParam("DTFIM", QDate(2024, 12, 31));
    g.open();
    EXPECT_EQ(g.recordCount(), 0); // no programme of type "A"
}

// The fetchers no document calls: actions of the budget and of the LDO, the LDO's action data.
TEST_F(TdmInicialTest, FetchersWithoutACaller) {
    // Budget actions 2001 and 2002 come with their unit of measure. The initial LDO actions add
    // 1001, and QTDACAO counts 3.
    modulo->RETORNA_ACOESLOA();
    EXPECT_EQ(coluna(modulo->CdsAcao, "PROJATIV"), (QStringList{"2001", "2002"}));
    EXPECT_EQ(coluna(modulo->CdsAcao, "UNIDADEMEDIDA"), (QStringList{"UNIDADE", "PERCENTUAL"}));
    modulo->RETORNA_ACOESLDOINICIAL();
    EXPECT_EQ(coluna(modulo->CdsAcao, "PROJATIV"), (QStringList{"1001", "2001", "2002"}));
    EXPECT_EQ(modulo->Sumario.asInteger("QTDACAO"), 3);
    modulo->RETORNA_METASLDOINICIAL("1");
    EXPECT_EQ(coluna(modulo->CdsMetasPPA, "CODMETA"), (QStringList{"101", "102"}));

    modulo->RETORNA_DADOSACOESLDOINICIAL();
    auto& d = modulo->CdsDadosAcao;
    // Actions 11 and 17 share entity, unit and classification: one row, goals and amounts added,
    // with the change of action 11 (third year +2 and +5000).
    ASSERT_TRUE(d.locate("FUNCIONAL", {"1.020201.17.512.0001.2001"}));
    EXPECT_EQ(d.asValor("META3"), reais(12 + 4 + 2));
    EXPECT_EQ(d.asValor("VALOR3"), reais(120000 + 1000 + 5000));
    EXPECT_EQ(d.asString("UNIDORC"), "020201");
    // Only these four rows remain, and TOTALACAO adds exactly their four amounts.
    EXPECT_EQ(d.recordCount(), 4); // 11+17, 12, 13, 14; 15 is excluded
    EXPECT_EQ(modulo->Sumario.asValor("TOTALACAO"), reais(126000 + 60000 + 220000 + 30000));
}

// The updated plan's action data: in force at the end of August, with the changes of laws in force.
TEST_F(TdmInicialTest, UpdatedActionData) {
    struct Caso {
        bool somaMeta;
        int meta3;
        int acaoMeta;
    } casos[] = {{true, 12 + 4 + 2, 0}, {false, 12 + 2, 11}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.somaMeta);
        // Each case sets SOMAMETA before the fetch, since that flag decides how the merged goal is
        // made.
        modulo->SOMAMETA = c.somaMeta;
        modulo->RETORNA_DADOSACAO("PPA", "", "A", "08", "2024", "", "", false);
        auto& d = modulo->CdsDadosAcao;
        EXPECT_EQ(d.recordCount(), 5);
        ASSERT_TRUE(d.locate("FUNCIONAL", {"101.03.03001.0001.2001"}));
        // 126000 is the base 121000 plus the 5000 change of a law in force by the end of August.
        EXPECT_EQ(d.asValor("VALOR3"), reais(126000));
        EXPECT_EQ(d.asValor("META3"), reais(c.meta3));
        EXPECT_EQ(d.asInteger("CODACAOMETA"), c.acaoMeta);
        EXPECT_TRUE(d.locate("FUNCIONAL", {"101.03.03001.0005.1002"})); // included in June
        EXPECT_FALSE(d.locate("PROGRAMA", {"0004"}));                   // excluded
        // Both settings give the same TOTALACAO, because SOMAMETA changes goals and not amounts.
        EXPECT_EQ(modulo->Sumario.asValor("TOTALACAO"), reais(1971000));
    }
}

// Quotes and accents are bound as text; a missing column reaches the caller named in the error.
TEST_F(TdmInicialTest, BadInput) {
    // The name is 136 characters with an apostrophe and an accent, bound as a parameter.
    // NOMEPROGRAMA comes back cut to its first 100 characters.
    const QString longo = QString::fromUtf8("PROGRAMA D'ÁGUA ") + QString(120, QChar('X'));
    executa("UPDATE TABPROGRAMA SET NOME = :N WHERE PROGRAMA = '0001'", {{"N", longo}});
    modulo->RETORNA_PROGRAMA("CADASTRO", "I", "", "", "");
    ASSERT_TRUE(modulo->CdsPrograma.locate("PROGRAMA", {"0001"}));
    EXPECT_EQ(modulo->CdsPrograma.asString("NOMEPROGRAMA"), longo.left(100));

    // Without the REENVIO column, the "R" fetch throws. FAIL is reached only if no exception
    // leaves the call.
    executa("ALTER TABLE PPA_METAS DROP REENVIO");
    try {
        modulo->RETORNA_CAD_INDICADOR("R", "", "");
        FAIL() << "no error";
    } catch (const TErroZeltra& e) {
        EXPECT_TRUE(e.mensagem().contains("REENVIO")) << e.mensagem().toStdString();
    }
}

// The laws and decrees of a four-month period, and the period's own indicators.
TEST_F(TdmInicialTest, LegislationAndIndicatorsOfAPeriod) {
    // For May to August, QrGeral lists laws 1620 and 1650 (type 03) and decree 18 (type 06), each
    // with its module.
    modulo->PREPARA_LEGISLACAO("01.05.2024", "31.08.2024");
    auto& g = modulo->QrGeral;
    EXPECT_EQ(coluna(g, "LEI"), (QStringList{"1620", "1650", "18"}));
    EXPECT_EQ(coluna(g, "TIPO"), (QStringList{"03", "03", "06"}));
    EXPECT_EQ(coluna(g, "MODULO"), (QStringList{"PPA", "CON", "CON"}));

    // This refills QrGeral with the same per-decree figures QUADRO_18 gives at that date,
    // SUPLEXCESSO being 0 for decree 18.
    modulo->PERCENTUAL_AUTORIZADO_SUPLEMENTACAO("31.12.2024");
    ASSERT_TRUE(g.locate("NUMERO", {"10"}));
    EXPECT_EQ(g.asValor("SUPLANULACAO"), reais(5000));
    ASSERT_TRUE(g.locate("NUMERO", {"18"}));
    EXPECT_EQ(g.asValor("ESPEXCESSO"), reais(2500));
    EXPECT_EQ(g.asValor("SUPLEXCESSO"), reais(0));

    // "A" with the period's bounds yields programme 0005 and its one indicator.
    modulo->RETORNA_CAD_INDICADOR("A", "01.05.2024", "31.08.2024");
    EXPECT_EQ(coluna(modulo->CdsCadIndicadorPai, "NUMEROPROGRAMA"), (QStringList{"0005"}));
    EXPECT_EQ(coluna(modulo->CdsCadIndicador, "NOMEINDICADOR"), (QStringList{"ESTRADAS PAVIMENTADAS"}));
}

// A unit "00" that cannot be updated keeps the organ's change pending and the organ untouched.
TEST_F(TdmInicialTest, FailedUnitUpkeepKeepsTheOrganPending) {
    executa("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODZELTRA) VALUES ('02', '02', '00', "
            "'ÓRGÃO', '77')");
    executa("CREATE EXCEPTION E_UNIDADE_TRAVADA 'Unidade travada'");
    // The trigger raises on any update of a unit "00", so the organ step is followed by a failing
    // unit step.
    executa("CREATE TRIGGER TABUNIDADE_TRAVA FOR TABUNIDADE ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN "
            "IF (NEW.UNIDADE = '00') THEN EXCEPTION E_UNIDADE_TRAVADA; END");
    auto& uo = modulo->CDS_UO;
    uo.open();
    ASSERT_TRUE(uo.locate("UO", {"0202"}));
    uo.edit();
    uo.setFieldValue("CODZELTRA", "15");
    // post throws TErroZeltra, the edit stays pending, and TABORGAO keeps "03". No transaction is
    // left open.
    EXPECT_THROW(uo.post(), TErroZeltra);
    EXPECT_EQ(uo.changeCount(), 1);
    EXPECT_EQ(valor("SELECT CODZELTRA FROM TABORGAO WHERE PODER = '02' AND ORGAO = '02'").toString(), "03");
    EXPECT_FALSE(dm->Conexao.emTransacao());
}

// The demo one exercise earlier (2023): its LDO is the plan's second year.
class TdmInicial2023Test : public FixturePlanejamento {
protected:
    // Opens DEMO2023.FDB with exercise 2023, so CAMPO_LDO picks ANO2.
    TdmInicial2023Test() : FixturePlanejamento("DEMO2023.FDB", 2023) {}
};

TEST_F(TdmInicial2023Test, TheLdoOfTheSecondPlanYear) {
    EXPECT_EQ(modulo->CAMPO_LDO("CAMPO"), "ANO2");
    EXPECT_EQ(modulo->CAMPO_LDO("EXERC"), "2023");
    modulo->RETORNA_LDOINICIAL();
    ASSERT_TRUE(modulo->CdsPrograma.locate("PROGRAMA", {"0001"}));
    // Programme 0001 totals its second-year amounts: 110000 + 55000 + 1000 + 5000.
    EXPECT_EQ(modulo->CdsPrograma.asValor("TOTALPROG"), reais(110000 + 55000 + 1000 + 5000));
    modulo->RETORNA_DADOSACOESLOA();
    ASSERT_TRUE(modulo->CdsDadosAcao.locate("PROGRAMA;FUNCAO", {"0001", "17"}));
    // META1 adds 11, 4 and 2. Programme listing from the register gives the same three programmes
    // as in 2024.
    EXPECT_EQ(modulo->CdsDadosAcao.asValor("META1"), reais(11 + 4 + 2));
    modulo->RETORNA_PROGRAMA("CADASTRO", "I", "", "", "");
    EXPECT_EQ(coluna(modulo->CdsPrograma, "PROGRAMA"), (QStringList{"0001", "0002", "0003"}));
}

} // namespace
