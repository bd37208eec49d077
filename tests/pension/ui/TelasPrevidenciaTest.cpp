// The pension entry screens offscreen with scripted answers: a revenue month entered and saved through
// the screen, a pending month discarded on closing, and the fund register printed to PDF.
#include "components/IInterfaceRelatorios.h"
#include "components/TGerenciadorLayouts.h"
#include "components/TRelatorio.h"
#include "components/TdmRelatorios.h"
#include "components/ui/TDBGrid.h"
#include "core/TClientDataSet.h"
#include "pension/RelatorioFundos.h"
#include "pension/TCadastroFundos.h"
#include "pension/TMovimentoFundos.h"
#include "pension/ui/TFrmCadDRPA.h"
#include "pension/ui/TFrmCadFundoInv.h"
#include "pension/ui/TFrmFundoInvestTipoNovo.h"
#include "pension/ui/TFrmImpRIRPP.h"
#include "pension/ui/TFrmLocFundoInvest.h"
#include "pension/ui/TFrmLocFundoInvestMov.h"
#include "pension/ui/TFrmPesqTipoTodos.h"
#include "tests/support/FixtureDM.h"
#include "tests/support/PalavrasPDF.h"
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <utility>

namespace {

class TelasPrevidencia : public FixtureDM {};

TEST_F(TelasPrevidencia, ARevenueMonthIsEnteredThroughTheScreen) {
    {
        TFrmCadDRPA tela(*dm);
        // Entity 1 matches the EMPRESA = 1 in every query this test runs against ADP_DRPA.
        tela.LEmpresa = 1;
        tela.show();
        auto* incluir = tela.findChild<QPushButton*>("BtnIncluir");
        auto* confirmar = tela.findChild<QPushButton*>("BtnOk");
        auto* importar = tela.findChild<QPushButton*>("RzBitBtn1");
        // Before an inclusion, confirm and import are disabled; clicking include enables both and
        // disables include itself, which the next three checks trace.
        EXPECT_FALSE(confirmar->isEnabled());
        EXPECT_FALSE(importar->isEnabled());
        incluir->click();
        EXPECT_TRUE(confirmar->isEnabled());
        EXPECT_TRUE(importar->isEnabled());
        EXPECT_FALSE(incluir->isEnabled());
        auto* mes = tela.findChild<QComboBox*>("EdMesRef");
        // The month is picked by its item data, not by position; findData returns -1 for an absent
        // value, which would leave the combo with no selection.
        mes->setCurrentIndex(mes->findData("11"));
        confirmar->click();
        // Only the first message is checked: with every value empty, the screen names the first
        // missing one and saves nothing.
        EXPECT_EQ(mensageiro.textos().value(0), "\"Contribuição Patronal Prevista\" deve ser informado!!!");
        // All twelve predicted and received fields get the same text, so any of them can be read
        // back as 12.34 below.
        for (const char* c : {"EdCPA_PREVISTO", "EdCPA_RECEBIDO", "EdCSE_PREVISTO", "EdCSE_RECEBIDO",
                              "EdPAR_PREVISTO", "EdPAR_RECEBIDO", "EdAEQ_PREVISTO", "EdAEQ_RECEBIDO",
                              "EdACO_PREVISTO", "EdACO_RECEBIDO", "EdCPR_PREVISTO", "EdCPR_RECEBIDO"})
            tela.findChild<QLineEdit*>(c)->setText("12.34");
        // Cleared so the next comparison covers the whole list, which must hold only the success
        // message.
        mensageiro.limpa();
        confirmar->click();
        EXPECT_EQ(mensageiro.textos(), QStringList({"Registro Saldo com Sucesso!!!"}));
        // A successful save ends the inclusion, so confirm is disabled again.
        EXPECT_FALSE(confirmar->isEnabled());
        // Compared with exact equality, so the stored value must convert back to the same double
        // as the literal 12.34.
        EXPECT_EQ(valor("SELECT CSE_RECEBIDO FROM ADP_DRPA WHERE EMPRESA = 1 AND MESREF = '11'").toDouble(),
                  12.34);
        // A month left pending when the screen closes is discarded.
        incluir->click();
        // Month 12 is chosen but never confirmed, so it is still pending when the block ends.
        mes->setCurrentIndex(mes->findData("12"));
    }
    // Zero rows for month 12 after the screen's destruction shows the pending inclusion was
    // dropped, not written.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ADP_DRPA WHERE EMPRESA = 1 AND MESREF = '12'"), 0);
}

TEST_F(TelasPrevidencia, TheFundRegisterPrintsToPdf) {
    // The register, an empty dataset and a report built on the fund layout are what
    // PreparaRelatorioFundos fills; it returns an error text, empty on success.
    TCadastroFundos cadastro(*dm);
    TRelatorio relatorio("RELATORIO", LayoutCadastroFundos());
    TClientDataSet dados;
    // ASSERT rather than EXPECT, because every later step needs a prepared report.
    ASSERT_EQ(PreparaRelatorioFundos(cadastro, dados, relatorio), "");
    ClienteNoCabecalho(*dm, relatorio);
    // The PDF goes into the fixture's folder so the file can be read back by TextoPDF and
    // PaginasPDF.
    const QString pdf = principal.pasta() + "/fundos.pdf";
    relatorio.GeraPDF(pdf);
    const QString texto = TextoPDF(pdf);
    // Each check streams the whole extracted text on failure, so a miss shows what the PDF did
    // hold.
    EXPECT_TRUE(texto.contains("CADASTRO DE FUNDOS DE INVESTIMENTO")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(valor("SELECT CLNT1 FROM CADCLI").toString())) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Exercício: " + valor("SELECT MEXER FROM CADCLI").toString()))
        << texto.toStdString();
    // ProblemasDeDesenho returns an empty text when nothing drawn breaks the layout's margin.
    EXPECT_EQ(ProblemasDeDesenho(PaginasPDF(pdf), relatorio.Layout.margem), "");
    // Both texts are values from the fixture's fund data that must reach the printed rows.
    EXPECT_TRUE(texto.contains("NTN-B 2035")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("760199-A")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("pag 01")) << texto.toStdString();

    // Movements and the fund tables are emptied with TABFUNDOINVEST last, and the same register,
    // dataset and report are reused to reach the empty case.
    executa("DELETE FROM TABFUNDOINVESTMOV");
    for (const char* t : {"TABFUNDOINVCUSTOD", "TABFUNDOINVCORRET", "TABFUNDOINVCONSULT", "TABFUNDOINVADMIN",
                          "TABFUNDOINVGESTOR", "TABFUNDOINVDISTR", "TABFUNDOINVEST"})
        executa(QString("DELETE FROM %1").arg(t));
    // With no funds the preparation returns this message instead of an empty text.
    EXPECT_EQ(PreparaRelatorioFundos(cadastro, dados, relatorio),
              "Não há fundos de investimento cadastrados para imprimir!");
}

TEST_F(TelasPrevidencia, ConfirmingAnEmptyFundNamesTheFirstMissingFieldAndSavesNothing) {
    TFrmCadFundoInv tela(*dm);
    tela.show();
    // Include then confirm with nothing filled in.
    tela.findChild<QPushButton*>("BtnIncluir")->click();
    tela.findChild<QPushButton*>("BtnOk")->click();
    // The first missing field is the classification, and focus is moved to its combo, EdRendaFixa.
    EXPECT_EQ(mensageiro.textos().value(0), "Campo \"Enquadramento\" deve ser informado!!!");
    EXPECT_EQ(tela.focusWidget(), tela.findChild<QComboBox*>("EdRendaFixa"));
    // Counted after the refused confirm, so the comparison shows cancelling adds no row either.
    const int antes = conta("SELECT COUNT(*) FROM TABFUNDOINVEST");
    tela.findChild<QPushButton*>("BtnCancel")->click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TABFUNDOINVEST"), antes);
}

} // namespace

