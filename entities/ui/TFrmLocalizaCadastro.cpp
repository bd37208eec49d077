/*
 * Builds the shared lookup dialog: a vertical layout with the subclass's filter area (corpo) on
 * top, a grid bound to the dialog's own dataset, and a footer with optional navigation buttons
 * plus OK and Cancel. defineColunas turns a column list into a grid declaration and refreshes.
 * atualiza, navega and ordenaPorColuna each redraw the grid, and atualiza also calls registroMudou
 * so subclasses can update their status. confirma makes the highlighted grid row the dataset's
 * current record before returning 1, so callers read the choice from the dataset. Enter confirms
 * only after confirmaComEnter, through the grid's event filter.
 */
#include "entities/ui/TFrmLocalizaCadastro.h"
#include "core/Funcoes.h"
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The lookups' colours, given as $BBGGRR: odd records, even records, the selected row.
constexpr QRgb kImpar = CorBGR(0xE6EFEF), kPar = CorBGR(0xEFF7F7), kSelecao = CorBGR(0x9CDEF7);
} // namespace

TFrmLocalizaCadastro::TFrmLocalizaCadastro(TConexao& conexao, const QString& nomeDataSet,
                                           const QString& titulo, QWidget* pai, bool navegacao)
    : QDialog(pai), ds_(&conexao, nomeDataSet) {
    setWindowTitle(titulo);
    resize(760, 480);
    auto* v = new QVBoxLayout(this);
    corpo = new QVBoxLayout;
    v->addLayout(corpo);
    grade = new TDBGrid(this);
    grade->setObjectName("Grade");
    grade->setDataSource(&ds_);
    // The filter lets eventFilter see the grid's key presses before the table view handles them.
    grade->installEventFilter(this);
    v->addWidget(grade, 1);
    rodape = new QHBoxLayout;
    if (navegacao) {
        // Each navigation button runs its step through navega, which ignores it while the dataset
        // is closed or empty; autoDefault is off so Enter never presses one of them.
        const auto botao = [this](const char* nome, const char* texto,
                                  std::function<void(TClientDataSet&)> p) {
            auto* b = new QPushButton(QString::fromUtf8(texto), this);
            b->setObjectName(nome);
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, p] { navega(p); });
            rodape->addWidget(b);
            return b;
        };
        btnPrimeiro = botao("btnPrimeiro", "|<", [](TClientDataSet& d) { d.first(); });
        btnAnterior = botao("btnAnterior", "<", [](TClientDataSet& d) { d.prior(); });
        btnProximo = botao("btnProximo", ">", [](TClientDataSet& d) { d.next(); });
        btnUltimo = botao("btnUltimo", ">|", [](TClientDataSet& d) { d.last(); });
    }
    rodape->addStretch();
    // OK and Cancel come after the stretch, so they sit at the right, after any navigation
    // buttons.
    btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setObjectName("btnOk");
    btnCancela = new QPushButton(QStringLiteral("&Cancela"), this);
    btnCancela->setObjectName("btnCancela");
    rodape->addWidget(btnOk);
    rodape->addWidget(btnCancela);
    v->addLayout(rodape);
    connect(btnOk, &QPushButton::clicked, this, &TFrmLocalizaCadastro::confirma);
    connect(btnCancela, &QPushButton::clicked, this, &TFrmLocalizaCadastro::reject);
    connect(grade, &QTableView::doubleClicked, this, &TFrmLocalizaCadastro::confirma);
    // currentRowChanged fires on clicks and keyboard moves alike, keeping the subclass's
    // registroMudou in step with the grid.
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex&) { registroMudou(); });
}

TFrmLocalizaCadastro::~TFrmLocalizaCadastro() {
    grade->setDataSource(nullptr); // the grid lets go of the dataset before it goes
}

// Columns are taken by value so each calculation function can be moved into the grid declaration
// instead of copied.
void TFrmLocalizaCadastro::defineColunas(std::vector<TColunaLocaliza> colunas) {
    TDeclaracaoGrid d;
    for (TColunaLocaliza& c : colunas) {
        // An empty title falls back to the field name: {"CIDADE"} is headed "CIDADE".
        TColunaGrid g{c.campo, c.titulo.isEmpty() ? c.campo : c.titulo, 0};
        if (c.valor)
            g.formato = QStringLiteral("#,#0.00");
        g.visivel = c.visivel;
        if (c.calculo)
            g.calculo = [calculo = std::move(c.calculo)](const TClientDataSet& ds, int linha) {
                return calculo(
                    [&ds, linha](const QString& campo) { return ValorLinhaGrid(ds, linha, campo); });
            };
        d.colunas.push_back(std::move(g));
    }
    // Colour and bold are asked of estiloLinha separately, so it runs twice per drawn row; without
    // it, rows are black and not bold.
    d.corLinha = [this](const TClientDataSet& ds, int linha) {
        return estiloLinha ? estiloLinha(linhaDe(ds, linha)).texto : QColor(Qt::black);
    };
    d.negritoLinha = [this](const TClientDataSet& ds, int linha) {
        return estiloLinha && estiloLinha(linhaDe(ds, linha)).negrito;
    };
    d.fundoLinha = FundoAlternado(QColor(kImpar), QColor(kPar));
    d.fundoSelecao = QColor(kSelecao);
    grade->declara(d);
    atualiza();
}

TLinhaLocaliza TFrmLocalizaCadastro::linhaDe(const TClientDataSet& ds, int linha) {
    return [&ds, linha](const QString& campo) { return ValorLinhaGrid(ds, linha, campo); };
}

void TFrmLocalizaCadastro::permiteOrdenarPorTitulo() {
    grade->horizontalHeader()->setSectionsClickable(true);
    connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFrmLocalizaCadastro::ordenaPorColuna);
}

void TFrmLocalizaCadastro::confirmaComEnter() {
    enterConfirma_ = true;
}

void TFrmLocalizaCadastro::ordenaPorColuna(int coluna) {
    QApplication::processEvents();
    // Maps the clicked model column to its field's declaration; unknown and calculated columns are
    // ignored, since a calculated value has no field to sort on.
    const TColunaGrid* c = grade->colunaDeclarada(grade->campoDaColuna(coluna));
    if (!c || c->calculo)
        return;
    // Sorting is by that single field, after which an open dataset goes back to its first record.
    ds_.setIndexFieldNames(c->campo);
    if (ds_.active())
        ds_.first();
    atualiza();
    grade->mostraOrdenacao(c->campo);
}

void TFrmLocalizaCadastro::atualiza() {
    grade->atualiza();
    grade->resizeColumnsToContents();
    registroMudou();
}

void TFrmLocalizaCadastro::navega(const std::function<void(TClientDataSet&)>& passo) {
    // Steps are skipped on a closed or empty dataset, so first() or next() never runs on no rows.
    if (!ds_.active() || ds_.isEmpty())
        return;
    passo(ds_);
    grade->atualiza();
}

void TFrmLocalizaCadastro::confirma() {
    // The row is -1 when nothing is highlighted; record numbers are 1-based, so row 0 becomes
    // record 1.
    const int linha = grade->currentIndex().row();
    if (linha < 0 || !ds_.active() || linha >= ds_.recordCount())
        return;
    ds_.setRecNo(linha + 1);
    done(1);
}

bool TFrmLocalizaCadastro::eventFilter(QObject* o, QEvent* e) {
    // Only key presses on the grid count, and only after confirmaComEnter; returning true keeps
    // the grid from also handling Return or keypad Enter.
    if (o == grade && enterConfirma_ && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            confirma();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
