/*
 * The dialog lists the code table picked in showEvent, keeps only the rows the filter text leaves,
 * and accepts the current row's code once RecusaEscolhaTipo raises no objection for the client's
 * state. showEvent resets tipos_ from FormVindo, refills CdsTipo through filtra and places the
 * cursor on CodigoLocateAbertura, trying the code first and then the description. filtra rebuilds
 * CdsTipo on each change of the filter text from the positions in tipos_ that FiltraTipos returns.
 * One event filter serves the edit, the grid and the grid's viewport: Down and Up move focus
 * between filter and grid, Enter confirms, and the viewport's resizes and tooltips size and reveal
 * the description column.
 */
#include "pension/ui/TFrmPesqTipoTodos.h"
#include "components/ui/TDBGrid.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/ui/BotoesConfirmacao.h"
#include "core/ui/PainelTitulo.h"
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString kDescricao = QStringLiteral("DESCR");
// Serves both as the description's starting width in the grid declaration and as the floor that
// ajustaDescricao never goes below.
constexpr int kLarguraDescricao = 277;
} // namespace

TFrmPesqTipoTodos::TFrmPesqTipoTodos(QWidget* pai) : QDialog(pai), CdsTipo(nullptr, "CdsTipo") {
    setObjectName(QStringLiteral("FrmPesqTipoTodos"));
    // Without a data module EstadoCliente stays empty, and that empty state is what
    // RecusaEscolhaTipo later receives.
    if (DM)
        EstadoCliente = DM->Estado();
    auto* v = new QVBoxLayout(this);
    PnTitulo = PainelTitulo(QStringLiteral("  Tipos"), this);
    v->addWidget(PnTitulo);
    setWindowTitle(PnTitulo->text().trimmed());
    EditFiltro = new QLineEdit(this);
    EditFiltro->setObjectName(QStringLiteral("EditFiltro"));
    EditFiltro->setToolTip(
        QStringLiteral(" Digite aqui código, número ou parte do texto para filtrar (separar com "
                       "espaço os termos para refinar resultados)"));
    // The edit's key presses pass through eventFilter so that Down can move focus into the grid.
    EditFiltro->installEventFilter(this);
    v->addWidget(EditFiltro);
    CdsTipo.defineCampo(QStringLiteral("CODIGO"), TTipoCampo::Texto, 60);
    // Wide enough for the longest text of the table (code 114), which 150 would cut.
    CdsTipo.defineCampo(kDescricao, TTipoCampo::Texto, 200);
    CdsTipo.defineCampo(QStringLiteral("MODALIDADE"), TTipoCampo::Texto, 50);
    CdsTipo.defineCampo(QStringLiteral("FONTE"), TTipoCampo::Texto, 50);
    // Builds the four-column structure before the grid is bound to it; filtra calls createDataSet
    // again before each refill.
    CdsTipo.createDataSet();
    gridpesquisa = new TDBGrid(this);
    gridpesquisa->setObjectName(QStringLiteral("gridpesquisa"));
    TDeclaracaoGrid d;
    d.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("Código/Número"), 79},
                 {kDescricao, QStringLiteral("Descrição"), kLarguraDescricao},
                 {QStringLiteral("MODALIDADE"), QStringLiteral("Modalidade"), 116},
                 {QStringLiteral("FONTE"), QStringLiteral("Fonte"), 86}};
    // Every row's text is black, whatever its position or content.
    d.corLinha = [](const TClientDataSet&, int) { return QColor(Qt::black); };
    d.fundoLinha = FundoAlternado(CorBGR(0xE3E8D7), QColor()); // even rows: the window's colour
    d.fundoSelecao = CorBGR(0x66CCFF);
    gridpesquisa->declara(d);
    gridpesquisa->setDataSource(&CdsTipo);
    gridpesquisa->installEventFilter(this);
    // The viewport's size gives the description its room, and its hover shows the whole text.
    gridpesquisa->viewport()->installEventFilter(this);
    // A width change in any other column is given to or taken from the description; the
    // description's own resizes are skipped, since ajustaDescricao resizes it and would otherwise
    // run itself again through this signal.
    connect(gridpesquisa->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logica) {
        if (logica != gridpesquisa->colunaDoCampo(kDescricao))
            ajustaDescricao();
    });
    // Stretch 1 gives the grid all the height the title, filter and buttons leave.
    v->addWidget(gridpesquisa, 1);
    v->addWidget(BotoesConfirmacao(this, QStringLiteral("&Confirmar"), [this] { BtnOkClick(); }));
    connect(EditFiltro, &QLineEdit::textChanged, this, &TFrmPesqTipoTodos::filtra);
    // A double click confirms exactly as the button and Enter do, refusal included.
    connect(gridpesquisa, &QAbstractItemView::doubleClicked, this, [this] { BtnOkClick(); });
    resize(640, 480);
}