namespace {

TEST_F(TelasPrevidencia, AMonthsPositionsPrintToPdfAndAnEmptyMonthIsSaid) {
    TMovimentoFundos movimento(*dm);
    TRelatorio relatorio("RELATORIO", LayoutMovimentosFundos());
    TClientDataSet dados;
    // The month is passed both as its code "03", which selects the movements, and as its name,
    // which the title prints.
    ASSERT_EQ(PreparaRelatorioMovimentos(movimento, dados, relatorio, "03", "MARÇO"), "");
    ClienteNoCabecalho(*dm, relatorio);
    const QString pdf = principal.pasta() + "/movimentos.pdf";
    relatorio.GeraPDF(pdf);
    // The pages are parsed once and reused for the text, the word positions and the drawing check.
    const std::vector<TPaginaPDF> paginas = PaginasPDF(pdf);
    const QString texto = TextoPorPosicao(paginas);
    EXPECT_TRUE(texto.contains("Movimentações do Fundo de Investimentos do Mês de MARÇO"))
        << texto.toStdString();
    // The month follows the title at a word's distance.
    EXPECT_EQ(ProblemasDeDesenho(paginas, relatorio.Layout.margem), "");
    const QRectF mes = PalavraPDF(paginas, "MARÇO").caixa;
    // The rightmost "de" on the first page whose vertical centre is within 2 units of the month's
    // is the title's last word; in "Fundo de Investimentos do Mês de MARÇO" both "de" share the
    // line and std::max keeps the one before MARÇO. The -1 start means none was found.
    double fimTitulo = -1;
    for (const TPalavraPDF& w : paginas.front().palavras)
        if (w.texto == "de" && qAbs(w.caixa.center().y() - mes.center().y()) < 2)
            fimTitulo = std::max(fimTitulo, w.caixa.right());
    ASSERT_GE(fimTitulo, 0);
    // A gap above 1 unit means the words do not touch, and below 8 means no wide hole opened
    // between them.
    EXPECT_GT(mes.left() - fimTitulo, 1);
    EXPECT_LT(mes.left() - fimTitulo, 8);
    // A long fund name wraps whole inside its column, wherever the font's widths break it.
    const QRectF nomes = ColunaPDF(relatorio.Layout, "NOMEFUNDO");
    ASSERT_FALSE(nomes.isEmpty());
    // Only text inside that rectangle is taken; simplified() turns the line breaks into single
    // spaces, so the name matches wherever it wrapped.
    const QString coluna = TextoPorPosicao(paginas, nomes);
    EXPECT_TRUE(coluna.simplified().contains("FUNDO GLOBAL INVESTIMENTO NO EXTERIOR"))
        << coluna.toStdString();
    EXPECT_TRUE(texto.contains("pag 01")) << texto.toStdString();
    // The header carries the client's address; the entity prints as "00000"; every other line is banded.
    const QString endereco = valor("SELECT ENDERE FROM CADCLI").toString();
    // An empty address would make the contains check pass trivially, so it is ruled out first.
    ASSERT_FALSE(endereco.isEmpty());
    EXPECT_TRUE(texto.contains(endereco)) << texto.toStdString();
    // The entity is padded to five digits with zeros: 0 gives "00000", 42 would give "00042".
    EXPECT_TRUE(texto.contains(QString("%1").arg(dados.fieldByName("EMPRESA").toInt(), 5, 10, QChar('0'))))
        << texto.toStdString();
    // The banding is done by the AntesDetalhe callback, so it must be set before it can be called.
    ASSERT_TRUE(relatorio.AntesDetalhe);
    for (int linha : {0, 1, 2}) {
        // A fresh copy of the detail band each time, so the shading from one row cannot carry into
        // the next and the layout itself is not changed.
        TBandaLayout banda = *relatorio.Layout.banda(TTipoBanda::Detalhe);
        relatorio.AntesDetalhe(banda, linha);
        // Of rows 0, 1 and 2 only row 1 is shaded, while the colour is set on every row.
        EXPECT_EQ(banda.sombreado, linha == 1) << linha;
        EXPECT_EQ(banda.corSombreado, "#C0DCC0");
    }
    // The month name is passed with a trailing space and the message keeps it before "!", so the
    // name is inserted exactly as given.
    EXPECT_EQ(PreparaRelatorioMovimentos(movimento, dados, relatorio, "06", "JUNHO "),
              "Não existem movimentações no mês de JUNHO !");
}

} // namespace

