// The run's entity scope: one entity, every entity of its court code, or every entity; the condition
// text, the values it binds, the rows it selects and the entity the current accounts store under.
#include "monthly/TEscopoEntidade.h"
#include "core/TErroBanco.h"
#include "monthly/TPeriodoRodada.h"
#include "tests/monthly/FixtureMensal.h"

namespace {

const QString kCodigoA = " AND EXISTS (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.EMPRESA = A.UG AND "
                         "Z.CODZELTRA = :CODZELTRA) ";

struct EscopoEntidadeTest : FixtureMensal {
    void SetUp() override {
        FixtureMensal::SetUp();
        // Court code 101 shared by the town hall (TIPO 1) and the council; the institute keeps 103.
        executa("UPDATE TABEMPRESA SET CODZELTRA = 101 WHERE EMPRESA = 2");
    }
    // Entities the condition selects, listed as "1,2".
    QString selecionadas(const TEscopoEntidade& e) {
        TConsulta q(dm->Conexao, "SELECT A.EMPRESA FROM TABEMPRESA A WHERE A.EMPRESA <= 3" +
                                     e.condicao(QStringLiteral("A.EMPRESA")) + " ORDER BY A.EMPRESA");
        q.setParams(e.parametros());
        QStringList lista;
        for (q.abre(); !q.eof(); q.proximo())
            lista << q.texto("EMPRESA");
        return lista.join(',');
    }
};

TEST_F(EscopoEntidadeTest, TheRunsScopeInEveryPackage) {
    struct Caso {
        const char* nome;
        const char* entidade;
        bool porCodigo;
        int tipoPacote;
        QString condicaoRodada, condicaoPacote;
        QVariantMap parametrosRodada;
        QString selecionadasRodada, selecionadasPacote;
        QVariant gravacao, gravacaoResolvida; // the entity the current accounts store under
        QString campo;                        // CAMPO_ENTIDADE_ZELTRA
    };
    const Caso casos[] = {
        {"one entity reads its own number",
         "2",
         false,
         0,
         " AND A.UG=:ENTIDADE ",
         " AND A.UG=:ENTIDADE ",
         {{"ENTIDADE", 2}, {"ENTIDADE_GRAVACAO", "2"}},
         "2",
         "2",
         QVariant("2"),
         QVariant("2"),
         " CONDIA_TCE.UG "},
        {"the court-code package reads every entity of the code and stores under its TIPO 1 entity",
         " 2 ",
         true,
         0,
         kCodigoA,
         kCodigoA,
         {{"ENTIDADE", 2}, {"CODZELTRA", 101}, {"ENTIDADE_GRAVACAO", "2"}},
         "1,2",
         "1,2",
         QVariant("2"),
         QVariant(1),
         " TABEMPRESA.CODZELTRA "},
        {"the joint package's own sums read every entity; the run keeps its entity",
         "1",
         false,
         1,
         " AND A.UG=:ENTIDADE ",
         "",
         {{"ENTIDADE", 1}, {"ENTIDADE_GRAVACAO", "1"}},
         "1",
         "1,2,3",
         QVariant("1"),
         QVariant("1"),
         " CONDIA_TCE.UG "},
        {"no entity reads every entity and stores under none",
         "",
         true,
         0,
         "",
         "",
         {},
         "1,2,3",
         "1,2,3",
         QVariant(),
         QVariant(),
         " TABEMPRESA.CODZELTRA "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mensais->ENTIDADE = c.entidade;
        mensais->CODZELTRA = c.porCodigo ? "101" : "";
        mensais->GERA_CODIGO_ZELTRA = c.porCodigo;
        mensais->escolhas.tipoIndice = c.tipoPacote;
        const TEscopoEntidade rodada = TEscopoEntidade::DaRodada(*mensais);
        const TEscopoEntidade pacote = TEscopoEntidade::DoPacote(*mensais);
        EXPECT_EQ(rodada.condicao("A.UG"), c.condicaoRodada);
        EXPECT_EQ(pacote.condicao("A.UG"), c.condicaoPacote);
        EXPECT_EQ(rodada.parametros(), c.parametrosRodada);
        EXPECT_EQ(selecionadas(rodada), c.selecionadasRodada);
        EXPECT_EQ(selecionadas(pacote), c.selecionadasPacote);
        EXPECT_EQ(rodada.gravacao(), c.gravacao);
        EXPECT_EQ(rodada.resolvida(dm->Conexao).gravacao(), c.gravacaoResolvida);
        EXPECT_EQ(rodada.campoEntidade(), c.campo);
    }
}

TEST_F(EscopoEntidadeTest, ACourtCodeOfOneEntityOrNoneAtAll) {
    // The institute is alone with its code; the council without a code in the court-code package
    // selects nothing (no entity has code 0) and stores under itself.
    EXPECT_EQ(selecionadas(TEscopoEntidade("3", "103", true)), "3");
    EXPECT_EQ(TEscopoEntidade("3", "103", true).resolvida(dm->Conexao).gravacao(), QVariant(3));
    executa("UPDATE TABEMPRESA SET CODZELTRA = NULL WHERE EMPRESA = 2");
    const TEscopoEntidade semCodigo("2", "", true);
    EXPECT_EQ(selecionadas(semCodigo), "");
    EXPECT_EQ(semCodigo.resolvida(dm->Conexao).gravacao(), QVariant("2"));
}

TEST_F(EscopoEntidadeTest, TheClientsSettingsAndACourtCodeAlone) {
    // Without "G" the entity stands alone; with it, the entity's own court code.
    const TEscopoEntidade so = TEscopoEntidade::DoCliente(dm->Conexao, "2");
    EXPECT_FALSE(so.porCodigo());
    EXPECT_EQ(selecionadas(so), "2");
    executa("UPDATE CADCLI SET ADP_TIPOBALANC = 'G'");
    const TEscopoEntidade codigo = TEscopoEntidade::DoCliente(dm->Conexao, " 2 ");
    EXPECT_TRUE(codigo.porCodigo());
    EXPECT_EQ(codigo.codigo(), "101");
    EXPECT_EQ(selecionadas(codigo), "1,2");
    EXPECT_EQ(codigo.entidades(dm->Conexao), (QList<int>{1, 2}));
    EXPECT_EQ(TEscopoEntidade::DoCliente(dm->Conexao, "3").entidades(dm->Conexao), QList<int>{3});

    // A court code alone reads every entity of the code and names no entity of its own.
    const TEscopoEntidade alone = TEscopoEntidade::DoCodigo(" 101 ");
    EXPECT_FALSE(alone.todas());
    EXPECT_EQ(selecionadas(alone), "1,2");
    EXPECT_FALSE(alone.parametros().contains("ENTIDADE"));
    EXPECT_EQ(alone.soEntidade().condicao("A.UG"), kCodigoA);
    EXPECT_EQ(alone.resolvida(dm->Conexao).gravacao(), QVariant(1));
    EXPECT_EQ(selecionadas(TEscopoEntidade::DoCodigo("999")), "");
    EXPECT_EQ(TEscopoEntidade().entidades(dm->Conexao).size(),
              valor("SELECT COUNT(*) FROM TABEMPRESA").toInt());

    // Without a court code the entity shares none, not even with an entity whose code is 0.
    executa("UPDATE TABEMPRESA SET CODZELTRA = NULL WHERE EMPRESA = 1");
    executa("UPDATE TABEMPRESA SET CODZELTRA = 0 WHERE EMPRESA = 2");
    for (const TEscopoEntidade& sem :
         {TEscopoEntidade::DoCliente(dm->Conexao, "1"), TEscopoEntidade::DoCodigo("")}) {
        EXPECT_TRUE(sem.porCodigo());
        EXPECT_EQ(selecionadas(sem), "");
    }
}

TEST_F(EscopoEntidadeTest, TextThatIsNoNumberIsRefusedNotRead) {
    // Bound as it stands, the text fails the statement instead of selecting some entity.
    for (const TEscopoEntidade& e :
         {TEscopoEntidade("1 OR 1=1", "", false), TEscopoEntidade("1", "1 OR 1=1", true)}) {
        EXPECT_THROW(selecionadas(e), TErroBanco);
    }
}

TEST(EscopoEntidadeSqlTest, AliasesAndTheEntityAlone) {
    const TEscopoEntidade codigo("2", "101", true);
    // A caller whose own alias is Z names another for the look-up.
    EXPECT_EQ(codigo.expressao("Z.ENTIDADE_QORN", "G"),
              "EXISTS (SELECT G.EMPRESA FROM TABEMPRESA G WHERE G.EMPRESA = Z.ENTIDADE_QORN AND "
              "G.CODZELTRA = :CODZELTRA)");
    EXPECT_EQ(codigo.filtroDiario(), " AND EXISTS (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.EMPRESA = "
                                     "CONDIA_TCE.UG AND Z.CODZELTRA = :CODZELTRA) ");
    const TEscopoEntidade so = codigo.soEntidade();
    EXPECT_FALSE(so.porCodigo());
    EXPECT_EQ(so.condicao("DESCRITOR.ENTIDADE_QORN"), " AND DESCRITOR.ENTIDADE_QORN=:ENTIDADE ");
    EXPECT_EQ(TEscopoEntidade().condicaoGravadas("T.ENTIDADE_QORN"), "1=1");
    EXPECT_EQ(codigo.condicaoGravadas("T.ENTIDADE_QORN"), "T.ENTIDADE_QORN = :ENTIDADE_GRAVACAO");
}

TEST(PeriodoRodadaTest, TwoDigitMonthAndExercise) {
    TPeriodoRodada p;
    p.mes = 3;
    p.ano = 2024;
    EXPECT_EQ(p.mm(), "03");
    EXPECT_EQ(p.exercicio(), "2024");
    p.mes = 14;
    EXPECT_EQ(p.mm(), "14");
}

} // namespace
