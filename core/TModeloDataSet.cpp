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

int TModeloDataSet::rowCount(const QModelIndex& pai) const {
    return pai.isValid() || !ds_->active() ? 0 : ds_->recordCount();
}

int TModeloDataSet::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : int(ds_->campos().size());
}

QVariant TModeloDataSet::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid())
        return {};
    const QVariant v = ds_->valor(indice.row(), indice.column());
    if (papel == Qt::EditRole)
        return v;
    if (papel != Qt::DisplayRole)
        return {};
    const TTipoCampo tipo = ds_->campos()[size_t(indice.column())].tipo;
    if (v.isNull())
        return QString();
    if (tipo == TTipoCampo::Data)
        return v.toDate().toString("dd/MM/yyyy");
    if (tipo == TTipoCampo::DataHora)
        return v.toDateTime().toString("dd/MM/yyyy hh:mm:ss");
    if (tipo == TTipoCampo::Decimal) {
        const TInfoCampo& campo = ds_->campos()[size_t(indice.column())];
        return ExibeDecimal(v, campo, campo.escala);
    }
    if (tipo == TTipoCampo::Blob)
        return QStringLiteral("(BLOB)");
    return v;
}

QVariant TModeloDataSet::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (papel != Qt::DisplayRole || orientacao != Qt::Horizontal || secao < 0 ||
        size_t(secao) >= ds_->campos().size())
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    return ds_->campos()[size_t(secao)].nome;
}