namespace {

// The new code's cell of a row of the re-classification grid.
QModelIndex CelulaNova(TFrmFundoInvestTipoNovo& tela, int linha) {
    // The column is found through the field name, so the helpers keep working if the grid's column
    // order changes.
    return tela.DBGrid1->model()->index(linha, tela.DBGrid1->colunaDoCampo("RENDAFIXA"));
}

// The raw model value, the stored code, as opposed to MostradoNovo, which goes through the cell's
// delegate.
QString TextoNovo(TFrmFundoInvestTipoNovo& tela, int linha) {
    return CelulaNova(tela, linha).data().toString();
}

// The new classification as its cell shows it, beside the old one's text.
QString MostradoNovo(TFrmFundoInvestTipoNovo& tela, int linha) {
    // When the cell's delegate is not a QStyledItemDelegate, the raw value is returned instead of
    // a display text.
    const QModelIndex i = CelulaNova(tela, linha);
    const auto* d = qobject_cast<QStyledItemDelegate*>(tela.DBGrid1->itemDelegateForIndex(i));
    return d ? d->displayText(i.data(), QLocale()) : i.data().toString();
}

// A linear search over the known fund types; an unknown code gives an empty text.
QString TextoDoTipo(const QString& codigo) {
    for (const TTipoFundo& t : TiposFundoInvest())
        if (t.codigo == codigo)
            return t.descr;
    return QString();
}

// A code typed into the new code's cell and the cell left.
void DigitaNovo(TFrmFundoInvestTipoNovo& tela, int linha, const QString& codigo) {
    // Written through the model in EditRole, bypassing any editor widget; the screen's checks
    // react as if the cell were left.
    tela.DBGrid1->model()->setData(CelulaNova(tela, linha), codigo, Qt::EditRole);
}

TEST_F(TelasPrevidencia, ReclassificationDialogWritesTheTypedCodesAndThePickerFilters) {
    // Funds 2 and 3 get no new classification and the old code 13, which makes them the two rows
    // the dialog lists.
    executa("UPDATE TABFUNDOINVEST SET RENDAFIXA = NULL, RENDAFIXA_ANT = 13 WHERE CODFI IN (2, 3)");
    TFrmFundoInvestTipoNovo tela(*dm);
    ASSERT_EQ(tela.DBGrid1->model()->rowCount(), 2);
    // The old code is shown as its description, not as 13.
    EXPECT_EQ(tela.DBGrid1->model()->index(0, tela.DBGrid1->colunaDoCampo("RENDAFIXA_ANT")).data().toString(),
              "Renda Fixa: Outros");
    EXPECT_TRUE(CelulaNova(tela, 0).flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(tela.DBGrid1->model()->index(0, tela.DBGrid1->colunaDoCampo("NOMEFUNDO")).flags() &
                 Qt::ItemIsEditable)
        << "only the new code is typed";
    // 126 is refused with a message, and the cell stays empty because nothing invalid is stored.
    DigitaNovo(tela, 0, "126");
    EXPECT_EQ(mensageiro.textos().value(0), "Enquadramento inválido para o Zeltra!!!");
    EXPECT_EQ(TextoNovo(tela, 0), "") << "the cell shows what will be saved";
    // 101 is accepted, then 126 is refused again: a refused code does not overwrite the one
    // already accepted, so 101 remains.
    DigitaNovo(tela, 0, "101");
    DigitaNovo(tela, 0, "126");
    EXPECT_EQ(TextoNovo(tela, 0), "101");
    // Row 1 still has no code, so confirming warns and makes that row's new-code cell current.
    tela.BtnOkClick();
    EXPECT_EQ(mensageiro.textos().last(), "Existem registros sem a informação do novo Enquadramento!!!");
    EXPECT_EQ(tela.DBGrid1->currentIndex(), CelulaNova(tela, 1)) << "the row without a code is current";
    DigitaNovo(tela, 1, "125");
    tela.BtnOkClick();
    EXPECT_EQ(mensageiro.textos().last(), "Alteração efetuada com sucesso!!!");
    // Both rows are saved, one with 101 and one with 125.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TABFUNDOINVEST WHERE RENDAFIXA IN (101, 125)"), 2);

    // The picker is built without the data module; FormVindo names the calling form, and with this
    // value it lists 25 types.
    TFrmPesqTipoTodos picker;
    picker.FormVindo = "FrmFundoInvestTipoNovo";
    picker.show();
    EXPECT_EQ(picker.gridpesquisa->model()->rowCount(), 25);
    // With no filter the current row's code is 101.
    EXPECT_EQ(picker.Codigo(), "101");
    // The filter "renda" matches no row, and "*" brings all 25 back.
    picker.EditFiltro->setText("renda");
    EXPECT_EQ(picker.gridpesquisa->model()->rowCount(), 0);
    picker.EditFiltro->setText("*");
    EXPECT_EQ(picker.gridpesquisa->model()->rowCount(), 25);
}

} // namespace

namespace {

// Opens the modal screens it is asked for, as the screen messenger does, and hands each one to `conduz`
// once it is up; a screen nobody drives is cancelled.
class MensageiroDeTelas : public MensageiroTeste {
public:
    // Consumed once: std::exchange empties it, so any later screen with no new conduz is rejected.
    std::function<void(QDialog&)> conduz;
    // Each requested screen's text, in order of request.
    QStringList telas;
    int mostraTela(const TPedidoMensagem& pedido, const std::function<int()>& abre) override {
        telas << pedido.texto;
        // The timer is started before abre() because abre runs the modal loop and returns only
        // when the screen closes; the timer fires inside that loop every 5 ms until a modal
        // QDialog is active.
        auto* vigia = new QTimer;
        // The timer is the connection's context, so the lambda stops being called once the timer
        // is deleted.
        QObject::connect(vigia, &QTimer::timeout, vigia, [this, vigia] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            // Deleted as soon as a dialog is found, so each screen is driven or rejected exactly
            // once.
            vigia->deleteLater();
            if (auto c = std::exchange(conduz, {}))
                c(*d);
            else
                d->reject();
        });
        vigia->start(5);
        // The result of abre(), the screen's own result, is what the caller gets back.
        return abre();
    }
};

// F2 in the re-classification grid opens the code picker, also while a code is being typed (which then
// gives way); the picked code is the one saved, Esc in the picker changes nothing.
TEST_F(TelasPrevidencia, F2InTheReclassificationGridOpensThePicker) {
    // Same two funds without a new code as in the previous test.
    executa("UPDATE TABFUNDOINVEST SET RENDAFIXA = NULL, RENDAFIXA_ANT = 13 WHERE CODFI IN (2, 3)");
    MensageiroDeTelas telas;
    TFrmFundoInvestTipoNovo tela(*dm);
    // Shown and activated so focus and the key events reach the grid and its editor.
    tela.show();
    tela.activateWindow();
    TDBGrid* grade = tela.DBGrid1;
    ASSERT_EQ(grade->model()->rowCount(), 2);
    // Arms the next modal screen: checks it is the type picker, moves its dataset to the code,
    // refreshes and focuses its grid, then sends the key; Return picks the code, Escape closes
    // without one.
    const auto escolhe = [&telas](const QString& codigo, int tecla = Qt::Key_Return) {
        telas.conduz = [codigo, tecla](QDialog& d) {
            auto* picker = qobject_cast<TFrmPesqTipoTodos*>(&d);
            ASSERT_NE(picker, nullptr);
            EXPECT_EQ(picker->windowTitle(), "Enquadramento de Fundos de Investimento");
            // locate returns true only when the code exists in the picker's list.
            EXPECT_TRUE(picker->CdsTipo.locate("CODIGO", {codigo}));
            picker->gridpesquisa->atualiza();
            picker->gridpesquisa->setFocus();
            QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier);
            QApplication::sendEvent(picker->gridpesquisa, &e);
        };
    };
    // sendEvent delivers the key at once, so it returns only after the picker, run modally by
    // mostraTela, has closed.
    const auto f2 = [](QWidget* w) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };

    grade->setFocus();
    grade->setCurrentIndex(CelulaNova(tela, 0));
    escolhe("107");
    f2(grade);
    // Exactly one screen was requested, the type picker.
    EXPECT_EQ(telas.telas, QStringList{"Enquadramento de Fundos de Investimento"});
    EXPECT_EQ(TextoNovo(tela, 0), "107");
    // The picked classification reads as the old one does: its text, in a column of the same width.
    EXPECT_EQ(MostradoNovo(tela, 0), TextoDoTipo("107"));
    // The new classification's column is as wide as the old one's.
    EXPECT_EQ(grade->columnWidth(CelulaNova(tela, 0).column()),
              grade->columnWidth(grade->colunaDoCampo("RENDAFIXA_ANT")));

    grade->setCurrentIndex(CelulaNova(tela, 1));
    // Opening the editor on row 1 moves focus into it, a QLineEdit.
    grade->edit(CelulaNova(tela, 1));
    auto* editor = qobject_cast<QLineEdit*>(tela.focusWidget());
    ASSERT_NE(editor, nullptr) << "the cell editor is open";
    // "10" is typed but never committed; F2 is sent to the editor itself.
    editor->setText("10");
    escolhe("112");
    f2(editor);
    EXPECT_EQ(telas.telas.size(), 2);
    EXPECT_EQ(TextoNovo(tela, 1), "112");
    // Moving focus away would close the editor, and the check after it shows the picked 112
    // survives that.
    grade->setFocus();
    EXPECT_EQ(TextoNovo(tela, 1), "112") << "the typed text never reaches the cell";
    EXPECT_EQ(MostradoNovo(tela, 1), TextoDoTipo("112"));

    grade->setCurrentIndex(CelulaNova(tela, 0));
    // Escape closes the picker with no choice: a third screen was requested and row 0 keeps 107.
    escolhe("125", Qt::Key_Escape);
    f2(grade);
    EXPECT_EQ(telas.telas.size(), 3);
    EXPECT_EQ(TextoNovo(tela, 0), "107");

    // No validation message was raised by any of the picks.
    EXPECT_EQ(telas.textos(), QStringList()) << "no message on the way";
    tela.BtnOkClick();
    EXPECT_EQ(telas.textos(), QStringList{"Alteração efetuada com sucesso!!!"});
    // Each code landed on one of the two funds.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TABFUNDOINVEST WHERE CODFI IN (2, 3) AND RENDAFIXA = 107"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TABFUNDOINVEST WHERE CODFI IN (2, 3) AND RENDAFIXA = 112"), 1);
}