// The grid goes before the table it shows.
TFrmPesqTipoTodos::~TFrmPesqTipoTodos() {
    // The grid's events while it is destroyed must not reach the filter, which asks the grid.
    gridpesquisa->viewport()->removeEventFilter(this);
    gridpesquisa->removeEventFilter(this);
    delete gridpesquisa;
}

void TFrmPesqTipoTodos::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // tipos_ and the title are reset on every show, so any FormVindo other than
    // FrmFundoInvestTipoNovo gets the plain "  Tipos" title and an empty grid.
    tipos_.clear();
    PnTitulo->setText(QStringLiteral("  Tipos"));
    if (FormVindo == QLatin1String("FrmFundoInvestTipoNovo")) {
        PnTitulo->setText(QStringLiteral("  Enquadramento de Fundos de Investimento"));
        tipos_ = TiposFundoInvest();
    }
    setWindowTitle(PnTitulo->text().trimmed());
    filtra();
    // The opening text is looked up as a code first; only when no code matches is the same text
    // tried against the description.
    if (!CodigoLocateAbertura.isEmpty() &&
        !CdsTipo.locate(QStringLiteral("CODIGO"), {CodigoLocateAbertura}, true))
        CdsTipo.locate(kDescricao, {CodigoLocateAbertura}, true);
    gridpesquisa->atualiza();
}

void TFrmPesqTipoTodos::filtra() {
    CdsTipo.createDataSet();
    // Only CODIGO and DESCR are filled from the list, so MODALIDADE and FONTE stay empty in the
    // rows this dialog builds.
    for (int i : FiltraTipos(tipos_, EditFiltro->text())) {
        CdsTipo.append();
        CdsTipo.setFieldValue(QStringLiteral("CODIGO"), tipos_[i].codigo);
        CdsTipo.setFieldValue(kDescricao, tipos_[i].descr);
        CdsTipo.post();
    }
    // The first match becomes current, so Codigo gives the top row until the user moves.
    CdsTipo.first();
    gridpesquisa->atualiza();
}

QString TFrmPesqTipoTodos::Codigo() const {
    if (!CdsTipo.active() || CdsTipo.isEmpty())
        return {};
    return CdsTipo.asString(QStringLiteral("CODIGO"));
}

void TFrmPesqTipoTodos::BtnOkClick() {
    // A non-empty message refuses the choice: it is shown as a warning and the dialog stays open
    // instead of accepting.
    if (const QString m = RecusaEscolhaTipo(EstadoCliente, Codigo()); !m.isEmpty())
        return Mensagem(m, mtWarning, mbOKOnly);
    accept();
}

void TFrmPesqTipoTodos::ajustaDescricao() {
    const int descricao = gridpesquisa->colunaDoCampo(kDescricao);
    if (descricao < 0)
        return;
    const QHeaderView* h = gridpesquisa->horizontalHeader();
    // Sums the widths of the visible columns other than the description; hidden sections take no
    // room.
    int outras = 0;
    for (int logica = 0; logica < h->count(); ++logica)
        if (logica != descricao && !h->isSectionHidden(logica))
            outras += h->sectionSize(logica);
    // Example: viewport 600 wide, others 79 + 116 + 86 = 281, so the description gets 319; at a
    // width of 500 the difference 219 is below 277 and the description stays 277.
    gridpesquisa->setColumnWidth(descricao,
                                 std::max(kLarguraDescricao, gridpesquisa->viewport()->width() - outras));
}

bool TFrmPesqTipoTodos::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == gridpesquisa->viewport()) {
        if (evento->type() == QEvent::Resize)
            ajustaDescricao();
        if (evento->type() == QEvent::ToolTip) {
            auto* ajuda = static_cast<QHelpEvent*>(evento);
            const QModelIndex i = gridpesquisa->indexAt(ajuda->pos());
            // Only description cells get the full text; the tooltip is tied to the cell's
            // rectangle, so it closes once the pointer leaves that cell, and returning true stops
            // the default tooltip.
            if (i.isValid() && i.column() == gridpesquisa->colunaDoCampo(kDescricao)) {
                QToolTip::showText(ajuda->globalPos(), i.data().toString(), gridpesquisa->viewport(),
                                   gridpesquisa->visualRect(i));
                return true;
            }
        }
        return QDialog::eventFilter(objeto, evento);
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (objeto == EditFiltro && tecla == Qt::Key_Down) {
        gridpesquisa->setFocus();
        return true;
    }
    if (objeto == gridpesquisa) {
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            BtnOkClick();
            return true;
        }
        // Up on the first record (recNo 1) goes back to the filter; on later rows the grid moves
        // up as usual.
        if (tecla == Qt::Key_Up && CdsTipo.recNo() <= 1) {
            EditFiltro->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
