#pragma once
// Read-only table model over a client dataset's visible rows, so any grid can show one.
#include "core/TClientDataSet.h"
#include <QAbstractTableModel>
#include <QVector>

// A column a grid shows: the dataset field, its title and the least width in pixels (0: by contents).
struct TColunaModelo {
    QString campo;
    QString titulo;
    int largura = 0;
};

class TModeloDataSet : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeloDataSet(TClientDataSet* dataSet, QObject* pai = nullptr);
    // Call after the dataset was opened, filtered, sorted or changed.
    void recarrega();
    // Shows only these columns, in this order, under their titles; a field the dataset lacks is left
    // out. Without columns every field shows under its own name.
    void setColunas(const QVector<TColunaModelo>& colunas);
    // The fields shown, in column order.
    QStringList camposVisiveis() const;
    int larguraMinima(int coluna) const;
    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    // The dataset field of a grid column (-1 when there is none).
    int campoDa(int coluna) const;
    const TColunaModelo* declaracaoDa(int coluna) const;
    TClientDataSet* ds_;
    QVector<TColunaModelo> colunas_;
};
