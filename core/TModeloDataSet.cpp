/*
 * Presents a TClientDataSet as a Qt table model. Rows are the dataset's records, and columns are
 * either all its fields or the declared TColunaModelo list. campoDa maps a grid column to a field
 * index, skipping declared columns whose field the dataset lacks, and both data and headerData go
 * through it. The model keeps no copy of values, so recarrega and setColunas only signal a reset
 * and views ask again.
 */
#include "core/TModeloDataSet.h"
#include "core/FormataExibicao.h"
#include <QDate>
#include <QLocale>

TModeloDataSet::TModeloDataSet(TClientDataSet* dataSet, QObject* pai)
    : QAbstractTableModel(pai), ds_(dataSet) {}

void TModeloDataSet::recarrega() {
    beginResetModel();
    endResetModel();
}

void TModeloDataSet::setColunas(const QVector<TColunaModelo>& colunas) {
    beginResetModel();
    colunas_ = colunas;
    endResetModel();
}

// Returns the coluna-th declaration whose field exists. With declarations A, X and B and no field
// X, column 1 is B.
const TColunaModelo* TModeloDataSet::declaracaoDa(int coluna) const {
    int n = 0;
    for (const auto& c : colunas_)
        if (ds_->temCampo(c.campo) && n++ == coluna)
            return &c;
    return nullptr;
}

int TModeloDataSet::campoDa(int coluna) const {
    if (colunas_.isEmpty())
        return coluna >= 0 && size_t(coluna) < ds_->campos().size() ? coluna : -1;
    const TColunaModelo* c = declaracaoDa(coluna);
    return c ? ds_->indiceCampo(c->campo) : -1;
}

int TModeloDataSet::larguraMinima(int coluna) const {
    const TColunaModelo* c = colunas_.isEmpty() ? nullptr : declaracaoDa(coluna);
    return c ? c->largura : 0;
}

QStringList TModeloDataSet::camposVisiveis() const {
    QStringList campos;
    for (int i = 0, n = columnCount(); i < n; ++i)
        campos << ds_->campos()[size_t(campoDa(i))].nome;
    return campos;
}

int TModeloDataSet::rowCount(const QModelIndex& pai) const {
    return pai.isValid() || !ds_->active() ? 0 : ds_->recordCount();
}

int TModeloDataSet::columnCount(const QModelIndex& pai) const {
    if (pai.isValid())
        return 0;
    if (colunas_.isEmpty())
        return int(ds_->campos().size());
    int n = 0;
    for (const auto& c : colunas_)
        n += ds_->temCampo(c.campo) ? 1 : 0;
    return n;
}

QVariant TModeloDataSet::data(const QModelIndex& indice, int papel) const {
    const int campo = indice.isValid() ? campoDa(indice.column()) : -1;
    if (campo < 0)
        return {};
    const QVariant v = ds_->valor(indice.row(), campo);
    // EditRole answers the raw value, unformatted and possibly null.
    if (papel == Qt::EditRole)
        return v;
    if (papel != Qt::DisplayRole)
        return {};
    const TInfoCampo& info = ds_->campos()[size_t(campo)];
    const TTipoCampo tipo = info.tipo;
    // A null of any type shows as empty text before any type formatting.
    if (v.isNull())
        return QString();
    if (tipo == TTipoCampo::Data)
        return v.toDate().toString("dd/MM/yyyy");
    if (tipo == TTipoCampo::DataHora)
        return v.toDateTime().toString("dd/MM/yyyy hh:mm:ss");
    if (tipo == TTipoCampo::Decimal)
        return ExibeDecimal(v, info, info.escala);
    if (tipo == TTipoCampo::Blob)
        return QStringLiteral("(BLOB)");
    return v;
}

QVariant TModeloDataSet::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    const int campo = orientacao == Qt::Horizontal ? campoDa(secao) : -1;
    if (campo < 0 || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    const TColunaModelo* c = declaracaoDa(secao);
    // A declared column shows its title, and otherwise the field name; vertical headers and other
    // roles fall back to the base class above.
    return c ? c->titulo : ds_->campos()[size_t(campo)].nome;
}
