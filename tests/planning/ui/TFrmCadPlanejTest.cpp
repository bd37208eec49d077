// The re-send marks dialog and the laws editor offscreen, with the pickers' answers scripted.
#include "planning/ui/TFrmCadPlanej.h"
#include "components/ui/TDBGrid.h"
#include "planning/TMarcasReenvioPlanejamento.h"
#include "planning/ui/TFrmCadLegis.h"
#include "planning/ui/TFrmPesqPlanejamento.h"
#include "tests/planning/FixturePlanejamento.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

namespace {

// Helpers that drive a TFrmCadPlanej through widgets found by object name, so each test uses the
// combo, the buttons and the grid as a user would.
class TelaMarcas : public FixturePlanejamento {
protected:
    // The kind constants such as crProgramas are used directly as COMBOTIPO indexes, so changing
    // the index switches the kind of mark listed.
    void escolheTipo(TFrmCadPlanej& t, int tipo) {
        t.findChild<QComboBox*>("COMBOTIPO")->setCurrentIndex(tipo);
    }
    // findChild returns null when no button has that name, so a renamed button crashes the test
    // here rather than failing an expectation.
    void clica(QWidget& t, const char* nome) { t.findChild<QPushButton*>(nome)->click(); }
    // Moves the grid's current index to the row whose field equals the key, relying on dataset
    // record i + 1 being shown as grid row i.
    void selecionaLinha(TFrmCadPlanej& t, const QString& campo, const QString& chave) {
        TClientDataSet& l = t.lista();
        for (int i = 0; i < l.recordCount(); ++i) {
            // setRecNo counts from one, while the loop and the model rows count from zero.
            l.setRecNo(i + 1);
            if (l.asString(campo) == chave)
                t.grade()->setCurrentIndex(t.grade()->model()->index(i, 0));
        }
    }
};

// The fixture data leaves one marked programme and one marked action, so each kind starts with a
// count of one.
TEST_F(TelaMarcas, KindShowsItsMarksAndCount) {
    TFrmCadPlanej tela(dm->Conexao);
    escolheTipo(tela, crProgramas);
    EXPECT_EQ(tela.status(), QStringLiteral("1 Registro Selecionado para Reenvio"));
    escolheTipo(tela, crAcoes);
    EXPECT_EQ(tela.lista().recordCount(), 1);
    // Clearing the marks in the database does not refresh the screen by itself; switching to
    // another kind and back reloads the actions' list before its status is checked.
    executa("UPDATE TABPROJATIV SET REENVIO = NULL");
    escolheTipo(tela, crProgramas);
    escolheTipo(tela, crAcoes);
    EXPECT_EQ(tela.status(), QStringLiteral("Nenhum Registro Selecionado pra Reenvio"));
}

// Adding an indicator and removing the selected one clears the indicator chosen, by its CODMETA.
// Each kind's list and each picker show their columns under titles, never under the database's names.
TEST_F(TelaMarcas, ListsAndPickersShowTheirColumnsUnderTitles) {
    // Titles of the visible columns in display order, so a comparison checks both the titles and
    // their order.
    const auto titulos = [](const TDBGrid* g) {
        QStringList r;
        for (const TColunaGrade& c : g->ColunasVisiveis())
            r << c.titulo;
        return r;
    };
    struct Caso {
        int tipo;
        QStringList titulos;
    };
    const Caso casos[] = {
        {crProgramas, {"Programa", "Nome", "Status"}},
        {crAcoes, {"Projativ", "Nome", "Status"}},
        {crLegislacao,
         {QString::fromUtf8("Legislação"), "Ano", "Tipo", "Dt.Publ.", QString::fromUtf8("Dt.Vigência"),
          "Status"}},
        {crIndicadores, {"META", "Programa", QString::fromUtf8("Descrição"), "Unidade"}},
    };
    TFrmCadPlanej tela(dm->Conexao);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        escolheTipo(tela, c.tipo);
        EXPECT_EQ(titulos(tela.grade()), c.titulos);
    }
    // The indicators' list shows each one's court code, never the table's own key.
    escolheTipo(tela, crIndicadores);
    QStringList metasMarcadas;
    // Reads CODTCE through the grid's model, so the check sees what is shown on screen.
    for (int linha = 0; linha < tela.grade()->model()->rowCount(); ++linha)
        metasMarcadas
            << tela.grade()->model()->index(linha, tela.grade()->colunaDoCampo("CODTCE")).data().toString();
    EXPECT_EQ(metasMarcadas, (QStringList{"5102", "5106"}));
    // Each picker is built on its own and searched with btnlocClick so that its grid, dBGrid1, has
    // columns to compare.
    TFrmPesMetas metas(dm->Conexao);
    metas.btnlocClick();
    EXPECT_EQ(titulos(metas.findChild<TDBGrid*>("dBGrid1")),
              (QStringList{"Programa", "META", QString::fromUtf8("Descrição"), "Unidade"}));
    TFrmPesqProjativ acoes(dm->Conexao);
    acoes.btnlocClick();
    EXPECT_EQ(titulos(acoes.findChild<TDBGrid*>("dBGrid1")), (QStringList{"Projativ", "Nome"}));
}

