/*
 * Holds the debit and credit accounts chosen for an expense and the filter text of each. The
 * setters store the value as given and the getters return it unchanged, so nothing is checked or
 * derived here.
 */
#pragma once
#include "core/IPCASP.h"

class TPCASPDespesaResult : public IPCASPDespesaResult {
public:
    QString ContaDebito() const override { return FContaDebito; }
    QString FiltroDebito() const override { return FFiltroDebito; }
    QString ContaCredito() const override { return FContaCredito; }
    QString FiltroCredito() const override { return FFiltroCredito; }
    void SetContaDebito(const QString& Valor) override { FContaDebito = Valor; }
    void SetContaCredito(const QString& Valor) override { FContaCredito = Valor; }
    void SetFiltroDebito(const QString& Valor) override { FFiltroDebito = Valor; }
    void SetFiltroCredito(const QString& Valor) override { FFiltroCredito = Valor; }

private:
    QString FFiltroCredito;
    QString FFiltroDebito;
    QString FContaCredito;
    QString FContaDebito;
};
