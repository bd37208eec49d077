#pragma once
// Balance rules that every current-account record applies to its staged rows: balances are stored
// as absolute values with a separate nature "D" or "C".
#include "core/TValor.h"
#include <QString>

class TRegrasSaldo {
public:
    // Negative: "C"; positive: "D"; zero: the nature of the account's class (first digit 1, 3, 5, 7 "D";
    // 2, 4, 6, 8 "C"); an account of no such class gets none (empty), so the document shows the fault.
    static QString NaturezaSaldo(const QString& conta, TValor saldo);
    static TValor ValorAbsoluto(TValor valor);
    // Months 2 to 13 drop the before-period sums of the row; months 1 and 14 keep them.
    static void ZeraMovimentoAnterior(int mes, TValor& creditoAnterior, TValor& debitoAnterior);
};