// The fund register's edits follow the kinds chosen: labels, locks, masks, the currency and the term.
TEST_F(TelasPrevidencia, FundRegisterEditsFollowTheKindsChosen) {
    TFrmCadFundoInv tela(*dm);
    tela.show();
    tela.findChild<QPushButton*>("BtnIncluir")->click();
    auto* tipo = tela.findChild<QComboBox*>("edfundotipo");
    auto* cnpj = tela.findChild<QLineEdit*>("EdCNPJFundo");
    auto* prazoTipo = tela.findChild<QComboBox*>("EdTipoPrazo");
    auto* prazo = tela.findChild<QLineEdit*>("EdPrazoResgate");
    auto* prazoData = tela.findChild<QLineEdit*>("EdPrazoResgDt");
    auto* moeda = tela.findChild<QLineEdit*>("EdtMoeda");
    auto* renda = tela.findChild<QComboBox*>("EdRendaFixa");
    // setCurrentIndex does not emit activated, which Qt emits only on user interaction, so it is
    // emitted by hand to reach the screen's handlers.
    const auto escolhe = [](QComboBox* cb, const QString& valor) {
        cb->setCurrentIndex(cb->findData(valor));
        emit cb->activated(cb->currentIndex());
    };
    // Searches every form layout for the name field's label; an empty text means none was found.
    const auto rotuloNome = [&tela] {
        auto* w = tela.findChild<QLineEdit*>("EdNomeFundo");
        for (auto* f : tela.findChildren<QFormLayout*>())
            if (auto* l = qobject_cast<QLabel*>(f->labelForField(w)))
                return l->text();
        return QString();
    };
    // On inclusion: a CNPJ fund, yearly term, no currency; the previous classification, labelled in
    // full, is a grey box that cannot be changed.
    EXPECT_TRUE(tipo->isEnabled());
    auto* anterior = tela.findChild<QComboBox*>("EdRendaFixa_Ant");
    EXPECT_FALSE(anterior->isEnabled());
    // The grey is set through the combo's style sheet.
    EXPECT_TRUE(anterior->styleSheet().contains("#E8E8E8"));
    for (auto* f : tela.findChildren<QFormLayout*>())
        if (auto* l = qobject_cast<QLabel*>(f->labelForField(anterior))) {
            EXPECT_EQ(l->text(),
                      "Enquadramento - Res.4695/2018 (Campo não editável, mostrado apenas devido a "
                      "mudança do ZELTRA)");
        }
    // Each 0 in a Qt input mask takes a required digit, and the part after ";" makes "_" the blank
    // character.
    EXPECT_EQ(cnpj->inputMask(), "00.000.000/0000-00;_");
    EXPECT_FALSE(prazo->isHidden());
    EXPECT_TRUE(prazoData->isHidden());
    EXPECT_FALSE(moeda->isEnabled());

    // Choosing 316 enables the currency and choosing 305 disables it again.
    escolhe(renda, "316");
    EXPECT_TRUE(moeda->isEnabled());
    escolhe(renda, "305");
    EXPECT_FALSE(moeda->isEnabled());

    // A term by date shows the date field and hides the numeric term.
    escolhe(prazoTipo, "DATA");
    EXPECT_TRUE(prazo->isHidden());
    EXPECT_FALSE(prazoData->isHidden());
    EXPECT_TRUE(prazoData->isEnabled());
    // An indeterminate term shows the numeric term set to "0", and neither term field can be
    // edited.
    escolhe(prazoTipo, "IND");
    EXPECT_FALSE(prazo->isHidden());
    EXPECT_EQ(prazo->text(), "0");
    EXPECT_FALSE(prazo->isEnabled());
    EXPECT_FALSE(prazoData->isEnabled());

    // Choosing the kind "I" relabels the name, sets the document to "1" with no mask, locks five
    // fields and the term kind, and puts "1,00000" in quotas.
    escolhe(tipo, "I");
    EXPECT_EQ(rotuloNome(), "Endereço do Imóvel");
    EXPECT_EQ(cnpj->text(), "1");
    EXPECT_EQ(cnpj->inputMask(), "");
    for (const char* nome : {"EdCNPJFundo", "EdLimite", "EdPercInvestido", "EdQtdCotistas", "EdQtdCotas"})
        EXPECT_FALSE(tela.findChild<QWidget*>(nome)->isEnabled()) << nome;
    EXPECT_EQ(tela.findChild<QLineEdit*>("EdQtdCotas")->text(), "1,00000");
    EXPECT_FALSE(prazoTipo->isEnabled());

    // Back to kind "S", the name's label and the document's editing return.
    escolhe(tipo, "S");
    EXPECT_EQ(rotuloNome(), "Nome do Fundo");
    EXPECT_TRUE(cnpj->isEnabled());
    cnpj->clear();
    // The whole insert is refused when the validator refuses it, so none of "12A-3" is kept.
    cnpj->insert("12A-3"); // typed text goes through the validator
    EXPECT_EQ(cnpj->text(), "");
    cnpj->insert("760199-");
    EXPECT_EQ(cnpj->text(), "760199-");

    // The manager's document mask follows its type; an empty masked document reads as empty.
    tela.rzpage->setCurrentIndex(4);
    // Type "02" gives the manager's document an eleven-digit mask.
    escolhe(tela.findChild<QComboBox*>("EdTipoDocGestor"), "02");
    EXPECT_EQ(tela.findChild<QLineEdit*>("EdDocGestor")->inputMask(), "000.000.000-00;_");
    TRegistro gestor;
    // le reads the manager's controls into the record; with only the mask's blanks in the field,
    // CPFCNPJ comes out null, not as punctuation.
    tela.CamposPartes[size_t(TParteFundo::Gestor)]->le(gestor);
    EXPECT_TRUE(gestor.value("CPFCNPJ").isNull());
    // Raw digits are set, and the record reads them back with the mask's dots and dash.
    tela.findChild<QLineEdit*>("EdDocGestor")->setText("52998224725");
    tela.CamposPartes[size_t(TParteFundo::Gestor)]->le(gestor);
    EXPECT_EQ(gestor.value("CPFCNPJ").toString(), "529.982.247-25");
    // Confirm stops at the empty fund name, and cancel then ends the inclusion.
    tela.findChild<QPushButton*>("BtnOk")->click();
    EXPECT_EQ(mensageiro.textos().value(0), "Campo \"Nome do Fundo\" deve ser informado!!!");
    tela.findChild<QPushButton*>("BtnCancel")->click();
}