TEST_F(TelaMarcas, IndicatorAddedThenRemovedBySelection) {
    TFrmCadPlanej tela(dm->Conexao);
    // The escolhe hook answers for the picker with the chosen record's fields, here CODMETA 104,
    // without opening a dialog.
    tela.escolhe = [](int) { return QVariantMap{{"CODMETA", 104}}; };
    escolheTipo(tela, crIndicadores);
    // RzBitBtn3 adds the picked record: REENVIO becomes 'S' and the count goes from two to three.
    clica(tela, "RzBitBtn3");
    EXPECT_EQ(valor("SELECT REENVIO FROM PPA_METAS WHERE CODMETA = 104").toString(), "S");
    EXPECT_EQ(tela.status(), QStringLiteral("3 Registros Selecionados para Reenvio"));
    selecionaLinha(tela, "CODMETA", "104");
    // mrYes picks "Remover Seleção" in the remove box, so only 104 loses its mark while 102 keeps
    // it.
    mensageiro.responde(mrYes);
    clica(tela, "RzBitBtn1");
    EXPECT_TRUE(valor("SELECT REENVIO FROM PPA_METAS WHERE CODMETA = 104").isNull());
    EXPECT_EQ(valor("SELECT REENVIO FROM PPA_METAS WHERE CODMETA = 102").toString(), "S");
}

// A cancelled picker marks nothing; "Remover Todos" clears every mark of the kind.
TEST_F(TelaMarcas, CancelledPickerAndRemoveAll) {
    TFrmCadPlanej tela(dm->Conexao);
    // An empty map stands for a cancelled picker, so adding leaves the list at one record.
    tela.escolhe = [](int) { return QVariantMap{}; };
    escolheTipo(tela, crProgramas);
    clica(tela, "RzBitBtn3");
    EXPECT_EQ(tela.lista().recordCount(), 1);
    mensageiro.responde(mrNo);
    clica(tela, "RzBitBtn1");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TABPROGRAMA WHERE REENVIO = 'S'").toInt(), 0);
    EXPECT_EQ(tela.status(), QStringLiteral("Nenhum Registro Selecionado pra Reenvio"));
}

