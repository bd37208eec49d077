// What the pension screens show and how they take what is typed: the grids' visible titles and colours,
// the picker's confirmation, the amounts and dates typed in the Brazilian form, the windows' sizes and
// titles, and Esc during an edit.
#include "components/ui/TDBGrid.h"
#include "components/ui/TEvNumEdit.h"
#include "pension/TMovimentoFundos.h"
#include "pension/TRegistroTabela.h"
#include "pension/ui/TFrmAjudaPadrao.h"
#include "pension/ui/TFrmCadDParc.h"
#include "pension/ui/TFrmCadDREI.h"
#include "pension/ui/TFrmCadDRPA.h"
#include "pension/ui/TFrmCadFundoInv.h"
#include "pension/ui/TFrmFundoInvestTipoNovo.h"
#include "pension/ui/TFrmImpRIRPP.h"
#include "pension/ui/TFrmLocFundoInvest.h"
#include "pension/ui/TFrmLocFundoInvestMov.h"
#include "pension/ui/TFrmMovDParc.h"
#include "pension/ui/TFrmPesqTipoTodos.h"
#include "pension/ui/TFrmRIRPP.h"
#include "tests/support/FixtureDM.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <functional>

namespace {

// Empty fixture: every TEST_F below reaches dm, executa, conta, valor and mensageiro through
// FixtureDM.
class GradesPrevidencia : public FixtureDM {};

// The titles the user sees, in display order.
QStringList TitulosVisiveis(const TDBGrid* grid) {
    // Walks the header by visual position and maps each to its logical index, so a column dragged
    // elsewhere is listed where the user sees it, and hidden sections are skipped; e.g. if logical
    // column 3 is shown first, its title comes first in the list.
    QStringList t;
    const QHeaderView* h = grid->horizontalHeader();
    for (int visual = 0; visual < h->count(); ++visual) {
        const int logica = h->logicalIndex(visual);
        if (!h->isSectionHidden(logica))
            t << grid->model()->headerData(logica, Qt::Horizontal).toString();
    }
    return t;
}

// findChild returns nullptr when no child has that object name, which is why every caller asserts
// on the result before using it.
TDBGrid* Grade(QWidget& tela, const char* nome = "DBGrid1") {
    return tela.findChild<TDBGrid*>(QLatin1String(nome));
}

// Sends only a KeyPress with no text and no release, delivered synchronously straight to w rather
// than to whatever holds focus.
void Tecla(QWidget* w, int tecla) {
    QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Types a text key by key, as the user does.
void Digita(QWidget* w, const QString& texto) {
    // One KeyPress per character, with key code 0 and the character as the event's text, so an
    // edit that filters what is typed sees each character separately; no release events are sent.
    for (QChar c : texto) {
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &e);
    }
}

TEST_F(GradesPrevidencia, EveryGridShowsThePartsTitlesAndNoDatabaseName) {
    // Data for a table of cases: each one builds its window, shows it, finds the named grid and
    // compares the visible titles in order.
    TMovimentoFundos movimento(*dm);
    struct Caso {
        const char* nome;
        // cria builds the window only when called, so each window is created and destroyed inside
        // its own loop iteration.
        std::function<std::unique_ptr<QWidget>()> cria;
        const char* grade;
        QStringList titulos;
        bool linhas = true; // the demo has rows to show
    };
    // Generic lambda: sets LEmpresa on any of the forms that have it before handing ownership to a
    // unique_ptr<QWidget>, so the company is chosen before show() loads the grid.
    const auto prev = [this](auto* t) {
        t->LEmpresa = 1;
        return std::unique_ptr<QWidget>(t);
    };
    const Caso casos[] = {
        {"fund register",
         [this] { return std::make_unique<TFrmCadFundoInv>(*dm); },
         "DBGrid1",
         {"ID", "Cód.Zeltra", "Entidade", "CNPJ", "Nome do Fundo"}},
        {"fund lookup",
         [this] { return std::make_unique<TFrmLocFundoInvest>(*dm); },
         "DBGrid1",
         {"ID", "Cód.Zeltra", "Ent.", "CNPJ/SELIC/IMÓVEL", "Nome Fundo"}},
        {"position lookup",
         [this] { return std::make_unique<TFrmLocFundoInvestMov>(*dm); },
         "DBGrid1",
         {"Cód.Mov.", "Mês Ref.", "Entidade", "Fundo"}},
        {"fund positions",
         [this] { return std::make_unique<TFrmRIRPP>(*dm); },
         "DBGrid1",
         {"Mês Ref.", "Entidade", "Nome do Fundo", "CNPJ/SELIC/IMÓVEL"}},
        {"revenue statement",
         [&] { return prev(new TFrmCadDRPA(*dm)); },
         "DBGrid1",
         {"Mês", "Cont.Patronal Previsto", "Cont.Patronal Arrecad.", "Cont.Servid.Previsto",
          "Cont.Servid.Arrecad.", "Parcelam.Previsto", "Parcelam.Arrecad.",
          "Aporte Eq.  Déficit Atuarial Previsto", "Aporte Eq.  Déficit Atuarial Arrecad.",
          "Aporte Insuficiência Financeira Previsto", "Aporte Insuficiência Financeira Arrecad.",
          "Comp.Previdenciária Previsto", "Comp.Previdenciária Arrecad."}},
        {"return statement",
         [&] { return prev(new TFrmCadDREI(*dm)); },
         "DBGrid1",
         {"Período", "Rentabilidade Acumulada", "Dt.Avaliação Atuarial", "Meta Rentabilidade",
          "Inflação Acumulada"}},
        {"agreements",
         [&] { return prev(new TFrmCadDParc(*dm)); },
         "DBGrid1",
         {"N.º Parcelamento", "UG", "Data Parcelamento", "Data Venc. 1ª Parc.", "Quant. Parc.",
          "Mês de Envio"}},
        {"movements",
         [&] { return prev(new TFrmMovDParc(*dm)); },
         "DBGrid1",
         {"Período de Refêrencia", "Número Parcelamento", "Saldo Inicial", "Total Previsto", "Total Recebido",
          "Saldo Final"}},
        {"paid instalments",
         [&] { return prev(new TFrmMovDParc(*dm)); },
         "GridParcela",
         {"Parcela Paga"},
         false},
        {"code picker",
         [] {
             // This picker has no data-module constructor; FormVindo is set before the window is
             // shown, since the picker's content depends on the caller (the next test expects 0
             // rows without one).
             auto p = std::make_unique<TFrmPesqTipoTodos>();
             p->FormVindo = "FrmFundoInvestTipoNovo";
             return std::unique_ptr<QWidget>(std::move(p));
         },
         "gridpesquisa",
         {"Código/Número", "Descrição", "Modalidade", "Fonte"}},
        {"re-classification",
         [this] {
             // Runs before the form is constructed, so the form reads fund 2 with an empty new
             // classification and a previous one, giving its grid a row to show.
             executa("UPDATE TABFUNDOINVEST SET RENDAFIXA = NULL, RENDAFIXA_ANT = 4 WHERE CODFI = 2");
             return std::make_unique<TFrmFundoInvestTipoNovo>(*dm);
         },
         "DBGrid1",
         {"Código", "Fundo", "Enquadramento Anterior", "Novo Enquadramento (F2)"}},
    };
    for (const Caso& c : casos) {
        // The unique_ptr destroys the window at the end of each iteration; hiding it first keeps
        // only one case's window on screen at a time.
        const std::unique_ptr<QWidget> tela = c.cria();
        tela->show();
        TDBGrid* grade = Grade(*tela, c.grade);
        ASSERT_NE(grade, nullptr) << c.nome;
        // Skipped for the paid-instalments grid, whose case sets linhas to false.
        if (c.linhas) {
            ASSERT_GT(grade->model()->rowCount(), 0) << c.nome << ": the demo has rows to show";
        }
        // QStringList equality compares order as well as content, so a swapped or extra visible
        // column fails here.
        EXPECT_EQ(TitulosVisiveis(grade), c.titulos) << c.nome;
        tela->hide();
    }
}

// The picker's title panel names the table it shows: "  Tipos" until a caller's table is chosen.
TEST_F(GradesPrevidencia, PickerTitlePanelNamesItsTable) {
    // The panel texts carry leading blanks; the window title is compared with the trimmed text,
    // e.g. "  Tipos" against "Tipos".
    const struct {
        const char* nome;
        const char* chamador;
        const char* painel;
        int linhas;
    } casos[] = {
        {"no caller", "", "  Tipos", 0},
        {"a caller of another system", "FrmOutraTela", "  Tipos", 0},
        {"the re-classification", "FrmFundoInvestTipoNovo", "  Enquadramento de Fundos de Investimento", 25},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh picker per case, so FormVindo is in place before its first show().
        TFrmPesqTipoTodos picker;
        picker.FormVindo = c.chamador;
        picker.show();
        auto* painel = picker.findChild<QLabel*>("PnTitulo");
        ASSERT_NE(painel, nullptr);
        EXPECT_TRUE(painel->isVisible());
        EXPECT_EQ(painel->text(), c.painel);
        EXPECT_TRUE(painel->font().bold());
        EXPECT_LT(painel->y(), picker.EditFiltro->y()) << "the panel heads the window";
        EXPECT_EQ(picker.windowTitle(), QString(c.painel).trimmed());
        // Rows are listed only for the re-classification caller; the other two callers get an
        // empty grid.
        EXPECT_EQ(picker.gridpesquisa->model()->rowCount(), c.linhas);
    }
}

// The picker's text of a fund-classification code.
QString TextoDoTipo(const QString& codigo) {
    // Linear search over TiposFundoInvest(); an unknown code yields an empty QString, so a
    // comparison against it fails only when the cell shows text.
    for (const TTipoFundo& t : TiposFundoInvest())
        if (t.codigo == codigo)
            return t.descr;
    return QString();
}

// The text a cell of a grid shows, as its delegate draws it.
QString Mostrado(const TDBGrid* grade, const QModelIndex& i) {
    // Asks the grid's delegate for the cell's display text, formatted with the default QLocale, so
    // a code stored in the model is compared in the form that is painted; without a styled
    // delegate it falls back to the raw value.
    const auto* d = qobject_cast<QStyledItemDelegate*>(grade->itemDelegateForIndex(i));
    return d ? d->displayText(i.data(), QLocale()) : i.data().toString();
}

// The re-classification grid shows every title whole, and a long fund name, the old classification and
// the new one (typed as its code) whole in their cells, all beside each other in the window.
TEST_F(GradesPrevidencia, ReclassificationGridShowsTitlesAndNamesWhole) {
    const QString nome = "FUNDO DE INVESTIMENTO CAIXA BRASIL IRF-M 1 TÍTULOS PÚBLICOS RENDA FIXA LONGO PRAZO";
    // The bound :NOME parameter stores the long name as is, and only fund 2 gets an empty new
    // classification, so the grid holds exactly the one row asserted below.
    executa(
        "UPDATE TABFUNDOINVEST SET RENDAFIXA = NULL, RENDAFIXA_ANT = 11, NOMEFUNDO = :NOME WHERE CODFI = 2",
        {{"NOME", nome}});
    TFrmFundoInvestTipoNovo tela(*dm);
    tela.show();
    // Lets the pending show and layout events run before any width or height is measured.
    QApplication::processEvents();
    TDBGrid* grade = tela.DBGrid1;
    ASSERT_EQ(grade->model()->rowCount(), 1);
    // The longest text of the table.
    const QModelIndex novo = grade->model()->index(0, grade->colunaDoCampo("RENDAFIXA"));
    // The code is written in edit role; the assertion after it expects the delegate to draw that
    // code's description rather than the code itself.
    ASSERT_TRUE(grade->model()->setData(novo, "114", Qt::EditRole));
    EXPECT_EQ(Mostrado(grade, novo), TextoDoTipo("114"));
    const QHeaderView* h = grade->horizontalHeader();
    // Titles are measured in a bold copy of the header font, so every visible section must be at
    // least as wide as its title drawn in bold.
    QFont negrito = h->font();
    negrito.setBold(true);
    int soma = 0;
    for (int visual = 0; visual < h->count(); ++visual) {
        const int logica = h->logicalIndex(visual);
        if (h->isSectionHidden(logica))
            continue;
        const QString titulo = grade->model()->headerData(logica, Qt::Horizontal).toString();
        EXPECT_GE(h->sectionSize(logica), QFontMetrics(negrito).horizontalAdvance(titulo))
            << titulo.toStdString();
        // Visible widths are summed so that their total can be checked against the viewport: if
        // all columns fit, none needs horizontal scrolling.
        soma += h->sectionSize(logica);
    }
    EXPECT_LE(soma, grade->viewport()->width()) << "no column is pushed out of sight";
    const int altura = grade->rowHeight(0);
    for (const char* campo : {"NOMEFUNDO", "RENDAFIXA_ANT", "RENDAFIXA"}) {
        const QModelIndex i = grade->model()->index(0, grade->colunaDoCampo(campo));
        const QString texto = Mostrado(grade, i);
        ASSERT_FALSE(texto.isEmpty()) << campo;
        // Wraps the text into a box 8 pixels narrower than the column and practically unbounded in
        // height; the resulting height must fit one row, e.g. three wrapped lines of 15 px need a
        // row of at least 45 px.
        const QRect ocupa = grade->fontMetrics().boundingRect(
            QRect(0, 0, grade->columnWidth(i.column()) - 8, 10000), Qt::TextWordWrap, texto);
        EXPECT_LE(ocupa.height(), altura) << campo << ": the whole text shows in its cell";
    }
    // Read from the model, not the delegate, so the stored long name is checked to arrive
    // untruncated.
    EXPECT_EQ(grade->model()->index(0, grade->colunaDoCampo("NOMEFUNDO")).data().toString(), nome);
}

// The picker's description takes the room the window gives it, never less than its starting width, and
// a hover shows its whole text: every code reads apart from the others.
TEST_F(GradesPrevidencia, PickerDescriptionTakesTheRoomAndShowsWholeOnHover) {
    TFrmPesqTipoTodos picker;
    picker.FormVindo = "FrmFundoInvestTipoNovo";
    picker.show();
    QApplication::processEvents();
    TDBGrid* grade = picker.gridpesquisa;
    const int descricao = grade->colunaDoCampo("DESCR");
    ASSERT_GE(descricao, 0);
    const QHeaderView* h = grade->horizontalHeader();
    // Viewport width minus the widths of every other visible column; logical order is enough here
    // because only the sum matters. Example: a 600 px viewport with 250 px of other columns leaves
    // 350.
    const auto sobra = [&] {
        int outras = 0;
        for (int logica = 0; logica < h->count(); ++logica)
            if (logica != descricao && !h->isSectionHidden(logica))
                outras += h->sectionSize(logica);
        return grade->viewport()->width() - outras;
    };
    const QList<TTipoFundo>& tipos = TiposFundoInvest();
    // Twice the style's focus-frame horizontal margin plus one, once for each side of the cell's
    // text, added to the text's advance when testing that a description fits.
    const int margem = 2 * (grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1);
    const struct {
        const char* nome;
        int largura;
    } casos[] = {{"narrowed", 400}, {"as opened", 640}, {"widened", 1300}, {"narrowed again", 640}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        picker.resize(c.largura, picker.height());
        QApplication::processEvents();
        // The description column is either the room left over or 277, whichever is larger: with
        // 150 px left it stays at 277, with 900 px left it becomes 900.
        EXPECT_EQ(grade->columnWidth(descricao), std::max(277, sobra())) << "the room the others leave";
        EXPECT_GE(grade->columnWidth(descricao), 277);
        // Uses the actual window width, since resize() can be limited by the window's own size
        // limits.
        if (picker.width() >= 1300) {
            EXPECT_GT(grade->columnWidth(descricao), 277);
            for (const char* codigo : {"105", "107"})
                EXPECT_GE(grade->columnWidth(descricao),
                          grade->fontMetrics().horizontalAdvance(TextoDoTipo(codigo)) + margem)
                    << codigo << ": the whole text in the column";
        }
    }
    // Each row's hover shows its whole text, the longest too.
    ASSERT_EQ(grade->model()->rowCount(), tipos.size());
    QSet<QString> vistos;
    for (int linha = 0; linha < grade->model()->rowCount(); ++linha) {
        const QModelIndex i = grade->model()->index(linha, descricao);
        // Scrolls first so visualRect gives a point inside the viewport; the ToolTip help event
        // then reaches the viewport as a hover at the cell's centre would.
        grade->scrollTo(i);
        const QPoint ponto = grade->visualRect(i).center();
        QHelpEvent e(QEvent::ToolTip, ponto, grade->viewport()->mapToGlobal(ponto));
        QApplication::sendEvent(grade->viewport(), &e);
        // The expected text is looked up by the row's CODIGO, not by row number, so the check
        // holds whatever order the rows are in.
        const QString codigo = grade->model()->index(linha, grade->colunaDoCampo("CODIGO")).data().toString();
        EXPECT_EQ(QToolTip::text(), TextoDoTipo(codigo)) << codigo.toStdString();
        // Collecting every tooltip in a set: its size equals the number of types only if no two
        // rows showed the same text.
        vistos.insert(QToolTip::text());
    }
    EXPECT_EQ(vistos.size(), tipos.size()) << "no two codes read alike";
    // Hides the tooltip so it does not remain on screen for later tests.
    QToolTip::hideText();
}

// The month of a fund's position is chosen with the mouse as with the keyboard, in every edit: the list a
// click opens takes the click on a month also once the screen went back to browsing and into an edit again.
TEST_F(GradesPrevidencia, PositionsMonthIsChosenByAClick) {
    TFrmRIRPP tela(*dm);
    tela.show();
    // The window is activated so the combo's popup opens and takes input as it would for the user.
    tela.activateWindow();
    QApplication::processEvents();
    auto* mes = tela.findChild<QComboBox*>("EdMes");
    ASSERT_NE(mes, nullptr);
    // Builds real-looking mouse events: a press reports LeftButton as both the button and the held
    // buttons, a release reports LeftButton with nothing held, and a move reports no button.
    const auto mouse = [](QWidget* w, QEvent::Type tipo, QPoint onde) {
        const Qt::MouseButtons botoes = tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent e(tipo, QPointF(onde), QPointF(w->mapToGlobal(onde)),
                      tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, botoes, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    const struct {
        const char* nome;
        const char* mes;
        const char* valor;
    } casos[] = {{"first edit, March", "MARÇO", "03"},
                 {"second edit, June with its blank", "JUNHO ", "06"},
                 {"third edit, December", "DEZEMBRO", "12"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts a new edit and ends with Cancel, so the second and third clicks happen
        // after the screen went back to browsing.
        tela.BtnIncluir->click();
        ASSERT_TRUE(mes->isEnabled());
        // A press and release at the combo's centre must open its popup list, asserted right after
        // the events are processed.
        mouse(mes, QEvent::MouseButtonPress, mes->rect().center());
        mouse(mes, QEvent::MouseButtonRelease, mes->rect().center());
        QApplication::processEvents();
        QAbstractItemView* lista = mes->view();
        ASSERT_TRUE(lista->isVisible()) << "the click opens the list";
        EXPECT_TRUE(lista->isEnabled());
        const QModelIndex item = lista->model()->index(mes->findText(QString::fromUtf8(c.mes)), 0);
        lista->scrollTo(item);
        const QPoint sobre = lista->visualRect(item).center();
        // Move, press and release over the item's centre, in that order, as a real click delivers
        // them to the popup's viewport; afterwards the list must close and the combo hold the
        // month's data value.
        for (QEvent::Type t : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            mouse(lista->viewport(), t, sobre);
        QApplication::processEvents();
        EXPECT_FALSE(lista->isVisible());
        EXPECT_EQ(mes->currentData().toString(), c.valor);
        tela.BtnCancel->click();
    }
    // By the keyboard: the month's first letter (the arrows move between the fields).
    tela.BtnIncluir->click();
    mes->setFocus();
    // A single letter with text "N" sent to the focused combo; the expected data is "11".
    QKeyEvent letra(QEvent::KeyPress, Qt::Key_N, Qt::NoModifier, QStringLiteral("N"));
    QApplication::sendEvent(mes, &letra);
    EXPECT_EQ(mes->currentData().toString(), "11");
    tela.BtnCancel->click();
}

// The paid instalments' panel: its own title, "Nº Parcela" beside the number, whose button opens a
// calculator whose result is the number added.
TEST_F(GradesPrevidencia, PaidInstalmentsPanelAndTheNumbersButton) {
    TFrmMovDParc tela(*dm);
    // The company is set before show() so the screen loads its rows.
    tela.LEmpresa = 1;
    tela.show();
    QApplication::processEvents();
    auto* titulo = tela.findChild<QLabel*>("PnTituloParcelas");
    auto* rotulo = tela.findChild<QLabel*>("LblParcela");
    ASSERT_NE(titulo, nullptr);
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(titulo->text(), "   Parcelas Pagas");
    EXPECT_EQ(rotulo->text(), "Nº Parcela");
    EXPECT_EQ(tela.PnTitulo->text(), "    Movimento de Parcelamentos com o RPPS") << "the screen's own panel";
    // mapTo(&tela, QPoint()) gives each widget's top-left in window coordinates, so widgets under
    // different parents can be compared: the title is above the label, and the label left of the
    // number edit.
    EXPECT_LT(titulo->mapTo(&tela, QPoint()).y(), rotulo->mapTo(&tela, QPoint()).y());
    EXPECT_LT(rotulo->mapTo(&tela, QPoint()).x(), tela.EdParcelas->mapTo(&tela, QPoint()).x());
    // At the right of the fields.
    auto* periodo = tela.findChild<QWidget*>("EdMesRef");
    // The panel's left edge must lie past the middle of the period field.
    EXPECT_GT(titulo->mapTo(&tela, QPoint()).x(), periodo->mapTo(&tela, QPoint()).x() + periodo->width() / 2);

    ASSERT_TRUE(tela.EdParcelas->ShowButton());
    // The edit's button is looked up as a QAction named "botao" among the edit's children.
    auto* botao = tela.EdParcelas->findChild<QAction*>("botao");
    ASSERT_NE(botao, nullptr);
    EXPECT_FALSE(botao->icon().isNull()) << "the button shows without an icon theme";
    // The calculator made in one edit works in the next one, after the screen went back to browsing.
    tela.BtnIncluir->click();
    // The first edit only creates the calculator and hides it; Cancel and a new Incluir follow, so
    // the calculator is then used in a second edit after browse mode.
    botao->trigger();
    ASSERT_NE(tela.EdParcelas->calculadora(), nullptr);
    tela.EdParcelas->calculadora()->hide();
    tela.findChild<QPushButton*>("BtnCancel")->click();
    tela.BtnIncluir->click();
    tela.EdParcelas->setFocus();
    botao->trigger();
    QFrame* calculadora = tela.EdParcelas->calculadora();
    EXPECT_TRUE(calculadora->isVisible());
    // Every key of the calculator must be enabled after the return from browse mode.
    for (QWidget* tecla : calculadora->findChildren<QPushButton*>())
        EXPECT_TRUE(tecla->isEnabled()) << tecla->objectName().toStdString();
    // Keys "1", "2", "*", "3" compute 12 × 3 = 36; OK closes the calculator and writes 36 into the
    // edit.
    for (const char* tecla : {"1", "2", "*", "3", "OK"})
        calculadora->findChild<QPushButton*>(QStringLiteral("tecla") + tecla)->click();
    EXPECT_FALSE(calculadora->isVisible());
    EXPECT_EQ(tela.EdParcelas->text(), "36");
    // Adding appends one record to CdsParcelas whose NPARC is the number shown in the edit.
    tela.BtnAdicionaParcela->click();
    ASSERT_EQ(tela.CdsParcelas.recordCount(), 1);
    EXPECT_EQ(tela.CdsParcelas.fieldByName("NPARC").toInt(), 36);
    tela.findChild<QPushButton*>("BtnCancel")->click();
}

// The register's rows on two colours by record number, black text, the selected row on its own colour;
// the picker's even rows keep the window's colour.
TEST_F(GradesPrevidencia, RowsArePaintedAsThePartsDrawThem) {
    // Both windows are shown at once, each grid reading its own rows.
    TFrmCadFundoInv cadastro(*dm);
    cadastro.show();
    TFrmPesqTipoTodos picker;
    picker.FormVindo = "FrmFundoInvestTipoNovo";
    picker.show();
    struct Caso {
        const char* nome;
        TDBGrid* grade;
        QColor impar, par, selecionada;
    };
    // Row 0 is the first record and takes the odd colour; the picker's even colour is an invalid
    // QColor, i.e. no background data, so the window's own colour shows through.
    const Caso casos[] = {
        {"fund register", Grade(cadastro), QColor(0xEF, 0xEF, 0xE6), QColor(0xF7, 0xF7, 0xEF),
         QColor(0xF7, 0xDE, 0x9C)},
        {"code picker", Grade(picker, "gridpesquisa"), QColor(0xD7, 0xE8, 0xE3), QColor(),
         QColor(0xFF, 0xCC, 0x66)},
    };
    for (const Caso& c : casos) {
        // At least three rows are needed to see odd, even and odd again.
        ASSERT_GE(c.grade->model()->rowCount(), 3) << c.nome;
        const QAbstractItemModel* m = c.grade->model();
        const auto fundo = [m](int linha) {
            return m->index(linha, 0).data(Qt::BackgroundRole).value<QColor>();
        };
        EXPECT_EQ(fundo(0), c.impar) << c.nome << ": the first record";
        EXPECT_EQ(fundo(1), c.par) << c.nome;
        EXPECT_EQ(fundo(2), c.impar) << c.nome;
        EXPECT_EQ(m->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black)) << c.nome;
        // The selection colour is read from the grid's Active Highlight palette entry, not from
        // the model.
        EXPECT_EQ(c.grade->palette().color(QPalette::Active, QPalette::Highlight), c.selecionada) << c.nome;
    }
}

// For a client of MS a choice without a code keeps the picker open with the warning; Confirmar, Enter
// and a double click take the same way.
TEST_F(GradesPrevidencia, PickerRefusesAChoiceWithoutCodeForMS) {
    // The warning for MS with an empty code; only its start and end are fixed here, and the whole
    // text is then the message expected in each refused case.
    const QString aviso = RecusaEscolhaTipo("MS", "");
    ASSERT_TRUE(aviso.startsWith("ATENÇÃO\r\n\r\nNão é permitido selecionar Artigo/Inciso"));
    ASSERT_TRUE(aviso.endsWith("e aguardar a atualização para próximo exercício."));
    enum Gatilho { Confirmar, Enter, DuploClique };
    struct Caso {
        const char* nome;
        const char* estado;
        const char* filtro; // "renda" empties the list
        Gatilho gatilho;
        bool aberto;
        const char* codigo;
    };
    const Caso casos[] = {
        {"MS with no row, Confirmar", "MS", "renda", Confirmar, true, ""},
        {"MS with no row, Enter", "MS", "renda", Enter, true, ""},
        {"another state with no row", "PE", "renda", Confirmar, false, ""},
        {"MS with a row chosen, Enter", "MS", "", Enter, false, "102"},
        {"MS with a row chosen, double click", "MS", "", DuploClique, false, "102"},
    };
    // A new picker and a cleared mensageiro per case, so messages and results do not carry over
    // between cases.
    for (const Caso& c : casos) {
        mensageiro.limpa();
        TFrmPesqTipoTodos picker;
        picker.FormVindo = "FrmFundoInvestTipoNovo";
        picker.EstadoCliente = c.estado;
        picker.show();
        picker.EditFiltro->setText(c.filtro);
        // With an empty filter the second row is made current; its code is the "102" expected
        // below. The "renda" filter leaves no row current.
        if (*c.filtro == 0)
            picker.gridpesquisa->setCurrentIndex(picker.gridpesquisa->model()->index(1, 0));
        switch (c.gatilho) {
        case Confirmar:
            picker.findChild<QPushButton*>("BtnOk")->click();
            break;
        case Enter:
            Tecla(picker.gridpesquisa, Qt::Key_Return);
            break;
        case DuploClique:
            // Emits the grid's doubleClicked signal directly instead of synthesizing mouse events,
            // reaching the same handler a double click would.
            emit picker.gridpesquisa->doubleClicked(picker.gridpesquisa->currentIndex());
            break;
        }
        // A refusal leaves the picker visible, records exactly the warning, keeps result() at 0
        // and returns no code; every other case closes accepted, the PE case with an empty code.
        EXPECT_EQ(picker.isVisible(), c.aberto) << c.nome;
        EXPECT_EQ(mensageiro.textos(), c.aberto ? QStringList{aviso} : QStringList()) << c.nome;
        EXPECT_EQ(picker.result(), c.aberto ? 0 : int(QDialog::Accepted)) << c.nome;
        EXPECT_EQ(picker.Codigo(), c.codigo) << c.nome;
    }
}

TEST_F(GradesPrevidencia, PickerArrowsMoveBetweenFilterAndGrid) {
    // Down in the filter moves focus into the grid; Up on the second row stays in the grid and
    // selects the first row (code "101"); Up on the first row returns focus to the filter.
    TFrmPesqTipoTodos picker;
    picker.FormVindo = "FrmFundoInvestTipoNovo";
    picker.show();
    picker.activateWindow();
    picker.EditFiltro->setFocus();
    Tecla(picker.EditFiltro, Qt::Key_Down);
    EXPECT_EQ(picker.focusWidget(), picker.gridpesquisa);
    picker.gridpesquisa->setCurrentIndex(picker.gridpesquisa->model()->index(1, 0));
    Tecla(picker.gridpesquisa, Qt::Key_Up);
    EXPECT_EQ(picker.focusWidget(), picker.gridpesquisa) << "the second row moves up inside the grid";
    EXPECT_EQ(picker.Codigo(), "101");
    Tecla(picker.gridpesquisa, Qt::Key_Up);
    EXPECT_EQ(picker.focusWidget(), picker.EditFiltro);
}

TEST_F(GradesPrevidencia, PaidInstalmentsHelpOpensItsPage) {
    TFrmMovDParc tela(*dm);
    tela.LEmpresa = 1;
    tela.show();
    // The help button must work outside an edit; its click records one shown message whose text is
    // the help page key and whose title is "Ajuda".
    auto* ajuda = tela.findChild<QToolButton*>("BtnAjuda_NPARC");
    ASSERT_NE(ajuda, nullptr);
    EXPECT_TRUE(ajuda->isEnabled()) << "usable in browse mode";
    ajuda->click();
    ASSERT_EQ(mensageiro.mostradas().size(), 1u);
    EXPECT_EQ(mensageiro.mostradas()[0].texto, "MOVDPARC_NUMEROPARCELAS");
    EXPECT_TRUE(mensageiro.mostradas()[0].titulo == "Ajuda");
}

// The paid-instalment number takes digits only, as they are typed; an empty one is refused.
TEST_F(GradesPrevidencia, PaidInstalmentNumberTakesDigitsOnly) {
    TFrmMovDParc tela(*dm);
    tela.LEmpresa = 1;
    tela.show();
    // Incluir starts an edit so the number edit accepts input.
    tela.findChild<QPushButton*>("BtnIncluir")->click();
    TEvNumEdit* numero = tela.EdParcelas;
    numero->setFocus();
    // Of "3a5,b" only the digits survive, the comma included among the dropped characters, leaving
    // "35".
    Digita(numero, "3a5,b");
    EXPECT_EQ(numero->text(), "35");
    // Adding clears the edit, so the second click finds it empty and is answered with the
    // invalid-number message.
    tela.BtnAdicionaParcela->click();
    EXPECT_EQ(mensageiro.textos(), QStringList());
    ASSERT_EQ(tela.CdsParcelas.recordCount(), 1);
    EXPECT_EQ(tela.CdsParcelas.fieldByName("NPARC").toInt(), 35);
    EXPECT_EQ(numero->text(), "");
    tela.BtnAdicionaParcela->click();
    EXPECT_EQ(mensageiro.textos(), QStringList{"Número da Parcela informada é inválido!!!"});
    tela.findChild<QPushButton*>("BtnCancel")->click();
}

// Quota counts show the decimals their screens give them; confirming without touching one keeps every
// decimal it was stored with.
TEST_F(GradesPrevidencia, QuotaCountsShowTheirDecimalsAndKeepTheRest) {
    // Every row gets seven decimals, more than either screen shows: five decimals round to
    // 1234,12346 and six to 1234,123457.
    executa("UPDATE TABFUNDOINVEST SET QTDINICIALCOTAS = 1234.1234567");
    executa("UPDATE TABFUNDOINVESTMOV SET QTDCOTAS = 1234.1234567");
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<QWidget>()> cria;
        const char* tabela;
        const char* coluna;
        const char* mostrado;
    };
    const Caso casos[] = {
        {"initial quotas of the register, five decimals",
         [this] { return std::make_unique<TFrmCadFundoInv>(*dm); }, "TABFUNDOINVEST", "QTDINICIALCOTAS",
         "1234,12346"},
        {"quotas of a month's position, six decimals", [this] { return std::make_unique<TFrmRIRPP>(*dm); },
         "TABFUNDOINVESTMOV", "QTDCOTAS", "1234,123457"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mensageiro.limpa();
        const std::unique_ptr<QWidget> tela = c.cria();
        tela->show();
        auto* cotas = tela->findChild<QLineEdit*>("EdQtdCotas");
        ASSERT_NE(cotas, nullptr);
        EXPECT_EQ(cotas->text(), c.mostrado);
        // Alterar then Ok without touching the field; the count afterwards must be 0, meaning no
        // row was written back with the rounded displayed value.
        tela->findChild<QPushButton*>("BtnAlterar")->click();
        tela->findChild<QPushButton*>("BtnOk")->click();
        EXPECT_EQ(mensageiro.textos(), QStringList{"Registro Salvo com Sucesso!!!"});
        EXPECT_EQ(conta(QString("SELECT COUNT(*) FROM %1 WHERE %2 <> 1234.1234567").arg(c.tabela, c.coluna)),
                  0);
        tela->hide();
    }
}

TEST(ValorDigitado, ReadsTheBrazilianFormAndAnUnambiguousPoint) {
    const struct {
        const char* texto;
        const char* valor; // empty: refused
    } casos[] = {
        {"10000,00", "10000.00"},
        {"10.000,00", "10000.00"},
        {"10000.00", "10000.00"},
        {"1.234.567,8", "1234567.80"},
        {"1.000", "1000.00"},
        {"0.004", "0.00"},
        {"12.34", "12.34"},
        {"-0,5", "-0.50"},
        {" 7 ", "7.00"},
        {"10,000.00", ""},
        {"1.00.0", ""},
        {"abc", ""},
        {"12a", ""},
        {",", ""},
        {"", ""},
    };
    for (const auto& c : casos) {
        // ValorDigitado returns something testable as a bool whose texto() has two decimals and a
        // point; a refusal compares as an empty string.
        const auto v = ValorDigitado(c.texto);
        // From the table: "10.000,00", "10000,00" and "10000.00" all give 10000.00; "-0,5" gives
        // -0.50; blanks around " 7 " are ignored; "10,000.00", "1.00.0", letters, a lone comma and
        // an empty text are refused.
        EXPECT_EQ(v ? v->texto() : QString(), c.valor) << c.texto;
    }
}

// An amount typed as the screen shows it is saved exactly; letters are dropped as they are typed, and a
// value that cannot be read names its field instead of reaching the database.
TEST_F(GradesPrevidencia, RevenueAmountsAreTypedTheBrazilianWay) {
    TFrmCadDRPA tela(*dm);
    tela.LEmpresa = 1;
    tela.show();
    tela.findChild<QPushButton*>("BtnIncluir")->click();
    auto* mes = tela.findChild<QComboBox*>("EdMesRef");
    // The month is chosen by its data value "11", not by its displayed text.
    mes->setCurrentIndex(mes->findData("11"));
    // Every other amount is filled with valid text, so the save can fail only on the field under
    // test.
    for (const char* c : {"EdCPA_PREVISTO", "EdCSE_PREVISTO", "EdCSE_RECEBIDO", "EdPAR_PREVISTO",
                          "EdPAR_RECEBIDO", "EdAEQ_PREVISTO", "EdAEQ_RECEBIDO", "EdACO_PREVISTO",
                          "EdACO_RECEBIDO", "EdCPR_PREVISTO", "EdCPR_RECEBIDO"})
        tela.findChild<QLineEdit*>(c)->setText("10.000,00");
    auto* recebido = tela.findChild<QLineEdit*>("EdCPA_RECEBIDO");
    recebido->setFocus();
    // Typed key by key, so the edit's filter drops the letters of "1a0b", leaving "10".
    Digita(recebido, "1a0b");
    EXPECT_EQ(recebido->text(), "10") << "letters are dropped as typed";
    // setText bypasses that filter, so "abc" reaches the save; the message names the field's label
    // and no row for month 11 may exist afterwards.
    recebido->setText("abc");
    tela.findChild<QPushButton*>("BtnOk")->click();
    EXPECT_EQ(
        mensageiro.textos(),
        QStringList({"O valor \"abc\" do campo \"Contribuição Patronal Arrecadada\" é inválido. Informe o "
                     "valor como 10.000,00."}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ADP_DRPA WHERE EMPRESA = 1 AND MESREF = '11'"), 0);

    mensageiro.limpa();
    // Both the Brazilian form and a plain point are accepted on the same save; cast to text, the
    // stored values read 10000.00 and 10000.50.
    recebido->setText("10000,00");
    tela.findChild<QLineEdit*>("EdCSE_RECEBIDO")->setText("10000.5");
    tela.findChild<QPushButton*>("BtnOk")->click();
    EXPECT_EQ(mensageiro.textos(), QStringList({"Registro Saldo com Sucesso!!!"}));
    EXPECT_EQ(
        valor("SELECT CAST(CPA_RECEBIDO AS VARCHAR(20)) FROM ADP_DRPA WHERE EMPRESA = 1 AND MESREF = '11'")
            .toString(),
        "10000.00");
    EXPECT_EQ(
        valor("SELECT CAST(CSE_RECEBIDO AS VARCHAR(20)) FROM ADP_DRPA WHERE EMPRESA = 1 AND MESREF = '11'")
            .toString(),
        "10000.50");
    // The saved month shows its amounts as the grid does.
    TDBGrid* grade = Grade(tela);
    // Selects the row whose first column shows "11"; the edits then show the saved amounts grouped
    // in the Brazilian form, e.g. 10000.5 as "10.000,50".
    for (int linha = 0; linha < grade->model()->rowCount(); ++linha)
        if (grade->model()->index(linha, 0).data().toString() == "11")
            grade->setCurrentIndex(grade->model()->index(linha, 0));
    EXPECT_EQ(recebido->text(), "10.000,00");
    EXPECT_EQ(tela.findChild<QLineEdit*>("EdCSE_RECEBIDO")->text(), "10.000,50");
}

TEST_F(GradesPrevidencia, ADateThatDoesNotExistIsCalledInvalid) {
    TFrmCadDREI tela(*dm);
    tela.LEmpresa = 1;
    tela.show();
    tela.findChild<QPushButton*>("BtnIncluir")->click();
    auto* periodo = tela.findChild<QComboBox*>("EdMesRef");
    // The period is chosen by its data value "03"; the three rates get a valid "1,5" so only the
    // date can be refused.
    periodo->setCurrentIndex(periodo->findData("03"));
    for (const char* c : {"EDRent_Acum", "EdMeta", "EdInfla"})
        tela.findChild<QLineEdit*>(c)->setText("1,5");
    auto* data = tela.findChild<QLineEdit*>("EdDataAvalia");
    // Digits without separators; the message shows them as 31/02/2022, a day February does not
    // have, and focus must come back to the date field.
    data->setText("31022022");
    tela.findChild<QPushButton*>("BtnOk")->click();
    EXPECT_EQ(mensageiro.textos(),
              QStringList({"A data \"31/02/2022\" do campo \"Data de Avaliação Atuarial\" é inválida."}));
    EXPECT_EQ(tela.focusWidget(), data);
    tela.findChild<QPushButton*>("BtnCancel")->click();
}

// Every pension window fits a 1366×768 screen (a title bar and a task bar included) with its buttons in
// view, under the screen's own title.
TEST_F(GradesPrevidencia, WindowsFitTheScreenUnderTheirTitles) {
    // Lives for the whole loop, so it outlives the print window each iteration creates with it.
    TMovimentoFundos movimento(*dm);
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<QWidget>()> cria;
        const char* titulo;
        const char* botao; // must be inside the window
    };
    // Same role as in the first test: sets LEmpresa before the window is shown and handed over as
    // a QWidget.
    const auto prev = [](auto* t) {
        t->LEmpresa = 1;
        return std::unique_ptr<QWidget>(t);
    };
    const Caso casos[] = {
        {"fund register", [this] { return std::make_unique<TFrmCadFundoInv>(*dm); },
         "CADASTRO DE FUNDOS DE INVESTIMENTO", "BtnSair"},
        {"fund positions", [this] { return std::make_unique<TFrmRIRPP>(*dm); },
         "MOVIMENTAÇÕES DO FUNDO DE INVESTIMENTO", "BtnSair"},
        {"revenue statement", [&] { return prev(new TFrmCadDRPA(*dm)); },
         "DRPA – Demonstrativo de Receitas Previstas e Arrecadas – RPPS (municipais)", "BtnSair"},
        {"return statement", [&] { return prev(new TFrmCadDREI(*dm)); },
         "DREI – Demonstrativo da Rentabilidade e Evolução da Carteira de Investimentos – RPPS (municipais)",
         "BtnSair"},
        {"agreements", [&] { return prev(new TFrmCadDParc(*dm)); }, "Cadastro de Parcelamentos com o RPPS",
         "BtnSair"},
        {"movements", [&] { return prev(new TFrmMovDParc(*dm)); }, "Movimento de Parcelamentos com o RPPS",
         "BtnSair"},
        {"fund lookup", [this] { return std::make_unique<TFrmLocFundoInvest>(*dm); },
         "PESQUISA DE FUNDOS DE INVESTIMENTOS", "BtnOk"},
        {"position lookup", [this] { return std::make_unique<TFrmLocFundoInvestMov>(*dm); },
         "PESQUISA MOVIMENTO DOS FUNDOS DE INVESTIMENTO", "BtnOk"},
        {"re-classification", [this] { return std::make_unique<TFrmFundoInvestTipoNovo>(*dm); },
         "Informe o novo Enquadramento dos Cadastros de Fundo de Investimento conforme Resolução 4.604/2017",
         "BtnOk"},
        {"positions print", [&] { return std::make_unique<TFrmImpRIRPP>(*dm, movimento); },
         "IMPRESSÃO DE MOVIMENTAÇÕES DO FUNDO DE INVESTIMENTO", "BtnSair"},
        {"code picker",
         [] {
             auto p = std::make_unique<TFrmPesqTipoTodos>();
             p->FormVindo = "FrmFundoInvestTipoNovo";
             return std::unique_ptr<QWidget>(std::move(p));
         },
         "Enquadramento de Fundos de Investimento", "BtnOk"},
    };
    for (const Caso& c : casos) {
        const std::unique_ptr<QWidget> tela = c.cria();
        tela->show();
        QApplication::processEvents();
        EXPECT_LE(tela->width(), 1366) << c.nome;
        // 60 of the 768 pixels are kept for the title bar and task bar named above.
        EXPECT_LE(tela->height(), 768 - 60) << c.nome;
        EXPECT_EQ(tela->windowTitle().toStdString(), c.titulo) << c.nome;
        // The title bar shows the title whole beside the window's icon and close button.
        EXPECT_GE(tela->width(),
                  QFontMetrics(QApplication::font()).horizontalAdvance(tela->windowTitle()) + 100)
            << c.nome;
        const auto* botao = tela->findChild<QPushButton*>(c.botao);
        ASSERT_NE(botao, nullptr) << c.nome;
        // The button's rectangle in window coordinates must lie wholly inside the window, not just
        // its corner.
        const QRect onde(botao->mapTo(tela.get(), QPoint(0, 0)), botao->size());
        EXPECT_TRUE(tela->rect().contains(onde)) << c.nome;
        tela->hide();
    }
}

// Esc during an edit asks first: No keeps the edit, Yes cancels it and leaves; in browse mode Esc leaves.
TEST_F(GradesPrevidencia, EscDuringAnEditAsksFirst) {
    // A resposta of -1 queues no answer, for the case where no question is expected.
    const struct {
        const char* nome;
        bool edita;
        int resposta;
        bool aberta;
    } casos[] = {
        {"browse mode leaves without a question", false, -1, false},
        {"No keeps the edit", true, mrNo, true},
        {"Yes drops the edit and leaves", true, mrYes, false},
    };
    for (const auto& c : casos) {
        mensageiro.limpa();
        TFrmCadDREI tela(*dm);
        tela.LEmpresa = 1;
        tela.show();
        if (c.edita)
            tela.findChild<QPushButton*>("BtnIncluir")->click();
        // The answer is queued before Esc, since the question is asked while the synchronously
        // sent key is being handled.
        if (c.resposta >= 0)
            mensageiro.responde(c.resposta);
        Tecla(&tela, Qt::Key_Escape);
        EXPECT_EQ(tela.isVisible(), c.aberta) << c.nome;
        // Exactly one message in an edit, none in browse mode.
        EXPECT_EQ(mensageiro.mostradas().size(), c.edita ? 1u : 0u) << c.nome;
        // Ok stays enabled only while the edit continues, which is exactly when the window stays
        // open.
        EXPECT_EQ(tela.findChild<QPushButton*>("BtnOk")->isEnabled(), c.aberta) << c.nome;
    }
}

} // namespace
