#pragma once
// Read-only table model over a client dataset's visible rows, so any grid can show one.
#include "core/TClientDataSet.h"
#include <QAbstractTableModel>

class TModeloDataSet : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeloDataSet(TClientDataSet* dataSet, QObject* pai = nullptr);
    // Call after the dataset was opened, filtered, sorted or changed.
    void recarrega();
    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    TClientDataSet* ds_;
};
