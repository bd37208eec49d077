/*
 * TDBGrid shows a TClientDataSet through ModeloGrade. This model places the declared computed
 * columns after the dataset's fields and applies the declaration's titles, fonts, colours, formats
 * and edits. TitulosGrade draws the titles and the sort marker. A layout (a TColunaGrade list) is
 * applied by moving and sizing header sections. A layout given before the dataset has columns
 * waits in pendente_ until setDataSource or atualiza applies it. The grid's current row and the
 * dataset's record number (counted from 1) are kept in step.
 */
#include "components/ui/TDBGrid.h"
#include "components/TLayoutRelatorio.h"
#include "core/FormataExibicao.h"
#include "core/TClientDataSet.h"
#include "core/TConsulta.h"
#include "core/TModeloDataSet.h"
#include "core/TValor.h"
#include <QFont>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionHeader>
#include <algorithm>

namespace {
// The dataset model with the grid's column titles, what the grid declares of its columns and the
// declared columns the dataset lacks (computed ones) after its fields.
class ModeloGrade : public TModeloDataSet {
public:
    // The model holds references to the grid and to its title table, so the grid owns the model
    // and deletes it.
    ModeloGrade(TClientDataSet* ds, const TDBGrid& grid, const QHash<QString, QString>& titulos, QObject* pai)
        : TModeloDataSet(ds, pai), ds_(ds), grid_(grid), titulos_(titulos) {}
    int columnCount(const QModelIndex& pai = {}) const override {
        const int base = TModeloDataSet::columnCount(pai);
        // Computed columns are added only when the dataset has columns, so a closed dataset gives
        // none. For example, 5 fields and 2 computed columns give 7 columns.
        return base == 0 ? 0 : base + int(grid_.colunasCalculadas().size());
    }
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
        if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < columnCount()) {
            const QString campo = grid_.campoDaColuna(secao);
            // Titles are looked up by the upper-cased field name; a field without a title shows
            // its own name.
            return titulos_.value(campo.toUpper(), campo);
        }
        return TModeloDataSet::headerData(secao, o, papel);
    }
    QVariant data(const QModelIndex& i, int papel) const override {
        if (!i.isValid() || i.column() >= columnCount())
            return {};
        // `base` is the number of dataset fields; a column at or past it is a computed column.
        const size_t base = ds_->campos().size();
        const TColunaGrid* c = grid_.colunaDeclarada(grid_.campoDaColuna(i.column()));
        const TDeclaracaoGrid& d = grid_.declaracao();
        switch (papel) {
        case Qt::FontRole:
            // The text is bold when the column or the row rule says so; otherwise no font is
            // returned and the grid's own font applies.
            if ((c && c->negrito) || (d.negritoLinha && d.negritoLinha(*ds_, i.row()))) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        case Qt::TextAlignmentRole:
            if (c && c->alinhamento)
                return QVariant::fromValue(c->alinhamento | Qt::AlignVCenter);
            break;
        case Qt::ForegroundRole:
        case Qt::BackgroundRole:
            // Both roles share one branch: text colour comes from corLinha and background from
            // fundoLinha. With no rule, or an invalid colour, the grid's palette shows.
            if (const TCorLinhaGrid& regra = papel == Qt::ForegroundRole ? d.corLinha : d.fundoLinha) {
                const QColor cor = regra(*ds_, i.row());
                if (cor.isValid())
                    return cor;
            }
            return {};
        case Qt::DisplayRole:
        case Qt::EditRole:
            // Only the shown text of a computed value is formatted; EditRole gets the raw value.
            if (c && c->calculo) {
                const QVariant v = c->calculo(*ds_, i.row());
                return papel == Qt::DisplayRole && !c->formato.isEmpty() ? formata(v, *c, nullptr) : v;
            }
            // A computed column without a calculation shows nothing.
            if (size_t(i.column()) >= base)
                return {};
            // The field's info is passed so the raw value is converted exactly before the mask is
            // applied.
            if (papel == Qt::DisplayRole && c && !c->formato.isEmpty())
                return formata(ds_->valor(i.row(), i.column()), *c, &ds_->campos()[size_t(i.column())]);
            break;
        default:
            break;
        }
        // All other roles of a dataset field go to the base model; computed columns get null.
        return size_t(i.column()) < base ? TModeloDataSet::data(i, papel) : QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        Qt::ItemFlags f = TModeloDataSet::flags(i);
        if (editavel(i))
            f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex& i, const QVariant& valor, int papel) override {
        if (papel != Qt::EditRole || !editavel(i))
            return false;
        const QString campo = grid_.campoDaColuna(i.column());
        const TDeclaracaoGrid& d = grid_.declaracao();
        // When aoEditar refuses a value, the dataset is not touched.
        if (d.aoEditar && !d.aoEditar(i.row(), campo, valor))
            return false;
        // Model rows count from 0 and record numbers from 1, so row 4 is record 5. The steps run
        // in order: edit, write, then post.
        ds_->setRecNo(i.row() + 1);
        ds_->edit();
        ds_->setFieldValue(campo, valor);
        ds_->post();
        // The whole row is marked changed, because its colours, bold text and computed columns can
        // depend on the edited value.
        emit dataChanged(index(i.row(), 0), index(i.row(), columnCount() - 1));
        return true;
    }

