#pragma once
// Checks the current-accounts run makes of the journal before and while it builds: the journal is
// posted up to the month's end, revenue and commitment totals agree with the budget modules, and
// every revenue code of the journal is a valid one.
#include "core/TValor.h"
#include <QDate>

class TdmMensais;

class TVerificacoesDiario {
public:
    explicit TVerificacoesDiario(TdmMensais& mensais) : m_(mensais) {}

    // The run's entity journal lock (TABEMPRESA.TRAVA) reaches the month's last day; months 13 and 14 pass.
    bool VerificaTravaDiario();
    // Revenue collected up to the period's last day against the journal's revenue execution.
    bool VerificaReceitasDiario(const QDate& ultimoDia);
    // Commitments issued in the period against the journal's committed expense.
    bool VerificaDespesasDiario(const QDate& primeiroDia, const QDate& ultimoDia);
    // Invalid codes mark the current list row; an empty opening code is named account by account.
    void VerificaCodigoReceita();

private:
    TValor soma(const char* sql, const QDate& primeiroDia, const QDate& ultimoDia);
    TdmMensais& m_;
};
