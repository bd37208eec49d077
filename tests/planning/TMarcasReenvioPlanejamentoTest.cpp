// Re-send marks, picker searches and the municipal laws table on the demo municipality.
#include "planning/TMarcasReenvioPlanejamento.h"
#include "core/TClientDataSet.h"
#include "tests/planning/FixturePlanejamento.h"

namespace {

class MarcasReenvio : public FixturePlanejamento {
protected:
    // Keys of every row flagged REENVIO = 'S', as strings sorted by the key, so marks compare as
    // exact lists.
    QStringList marcados(const QString& tabela, const QString& chave) {
        QStringList r;
        TConsulta q(dm->Conexao, "SELECT " + chave + " FROM " + tabela + " WHERE REENVIO = 'S' ORDER BY 1");
        q.abre();
        while (!q.eof()) {
            r << q.valor(0).toString();
            q.proximo();
        }
        return r;
    }
    // Dataset each test hands to abreLista and then reads.
    TClientDataSet lista{nullptr, "cdsQuery"};
};

TEST_F(MarcasReenvio, MarkAndUnmarkEachKind) {
    TMarcasReenvioPlanejamento m(dm->Conexao);
    m.marca(crProgramas, {{"PROGRAMA", "0002"}}, "I");
    EXPECT_EQ(marcados("TABPROGRAMA", "PROGRAMA"), QStringList({"0001", "0002"}));
    EXPECT_EQ(valor("SELECT TIPOREENVIO FROM TABPROGRAMA WHERE PROGRAMA = '0002'").toString(), "I");
    m.abreLista(crProgramas, lista);
    EXPECT_EQ(lista.recordCount(), 2);
    // Unmarking clears the row's flag and its re-send type alike.
    m.desmarca(crProgramas, {{"PROGRAMA", "0001"}});
    EXPECT_EQ(marcados("TABPROGRAMA", "PROGRAMA"), QStringList({"0002"}));
    EXPECT_TRUE(valor("SELECT TIPOREENVIO FROM TABPROGRAMA WHERE PROGRAMA = '0001'").isNull());

    // Marking all actions flags the five demo actions; desmarcaTodos clears every one.
    m.marcaTodos(crAcoes, "A");
    EXPECT_EQ(marcados("TABPROJATIV", "PROJATIV").size(), 5);
    m.desmarcaTodos(crAcoes);
    EXPECT_TRUE(marcados("TABPROJATIV", "PROJATIV").isEmpty());
    m.abreLista(crAcoes, lista);
    // The count text has a zero, a one and a plural form, checked with 0, 1 and 3.
    EXPECT_EQ(TMarcasReenvioPlanejamento::TextoQuantidade(lista.recordCount()),
              QStringLiteral("Nenhum Registro Selecionado pra Reenvio"));
    EXPECT_EQ(TMarcasReenvioPlanejamento::TextoQuantidade(1),
              QStringLiteral("1 Registro Selecionado para Reenvio"));
    EXPECT_EQ(TMarcasReenvioPlanejamento::TextoQuantidade(3),
              QStringLiteral("3 Registros Selecionados para Reenvio"));
}

// The indicators' list keeps CODMETA as its key, so removing the chosen row clears that indicator.
TEST_F(MarcasReenvio, IndicatorKeyIsTheGoalNotItsCourtCode) {
    TMarcasReenvioPlanejamento m(dm->Conexao);
    // Goals 102 and 106 come marked in the demo, so marking 103 lists three rows.
    m.marca(crIndicadores, {{"CODMETA", 103}}, {});
    m.abreLista(crIndicadores, lista);
    EXPECT_EQ(coluna(lista, "CODMETA"), QStringList({"102", "103", "106"}));
    // Court codes differ from goal keys; the list exposes both, and the unmark below keys on
    // CODMETA.
    EXPECT_EQ(coluna(lista, "CODTCE"), QStringList({"5102", "5103", "5106"}));
    ASSERT_TRUE(lista.locate("CODMETA", {103}));
    // The key value is read from the located row, so the unmark uses what the list stores.
    m.desmarca(crIndicadores, {{"CODMETA", lista.fieldByName("CODMETA")}});
    EXPECT_EQ(marcados("PPA_METAS", "CODMETA"), QStringList({"102", "106"}));
}

// A quote in a law number is a value like any other: stored, marked and unmarked.
TEST_F(MarcasReenvio, LawNumberWithAQuote) {
    TLegislacaoMunicipal leis(dm->Conexao);
    // Number and description both hold an apostrophe, which must travel as data through storing,
    // marking and unmarking.
    TLeiMunicipal lei{0, "12'A", "2024", "03 - LEI", QDate(2024, 3, 1), QDate(2024, 3, 2), "Lei d'água"};
    ASSERT_TRUE(leis.grava(lei));
    TMarcasReenvioPlanejamento m(dm->Conexao);
    const QVariantMap chave{{"NUMERO", "12'A"}, {"ANO", "2024"}, {"TIPO", "03 - LEI"}};
    m.marca(crLegislacao, chave, "I");
    // Sorted as text, 12'A comes before 1580 because 2 precedes 5.
    EXPECT_EQ(marcados("LEGIS_ZELTRA", "NUMERO"), QStringList({"12'A", "1580"}));
    m.desmarca(crLegislacao, chave);
    EXPECT_EQ(marcados("LEGIS_ZELTRA", "NUMERO"), QStringList({"1580"}));
}

TEST_F(MarcasReenvio, PickerSearchesBindTheText) {
    TMarcasReenvioPlanejamento m(dm->Conexao);
    TClientDataSet r{nullptr, "CdsProg"};
    // 0, 1 and 2 pick programmes, actions and indicators; false matches the code, true the text;
    // an empty code returns all five programmes.
    m.pesquisa(0, false, "", r);
    EXPECT_EQ(r.recordCount(), 5);
    m.pesquisa(0, false, "0003", r);
    EXPECT_EQ(coluna(r, "PROGRAMA"), QStringList({"0003"}));
    // An apostrophe and accented letters still find programme 0001 by its text.
    m.pesquisa(0, true, "D'ÁGUA", r);
    EXPECT_EQ(coluna(r, "PROGRAMA"), QStringList({"0001"}));
    m.pesquisa(1, true, "MANUTENÇÃO", r);
    EXPECT_EQ(coluna(r, "PROJATIV"), QStringList({"2001", "2002"}));
    m.pesquisa(2, true, "VIAS", r);
    EXPECT_EQ(coluna(r, "CODZELTRA"), QStringList({"5104"}));
}

TEST_F(MarcasReenvio, LawsEditorChecksSavesAndDeletesAtOnce) {
    TLegislacaoMunicipal leis(dm->Conexao);
    TLeiMunicipal lei{0, "20", "24", "06 - DECRETO", QDate(2024, 5, 1), QDate(2024, 5, 1), "Decreto"};
    // A two-digit year gets the year message, and grava refuses that record.
    EXPECT_EQ(TLegislacaoMunicipal::Valida(lei), QStringLiteral("Ano da Legislação digitado inválido!!!"));
    EXPECT_FALSE(leis.grava(lei));
    lei.ano = "2024";
    lei.descricao.clear();
    EXPECT_EQ(TLegislacaoMunicipal::Valida(lei), QStringLiteral("Descrição deve ser informado!!!"));
    lei.descricao = "Decreto de abertura";
    ASSERT_TRUE(leis.grava(lei));
    // grava writes the new code back into the record: after the demo's two laws it is 3.
    EXPECT_EQ(lei.codigo, 3);
    EXPECT_EQ(leis.lista().size(), 3u);

    // Deleting is applied at once: another connection sees the row gone.
    ASSERT_TRUE(leis.exclui(2));
    // A separate data module has its own connection; finding no row there shows the delete was
    // committed.
    TDM outro(ParametrosTeste(principal, pcasp, 2024));
    TConsulta q(outro.Conexao, "SELECT COUNT(*) FROM LEGIS_ZELTRA WHERE CODIGO = 2");
    q.abre();
    EXPECT_EQ(q.valor(0).toInt(), 0);
}

} // namespace
