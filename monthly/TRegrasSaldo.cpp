#include "monthly/TRegrasSaldo.h"

QString TRegrasSaldo::NaturezaSaldo(const QString& conta, double saldo) {
    if (saldo < 0)
        return QStringLiteral("C");
    if (saldo > 0)
        return QStringLiteral("D");
    const QChar classe = conta.isEmpty() ? QChar() : conta.at(0);
    if (classe == '1' || classe == '3' || classe == '5' || classe == '7')
        return QStringLiteral("D");
    if (classe == '2' || classe == '4' || classe == '6' || classe == '8')
        return QStringLiteral("C");
    return {};
}

double TRegrasSaldo::ValorAbsoluto(double valor) {
    return valor >= 0 ? valor : valor * -1;
}

void TRegrasSaldo::ZeraMovimentoAnterior(int mes, double& creditoAnterior, double& debitoAnterior) {
    if (mes >= 2 && mes <= 13) {
        creditoAnterior = 0;
        debitoAnterior = 0;
    }
}