private:
    // A declared editable column of a dataset field.
    bool editavel(const QModelIndex& i) const {
        // A column past the fields is never editable, and a declared column with a calculation is
        // never editable either.
        if (!i.isValid() || size_t(i.column()) >= ds_->campos().size())
            return false;
        const TColunaGrid* c = grid_.colunaDeclarada(grid_.campoDaColuna(i.column()));
        return c && c->editavel && !c->calculo;
    }
    static QString formata(const QVariant& v, const TColunaGrid& c, const TInfoCampo* campo) {
        if (v.isNull())
            return QString();
        // A TValor is formatted as it is. A field's value is first converted through the field
        // info. Any other value is parsed from its text.
        if (v.metaType() == QMetaType::fromType<TValor>())
            return FormataExibicao(v.value<TValor>(), c.formato);
        if (campo)
            return FormataExibicao(ValorExatoDoCampo(v, *campo), c.formato);
        return FormataExibicao(TValor::deTexto(v.toString()), c.formato);
    }

    TClientDataSet* ds_;
    const TDBGrid& grid_;
    const QHash<QString, QString>& titulos_;
};

// The titles with the sort marker drawn at the right edge of the sorted column's title. A title wider
// than its column ends in an ellipsis instead of being cut on both sides. Widths are measured in bold, the
// font of a title whose whole column is selected.
class TitulosGrade : public QHeaderView {
public:
    explicit TitulosGrade(QWidget* pai) : QHeaderView(Qt::Horizontal, pai) {}
    // The logical index of the column that carries the marker; -1 means none.
    int colunaOrdenada = -1;
    // The width a column needs to show a title whole.
    int larguraDoTitulo(const QString& titulo) const {
        QStyleOptionHeader o;
        initStyleOption(&o);
        // Bold metrics are used so that a title still fits when it is drawn bold.
        o.fontMetrics = metricas();
        o.text = titulo;
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &o, QSize(), this).width();
    }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* o, int logica) const override {
        QHeaderView::initStyleOptionForIndex(o, logica);
        const int margem = style()->pixelMetric(QStyle::PM_HeaderMargin, o, this);
        // The title is elided at the right to fit the section width minus a margin on each side.
        // For example, a 100-pixel section with a 4-pixel margin leaves 92 pixels for the text.
        o->text = metricas().elidedText(o->text, Qt::ElideRight, sectionSize(logica) - 2 * margem);
    }
    void paintSection(QPainter* p, const QRect& r, int secao) const override {
        // The painter state is saved and restored so the base painting's pen, brush or clip does
        // not affect the marker.
        p->save();
        QHeaderView::paintSection(p, r, secao);
        p->restore();
        // Columns narrower than 24 pixels get no marker. Otherwise it sits 20 pixels in from the
        // right edge, centred vertically.
        if (secao != colunaOrdenada || r.width() < 24)
            return;
        const QPixmap& marca = MarcaOrdenacao();
        p->drawPixmap(r.right() - 20, r.top() + (r.height() - marca.height()) / 2, marca);
    }

private:
    QFontMetrics metricas() const {
        QFont negrito = font();
        negrito.setBold(true);
        return QFontMetrics(negrito);
    }
};
} // namespace

const QPixmap& MarcaOrdenacao() {
    // The picture is built once, on the first call, and every grid shares it; the returned
    // reference stays valid for the whole program.
    static const QPixmap marca = [] {
        QPixmap m(12, 12);
        m.fill(Qt::transparent);
        QPainter p(&m);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 128));
        // three bars growing downwards: the rows in ascending order
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(1, 1 + i * 4, 3 + i * 4, 2.5));
        return m;
    }();
    return marca;
}

TDBGrid::TDBGrid(QWidget* pai) : QTableView(pai) {
    // mostraOrdenacao and campoOrdenado cast the header to TitulosGrade, so this header must stay
    // in place.
    setHorizontalHeader(new TitulosGrade(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are not editable until declara finds an editable column.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setSectionsMovable(true);
    verticalHeader()->setDefaultSectionSize(20);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu given to setPopupMenu opens at the click point; with no menu, a right click does
    // nothing.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (menu_)
            menu_->exec(viewport()->mapToGlobal(p));
    });
}