// Enter and the arrows move between the fields; a typed entity that is not a number opens the picker
// and is never queried.
TEST_F(TelasPrevidencia, FundRegisterKeysAndEntityPicker) {
    TFrmCadFundoInv tela(*dm);
    tela.show();
    tela.activateWindow();
    tela.findChild<QPushButton*>("BtnIncluir")->click();
    auto* limite = tela.findChild<QLineEdit*>("EdLimite");
    auto* investido = tela.findChild<QLineEdit*>("EdPercInvestido");
    limite->setFocus();
    // Return in the limit field moves focus to the invested percentage, Up moves it back, Down
    // forward again.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(limite, &enter);
    EXPECT_EQ(tela.focusWidget(), investido);
    QKeyEvent acima(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(investido, &acima);
    EXPECT_EQ(tela.focusWidget(), limite);
    QKeyEvent abaixo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(limite, &abaixo);
    EXPECT_EQ(tela.focusWidget(), investido);

    // Across the party pages.
    const auto parte = [&tela](TParteFundo p, const char* campo) {
        return tela.CamposPartes[size_t(p)]->controle(campo);
    };
    // Each jump gives the widget that gets the key, the key, and the page and widget expected to
    // be current after it.
    struct Salto {
        const char* nome;
        QWidget* de;
        Qt::Key tecla;
        int pagina;
        QWidget* para;
    };
    const Salto saltos[] = {
        {"sending kind into the custodian", tela.findChild<QComboBox*>("EdTipoEnvio"), Qt::Key_Return, 0,
         parte(TParteFundo::Custodiante, "NOMECUSTODIANTE")},
        {"custodian's assets into the broker", parte(TParteFundo::Custodiante, "TOTPATRIMCUSTODIANTE"),
         Qt::Key_Down, 1, parte(TParteFundo::Corretora, "NOMECORRETORA")},
        {"broker's name back to the custodian's assets", parte(TParteFundo::Corretora, "NOMECORRETORA"),
         Qt::Key_Up, 0, parte(TParteFundo::Custodiante, "TOTPATRIMCUSTODIANTE")},
        {"custodian's name back to the sending kind", parte(TParteFundo::Custodiante, "NOMECUSTODIANTE"),
         Qt::Key_Up, 0, tela.findChild<QComboBox*>("EdTipoEnvio")},
        {"distributor's last field to the confirm button", parte(TParteFundo::Distribuidor, "TEMPOATUACAO"),
         Qt::Key_Return, 5, tela.findChild<QPushButton*>("BtnOk")},
    };
    for (const Salto& c : saltos) {
        // The distributor's page, 5, is made current first, so its last field can take focus.
        if (c.para == tela.findChild<QPushButton*>("BtnOk"))
            tela.rzpage->setCurrentIndex(5);
        c.de->setFocus();
        QKeyEvent tecla(QEvent::KeyPress, c.tecla, Qt::NoModifier);
        QApplication::sendEvent(c.de, &tecla);
        EXPECT_EQ(tela.focusWidget(), c.para) << c.nome;
        EXPECT_EQ(tela.rzpage->currentIndex(), c.pagina) << c.nome;
    }

    auto* entidade = tela.findChild<QLineEdit*>("EdEntidade");
    auto* botao = tela.findChild<QToolButton*>("btnEntidade");
    ASSERT_NE(botao, nullptr);
    EXPECT_EQ(botao->toolTip(), "Consulta Tabela de Entidades");
    EXPECT_TRUE(botao->isEnabled());
    // Counts only the requests titled as the entity picker among everything the messenger was
    // asked to show.
    const auto pedidosPicker = [this] {
        int n = 0;
        for (const TPedidoMensagem& p : mensageiro.mostradas())
            n += p.texto == "Pesquisa de Entidades";
        return n;
    };
    // An answer is queued before each picker expected to open; here it cancels.
    mensageiro.responde(mrCancel);
    // setText does not emit editingFinished, which Qt emits only on Return or focus loss, so it is
    // emitted by hand.
    entidade->setText("1 OR 1=1");
    emit entidade->editingFinished();
    EXPECT_EQ(pedidosPicker(), 1);
    EXPECT_EQ(entidade->text(), "1 OR 1=1"); // cancelling leaves what was typed
    // "1" is a known entity, so the picker count stays at 1.
    entidade->setText("1");
    emit entidade->editingFinished();
    EXPECT_EQ(pedidosPicker(), 1); // a known entity opens nothing
    mensageiro.responde(mrCancel);
    // The button opens the picker even for a known entity; after the cancel the text stays "1".
    botao->click();
    EXPECT_EQ(pedidosPicker(), 2);
    EXPECT_EQ(entidade->text(), "1");
    tela.findChild<QPushButton*>("BtnCancel")->click();
    // After cancelling the inclusion, the entity button is disabled.
    EXPECT_FALSE(botao->isEnabled());
}

} // namespace

