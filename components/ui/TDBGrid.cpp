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

namespace {
// The dataset model with the grid's column titles and what the grid declares of its columns.
class ModeloGrade : public TModeloDataSet {
public:
    ModeloGrade(TClientDataSet* ds, const TDBGrid& grid, const QHash<QString, QString>& titulos, QObject* pai)
        : TModeloDataSet(ds, pai), ds_(ds), grid_(grid), titulos_(titulos) {}
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
        const QVariant v = TModeloDataSet::headerData(secao, o, papel);
        if (o == Qt::Horizontal && papel == Qt::DisplayRole)
            return titulos_.value(v.toString(), v.toString());
        return v;
    }
    QVariant data(const QModelIndex& i, int papel) const override {
        if (!i.isValid() || size_t(i.column()) >= ds_->campos().size())
            return TModeloDataSet::data(i, papel);
        const TColunaGrid* c = grid_.colunaDeclarada(ds_->campos()[size_t(i.column())].nome);
        switch (papel) {
        case Qt::FontRole:
            if (c && c->negrito) {
                QFont f;
                f.setBold(true);
                return f;
            }
            break;
        case Qt::ForegroundRole:
            if (const TCorLinhaGrid& regra = grid_.declaracao().corLinha) {
                const QColor cor = regra(*ds_, i.row());
                if (cor.isValid())
                    return cor;
            }
            break;
        case Qt::DisplayRole:
            if (c && !c->formato.isEmpty()) {
                const QVariant v = ds_->valor(i.row(), i.column());
                if (v.isNull())
                    return QString();
                const TValor valor = v.metaType() == QMetaType::fromType<TValor>()
                                         ? v.value<TValor>()
                                         : ValorExatoDoCampo(v, ds_->campos()[size_t(i.column())]);
                return FormataExibicao(valor, c->formato);
            }
            break;
        default:
            break;
        }
        return TModeloDataSet::data(i, papel);
    }

private:
    TClientDataSet* ds_;
    const TDBGrid& grid_;
    const QHash<QString, QString>& titulos_;
};
} // namespace

TDBGrid::TDBGrid(QWidget* pai) : QTableView(pai) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setSectionsMovable(true);
    verticalHeader()->setDefaultSectionSize(20);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (menu_)
            menu_->exec(viewport()->mapToGlobal(p));
    });
}

TDBGrid::~TDBGrid() {
    setModel(nullptr);
    delete modelo_;
}

void TDBGrid::setDataSource(TClientDataSet* dataSet) {
    ds_ = dataSet;
    delete modelo_;
    modelo_ = ds_ ? new ModeloGrade(ds_, *this, titulos_, this) : nullptr;
    setModel(modelo_);
    if (!pendente_.empty())
        AplicaColunas(std::vector<TColunaGrade>(pendente_));
    if (selectionModel())
        connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& atual) {
                    if (ds_ && ds_->active() && atual.isValid() && ds_->recNo() != atual.row() + 1)
                        ds_->setRecNo(atual.row() + 1);
                });
    selecionaRegistroAtual();
}

void TDBGrid::atualiza() {
    if (modelo_)
        modelo_->recarrega();
    if (!pendente_.empty())
        AplicaColunas(std::vector<TColunaGrade>(pendente_));
    escondeNaoDeclaradas();
    selecionaRegistroAtual();
}

void TDBGrid::escondeNaoDeclaradas() {
    if (declaracao_.colunas.empty() || !ds_ || !modelo_)
        return;
    QHeaderView* h = horizontalHeader();
    for (int logica = 0; logica < h->count() && size_t(logica) < ds_->campos().size(); ++logica)
        if (!colunaDeclarada(ds_->campos()[size_t(logica)].nome))
            h->setSectionHidden(logica, true);
}

void TDBGrid::selecionaRegistroAtual() {
    if (!ds_ || !ds_->active() || ds_->recNo() < 1 || !modelo_)
        return;
    // The current cell stays on a column that can be seen, so that the keys move from it.
    int coluna = currentIndex().column();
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
    titulos_.insert(campo.toUpper(), titulo);
    if (modelo_)
        emit modelo_->headerDataChanged(Qt::Horizontal, 0, modelo_->columnCount() - 1);
}

QString TDBGrid::titulo(const QString& campo) const {
    return titulos_.value(campo.toUpper(), campo);
}

int TDBGrid::colunaDoCampo(const QString& campo) const {
    return ds_ ? ds_->indiceCampo(campo) : -1;
}

void TDBGrid::declara(const TDeclaracaoGrid& declaracao) {
    declaracao_ = declaracao;
    std::vector<TColunaGrade> colunas;
    for (const TColunaGrid& c : declaracao_.colunas) {
        setTitulo(c.campo, c.titulo);
        colunas.push_back({c.campo.toUpper(), c.titulo, c.largura, c.visivel});
    }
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
    if (!ds_ || !modelo_ || modelo_->columnCount() == 0)
        return pendente_;
    const bool declarada = !declaracao_.colunas.empty();
    const QHeaderView* h = horizontalHeader();
    for (int visual = 0; visual < h->count(); ++visual) {
        const int logica = h->logicalIndex(visual);
        const QString campo = ds_->campos()[size_t(logica)].nome;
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

void TDBGrid::AplicaColunas(const std::vector<TColunaGrade>& colunas) {
    if (!ds_ || !modelo_ || modelo_->columnCount() == 0) {
        pendente_ = colunas;
        return;
    }
    pendente_.clear();
    QHeaderView* h = horizontalHeader();
    const bool declarada = !declaracao_.colunas.empty();
    escondeNaoDeclaradas();
    int destino = 0;
    for (const TColunaGrade& c : colunas) {
        const int logica = colunaDoCampo(c.campo);
        if (logica < 0 || (declarada && !colunaDeclarada(c.campo)))
            continue;
        h->moveSection(h->visualIndex(logica), destino++);
        if (c.largura > 0)
            h->resizeSection(logica, c.largura);
        h->setSectionHidden(logica, !c.visivel);
        if (!c.titulo.isEmpty() && c.titulo != c.campo)
            setTitulo(c.campo, c.titulo);
    }
}