TDBGrid::~TDBGrid() {
    // The model is detached before it is deleted, so the view never holds a deleted model.
    setModel(nullptr);
    delete modelo_;
}

void TDBGrid::setDataSource(TClientDataSet* dataSet) {
    ds_ = dataSet;
    // The old model is dropped on every call; a null dataset leaves the grid with no model.
    delete modelo_;
    modelo_ = ds_ ? new ModeloGrade(ds_, *this, titulos_, this) : nullptr;
    setModel(modelo_);
    // A copy is passed because AplicaColunas clears or reassigns pendente_ while it reads the
    // list.
    if (!pendente_.empty())
        AplicaColunas(std::vector<TColunaGrade>(pendente_));
    // setModel creates a new selection model, so the connection is made again each time. The
    // record moves only when it differs, to avoid a needless move.
    if (selectionModel())
        connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& atual) {
                    if (ds_ && ds_->active() && atual.isValid() && ds_->recNo() != atual.row() + 1)
                        ds_->setRecNo(atual.row() + 1);
                });
    selecionaRegistroAtual();
}

// The order matters: reload the model, apply any waiting layout, hide undeclared columns, then
// select the current record again.
void TDBGrid::atualiza() {
    if (modelo_)
        modelo_->recarrega();
    if (!pendente_.empty())
        AplicaColunas(std::vector<TColunaGrade>(pendente_));
    escondeNaoDeclaradas();
    selecionaRegistroAtual();
}

void TDBGrid::escondeNaoDeclaradas() {
    // A grid with no declaration hides nothing, so every field shows.
    if (declaracao_.colunas.empty() || !ds_ || !modelo_)
        return;
    QHeaderView* h = horizontalHeader();
    for (int logica = 0; logica < h->count(); ++logica)
        if (!colunaDeclarada(campoDaColuna(logica)))
            h->setSectionHidden(logica, true);
}

void TDBGrid::selecionaRegistroAtual() {
    // With no current record (recNo below 1) the selection is left as it is.
    if (!ds_ || !ds_->active() || ds_->recNo() < 1 || !modelo_)
        return;
    // The current cell stays on a column that can be seen, so that the keys move from it.
    int coluna = currentIndex().column();
    // The fallback is the first visible column in display order, or column 0 when every column is
    // hidden.
    if (coluna < 0 || horizontalHeader()->isSectionHidden(coluna)) {
        coluna = 0;
        for (int visual = 0; visual < horizontalHeader()->count(); ++visual)
            if (!horizontalHeader()->isSectionHidden(horizontalHeader()->logicalIndex(visual))) {
                coluna = horizontalHeader()->logicalIndex(visual);
                break;
            }
    }
    const QModelIndex i = modelo_->index(ds_->recNo() - 1, coluna);
    if (i.isValid())
        setCurrentIndex(i);
}

void TDBGrid::setTitulo(const QString& campo, const QString& titulo) {
    // Keys are upper-cased so that titles match fields regardless of case.
    titulos_.insert(campo.toUpper(), titulo);
    if (modelo_)
        emit modelo_->headerDataChanged(Qt::Horizontal, 0, modelo_->columnCount() - 1);
}

QString TDBGrid::titulo(const QString& campo) const {
    return titulos_.value(campo.toUpper(), campo);
}

int TDBGrid::colunaDoCampo(const QString& campo) const {
    if (!ds_)
        return -1;
    const int i = ds_->indiceCampo(campo);
    // A dataset field's index is returned directly; with no fields, the lookup's result stands and
    // computed columns are not searched.
    if (i >= 0 || ds_->campos().empty())
        return i;
    const std::vector<QString> extras = colunasCalculadas();
    for (size_t k = 0; k < extras.size(); ++k)
        if (extras[k].compare(campo, Qt::CaseInsensitive) == 0)
            return int(ds_->campos().size() + k);
    return -1;
}

QString TDBGrid::campoDaColuna(int logica) const {
    if (!ds_ || logica < 0)
        return {};
    if (size_t(logica) < ds_->campos().size())
        return ds_->campos()[size_t(logica)].nome;
    const std::vector<QString> extras = colunasCalculadas();
    const size_t k = size_t(logica) - ds_->campos().size();
    // An index past the computed columns gives an empty name.
    return k < extras.size() ? extras[k] : QString();
}

std::vector<QString> TDBGrid::colunasCalculadas() const {
    std::vector<QString> extras;
    for (const TColunaGrid& c : declaracao_.colunas)
        if (c.calculo && (!ds_ || !ds_->temCampo(c.campo)))
            extras.push_back(c.campo.toUpper());
    return extras;
}