namespace {

// Both lookups: the entity picker beside the entity, opened for an unknown typed entity, and Enter moving
// from the entity to the next filter.
TEST_F(TelasPrevidencia, LookupsOfferTheEntityPicker) {
    TFrmLocFundoInvest fundos(*dm);
    TFrmLocFundoInvestMov movimentos(*dm);
    // Both lookups run through the same steps by pointer.
    const std::pair<const char*, QDialog*> telas[] = {{"fund lookup", &fundos},
                                                      {"position lookup", &movimentos}};
    for (const auto& [nome, tela] : telas) {
        // Cleared per screen so each check sees only that screen's messages.
        mensageiro.limpa();
        tela->show();
        auto* entidade = tela->findChild<QLineEdit*>("EdEmpresa");
        auto* botao = tela->findChild<QToolButton*>("btnEntidade");
        ASSERT_NE(botao, nullptr) << nome;
        EXPECT_EQ(botao->toolTip(), "Consulta Tabela de Entidades") << nome;
        // "x'1" opens the picker, "1" opens nothing, and the button opens it again, which gives
        // exactly two requests.
        entidade->setText("x'1");
        emit entidade->editingFinished();
        entidade->setText("1");
        emit entidade->editingFinished();
        botao->click();
        EXPECT_EQ(mensageiro.textos(), QStringList({"Pesquisa de Entidades", "Pesquisa de Entidades"}))
            << nome;
        auto* nomeFundo = tela->findChild<QLineEdit*>("EdNomeFundo");
        // Return in the fund name field moves focus to the entity field.
        nomeFundo->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(nomeFundo, &enter);
        EXPECT_EQ(tela->focusWidget(), entidade) << nome;
        // Hidden before the next screen is shown.
        tela->hide();
    }
}

} // namespace

