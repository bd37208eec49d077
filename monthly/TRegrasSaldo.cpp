/*
 * Static helpers that turn a signed balance into a nature letter and an absolute value, and clear
 * the before-period sums for months 2 to 13.
 */
#include "monthly/TRegrasSaldo.h"

QString TRegrasSaldo::NaturezaSaldo(const QString& conta, TValor saldo) {
    if (saldo < TValor())
        return QStringLiteral("C");
    if (saldo > TValor())
        return QStringLiteral("D");
    // An empty account code yields a null QChar, which matches no class digit, so the empty nature
    // is returned.
    const QChar classe = conta.isEmpty() ? QChar() : conta.at(0);
    if (classe == '1' || classe == '3' || classe == '5' || classe == '7')
        return QStringLiteral("D");
    if (classe == '2' || classe == '4' || classe == '6' || classe == '8')
        return QStringLiteral("C");
    return {};
}

TValor TRegrasSaldo::ValorAbsoluto(TValor valor) {
    return valor >= TValor() ? valor : -valor;
}

void TRegrasSaldo::ZeraMovimentoAnterior(int mes, TValor& creditoAnterior, TValor& debitoAnterior) {
    if (mes >= 2 && mes <= 13) {
        creditoAnterior = TValor();
        debitoAnterior = TValor();
    }
}