void TDBGrid::mostraOrdenacao(const QString& campo) {
    auto* t = static_cast<TitulosGrade*>(horizontalHeader());
    // An unknown field gives -1, so no marker shows.
    t->colunaOrdenada = campo.isEmpty() ? -1 : colunaDoCampo(campo);
    // The header is repainted at once so the marker moves right away.
    t->viewport()->update();
}

QString TDBGrid::campoOrdenado() const {
    // With no marked column (-1), the result is an empty name.
    return campoDaColuna(static_cast<const TitulosGrade*>(horizontalHeader())->colunaOrdenada);
}

void TDBGrid::declara(const TDeclaracaoGrid& declaracao) {
    declaracao_ = declaracao;
    // The selection colour is set for both the active and the inactive groups, with black text.
    if (declaracao_.fundoSelecao.isValid()) {
        QPalette p = palette();
        for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(g, QPalette::Highlight, declaracao_.fundoSelecao);
            p.setColor(g, QPalette::HighlightedText, Qt::black);
        }
        setPalette(p);
    }
    if (modelo_) // the computed columns change the model's columns
        modelo_->recarrega();
    // F2 stays the screen's: a cell is edited by typing or by a double click.
    const bool editavel = std::any_of(declaracao_.colunas.begin(), declaracao_.colunas.end(),
                                      [](const TColunaGrid& c) { return c.editavel; });
    setEditTriggers(editavel ? QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
    std::vector<TColunaGrade> colunas;
    const auto* titulos = static_cast<const TitulosGrade*>(horizontalHeader());
    for (const TColunaGrid& c : declaracao_.colunas) {
        setTitulo(c.campo, c.titulo);
        // A declared width never cuts the title; a saved layout's narrower one is the user's choice.
        const int largura = c.largura > 0 ? std::max(c.largura, titulos->larguraDoTitulo(c.titulo)) : 0;
        colunas.push_back({c.campo.toUpper(), c.titulo, largura, c.visivel});
    }
    // The declared layout is saved as the default before it is applied.
    ColunasPadrao = colunas;
    AplicaColunas(colunas);
}

const TColunaGrid* TDBGrid::colunaDeclarada(const QString& campo) const {
    for (const TColunaGrid& c : declaracao_.colunas)
        if (c.campo.compare(campo, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

std::vector<TColunaGrade> TDBGrid::Colunas() const {
    std::vector<TColunaGrade> lista;
    // Before the model has columns, the waiting layout is returned, so callers see what will be
    // applied.
    if (!ds_ || !modelo_ || modelo_->columnCount() == 0)
        return pendente_;
    const bool declarada = !declaracao_.colunas.empty();
    const QHeaderView* h = horizontalHeader();
    for (int visual = 0; visual < h->count(); ++visual) {
        const int logica = h->logicalIndex(visual);
        const QString campo = campoDaColuna(logica);
        if (declarada && !colunaDeclarada(campo))
            continue;
        lista.push_back({campo, titulo(campo), h->sectionSize(logica), !h->isSectionHidden(logica)});
    }
    return lista;
}

std::vector<TColunaGrade> TDBGrid::ColunasVisiveis() const {
    std::vector<TColunaGrade> lista;
    for (const TColunaGrade& c : Colunas())
        if (c.visivel)
            lista.push_back(c);
    return lista;
}

// The layout's sections are moved to the front in list order, sized and shown or hidden. Sections
// the layout does not list keep their relative places after them.
void TDBGrid::AplicaColunas(const std::vector<TColunaGrade>& colunas) {
    if (!ds_ || !modelo_ || modelo_->columnCount() == 0) {
        // The whole list is kept and applied once the dataset has columns.
        pendente_ = colunas;
        return;
    }
    pendente_.clear();
    QHeaderView* h = horizontalHeader();
    const bool declarada = !declaracao_.colunas.empty();
    // Undeclared columns are hidden first; the listed ones then decide their own visibility.
    escondeNaoDeclaradas();
    int destino = 0;
    for (const TColunaGrade& c : colunas) {
        const int logica = colunaDoCampo(c.campo);
        if (logica < 0 || (declarada && !colunaDeclarada(c.campo)))
            continue;
        // Each listed column moves to the next front position. For example, [B, A] puts B at
        // visual 0, A at 1, and the rest after.
        h->moveSection(h->visualIndex(logica), destino++);
        // A width of 0 keeps the section's current size.
        if (c.largura > 0)
            h->resizeSection(logica, c.largura);
        h->setSectionHidden(logica, !c.visivel);
        // A title is set only when it differs from the field name, so a layout saved without
        // titles keeps the declared ones.
        if (!c.titulo.isEmpty() && c.titulo != c.campo)
            setTitulo(c.campo, c.titulo);
    }
}