namespace {

// The report layer as a user would drive it: the manager creates a layout in the designer and uses it;
// the preview keeps the header's first text of each report shown.
class InterfaceLayout : public TInterfaceRelatoriosSemTela {
public:
    // What gerencia was given: the form's and the report's names.
    QString formulario, relatorio;
    QStringList titulos;
    void gerencia(TGerenciadorLayouts& g) override {
        formulario = g.formulario();
        relatorio = g.nomeRelatorio();
        // Creates "MEU LAYOUT", finds it by name among the stored layouts and uses its key; when
        // novo returns false nothing is chosen.
        if (g.novo("MEU LAYOUT"))
            for (const TLayoutArmazenado& l : g.layouts())
                if (l.nome == "MEU LAYOUT")
                    g.usa(l.pk);
    }
    bool desenha(TLayoutRelatorio& layout, const QStringList&) override {
        // Replaces the first header item's text, so later previews show it in place of the
        // built-in title.
        layout.garanteBanda(TTipoBanda::Cabecalho, 7).itens.at(0).texto = "TÍTULO DO USUÁRIO ";
        return true;
    }
    void visualiza(TRelatorio& r) override {
        const TBandaLayout* b = r.Layout.banda(TTipoBanda::Cabecalho);
        const TItemLayout* mes = r.Layout.item("lbMes");
        // Each entry joins the header's first text and lbMes's text, an absent part counting as
        // empty: "TÍTULO DO USUÁRIO " plus "MARÇO" gives "TÍTULO DO USUÁRIO MARÇO".
        titulos << (b && !b->itens.empty() ? b->itens[0].texto : QString()) + (mes ? mes->texto : QString());
    }
};

// The previews are titled as their pages are, never by the report's internal name.
TEST_F(TelasPrevidencia, PrintPreviewsAreTitledAsTheirPages) {
    struct Titulos : TInterfaceRelatoriosSemTela {
        QStringList titulos;
        // Records each previewed report's Titulo().
        void visualiza(TRelatorio& r) override { titulos << r.Titulo(); }
    } interface;
    // Installed for every report shown until reset; the inner block destroys the screens before
    // the reset.
    DefineInterfaceRelatorios(&interface);
    {
        TMovimentoFundos movimento(*dm);
        TFrmImpRIRPP posicoes(*dm, movimento);
        // Index 2 is March, the month whose title is expected first.
        posicoes.CbMes->setCurrentIndex(2);
        posicoes.BtnImprimir->click();
        TFrmCadFundoInv cadastro(*dm);
        cadastro.show();
        cadastro.BtnImprimir->click();
    }
    DefineInterfaceRelatorios(nullptr);
    // The titles come in click order: positions first, then the register.
    EXPECT_EQ(interface.titulos, (QStringList{"Movimentações do Fundo de Investimentos do Mês de MARÇO",
                                              "CADASTRO DE FUNDOS DE INVESTIMENTO"}));
}

TEST_F(TelasPrevidencia, PositionsPrintKeepsTheLayoutChosenInTheManager) {
    InterfaceLayout interface;
    DefineInterfaceRelatorios(&interface);
    {
        TMovimentoFundos movimento(*dm);
        TFrmImpRIRPP tela(*dm, movimento);
        tela.CbMes->setCurrentIndex(2);
        tela.BtnImprimir->click();
        ASSERT_EQ(interface.titulos.size(), 1);
        EXPECT_EQ(interface.titulos[0], "Movimentações do Fundo de Investimentos do Mês de MARÇO");
        // The layout button calls gerencia with form FRMIMPRIRPP and report RELATORIO, which
        // creates and chooses MEU LAYOUT.
        tela.BtnLayout->click();
        EXPECT_EQ(interface.formulario, "FRMIMPRIRPP");
        EXPECT_EQ(interface.relatorio, "RELATORIO");
        // The next print uses the chosen layout, so the title is desenha's text followed by the
        // month.
        tela.BtnImprimir->click();
        ASSERT_EQ(interface.titulos.size(), 2);
        EXPECT_EQ(interface.titulos[1], "TÍTULO DO USUÁRIO MARÇO");
        // Another month under the layout chosen: the title names the month chosen.
        executa("UPDATE TABFUNDOINVESTMOV SET MES = '04' WHERE MES = '03'");
        tela.CbMes->setCurrentIndex(3);
        tela.BtnImprimir->click();
        ASSERT_EQ(interface.titulos.size(), 3);
        EXPECT_EQ(interface.titulos[2], "TÍTULO DO USUÁRIO ABRIL");
    }
    DefineInterfaceRelatorios(nullptr);
}

// A stored default layout, saved while another month was shown, prints under the month chosen.
TEST_F(TelasPrevidencia, PositionsPrintUnderAStoredLayoutNamesTheMonthChosen) {
    // Saved with lbMes reading MARÇO and its own header text, for FRMIMPRIRPP's report RELATORIO.
    TLayoutRelatorio salvo = LayoutMovimentosFundos();
    salvo.item("lbMes")->texto = "MARÇO";
    salvo.garanteBanda(TTipoBanda::Cabecalho).itens.at(0).texto = "Posições do Mês de ";
    TdmRelatorios(dm->Conexao).Salva("FRMIMPRIRPP", "RELATORIO", "PADRÃO", salvo, true);
    // Only April has movements when the print runs.
    executa("UPDATE TABFUNDOINVESTMOV SET MES = '04' WHERE MES = '03'");
    InterfaceLayout interface;
    DefineInterfaceRelatorios(&interface);
    {
        TMovimentoFundos movimento(*dm);
        TFrmImpRIRPP tela(*dm, movimento);
        tela.CbMes->setCurrentIndex(3);
        tela.BtnImprimir->click();
        ASSERT_EQ(interface.titulos.size(), 1);
        // The saved header text is kept but lbMes shows the month chosen, ABRIL, not the MARÇO it
        // was saved with.
        EXPECT_EQ(interface.titulos[0], "Posições do Mês de ABRIL");
    }
    DefineInterfaceRelatorios(nullptr);
}

} // namespace
