#pragma once
// The trial-balance grid: the rows of cdsbalancete with the account through the module's mask, followed by
// the computed columns CC and the debit and credit sides of the opening and final balances.
#include "core/TModeloDataSet.h"

class TDmBalanceteZELTRA;

class TModeloBalancete : public TModeloDataSet {
public:
    explicit TModeloBalancete(TDmBalanceteZELTRA* bal, QObject* pai = nullptr);
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    TDmBalanceteZELTRA* bal_;
};