// The remove box: its caption, its three captioned choices, and what each one clears.
TEST_F(TelaMarcas, RemoveBoxOffersThreeCaptionedChoices) {
    // With 0001 selected, Yes leaves 0002 marked, No leaves none and Cancel leaves both.
    const struct {
        const char* botao;
        int resposta;
        QStringList marcados;
    } casos[] = {
        {"Remover &Seleção", mrYes, {"0002"}},
        {"Remover &Todos", mrNo, {}},
        {"&Cancelar", mrCancel, {"0001", "0002"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        // Marks are reset and a new screen is built in each case, because the previous answer may
        // have cleared them.
        executa("UPDATE TABPROGRAMA SET REENVIO = 'S', TIPOREENVIO = 'I' WHERE PROGRAMA IN ('0001', '0002')");
        TFrmCadPlanej tela(dm->Conexao);
        escolheTipo(tela, crProgramas);
        ASSERT_EQ(tela.lista().recordCount(), 2);
        selecionaLinha(tela, "PROGRAMA", "0001");
        // Clearing the messenger makes this case's box the only one recorded, which the size check
        // relies on.
        mensageiro.limpa();
        mensageiro.responde(c.resposta);
        clica(tela, "RzBitBtn1");
        ASSERT_EQ(mensageiro.mostradas().size(), 1u);
        const TPedidoMensagem& caixa = mensageiro.mostradas().front();
        EXPECT_EQ(caixa.titulo, QStringLiteral("Zeltra 2010"));
        // The 56 trailing spaces are part of the expected text, so a change in the padding fails
        // here.
        EXPECT_EQ(caixa.texto, QStringLiteral("Selecione uma das opções...") + QString(56, QLatin1Char(' ')));
        EXPECT_EQ(caixa.botoes, mbYesNoCancel);
        EXPECT_EQ(caixa.legendas, QStringList({"Remover &Seleção", "Remover &Todos", "&Cancelar"}));
        QStringList marcados;
        for (const char* p : {"0001", "0002"})
            if (valor("SELECT REENVIO FROM TABPROGRAMA WHERE PROGRAMA = :P", {{"P", p}}).toString() == "S")
                marcados << p;
        EXPECT_EQ(marcados, c.marcados);
    }
}

// The re-send status stays "INCLUSÃO": its box and its label are hidden.
TEST_F(TelaMarcas, SendStatusAndItsLabelAreHidden) {
    TFrmCadPlanej tela(dm->Conexao);
    auto* rotulo = tela.findChild<QLabel*>("lblStatusEnvio");
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->text(), QStringLiteral("Status do Envio"));
    EXPECT_TRUE(rotulo->isHidden());
    EXPECT_TRUE(tela.findChild<QComboBox*>("cbTipo")->isHidden());
}

// A deletion in the laws editor reaches the database at once.
TEST_F(TelaMarcas, LawsEditorDeletionPersists) {
    // The laws editor's grid is a table widget, so rows and cells are addressed directly.
    TFrmCadLegis tela(dm->Conexao);
    ASSERT_EQ(tela.grade()->rowCount(), 2);
    tela.grade()->setCurrentCell(0, 1);
    // The code is read before deleting, since the row is gone afterwards.
    const int codigo = tela.leiAtual().codigo;
    clica(tela, "BtnExcluir");
    EXPECT_EQ(tela.grade()->rowCount(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM LEGIS_ZELTRA WHERE CODIGO = :C", {{"C", codigo}}).toInt(), 0);

    // The new row is validated in steps: with no type, Grava fails with the type message; with a
    // two-digit year it fails with the year message; only a four-digit year saves.
    clica(tela, "BtnInserir");
    const int linha = tela.grade()->currentRow();
    EXPECT_FALSE(tela.Grava());
    EXPECT_EQ(mensageiro.textos().last(), QString::fromUtf8("Tipo da Legislação deve ser informado!!!"));
    qobject_cast<QComboBox*>(tela.grade()->cellWidget(linha, 0))->setCurrentIndex(1);
    tela.grade()->item(linha, 1)->setText("77");
    tela.grade()->item(linha, 2)->setText("24");
    tela.grade()->item(linha, 3)->setText("01/02/2024");
    tela.grade()->item(linha, 4)->setText("02/02/2024");
    tela.grade()->item(linha, 5)->setText("Decreto");
    EXPECT_FALSE(tela.Grava());
    EXPECT_EQ(mensageiro.textos().last(), QString::fromUtf8("Ano da Legislação digitado inválido!!!"));
    tela.grade()->item(linha, 2)->setText("2024");
    EXPECT_TRUE(tela.Grava());
    EXPECT_EQ(valor("SELECT DESCRICAO FROM LEGIS_ZELTRA WHERE NUMERO = '77'").toString(), "Decreto");
}

} // namespace
