#include "core/ICanalRodada.h"

QString LinhaCancelamento(const QString& oQue) {
    return oQue.isEmpty() ? QStringLiteral("CANCELADO PELO USUÁRIO")
                          : QStringLiteral("CANCELADO PELO USUÁRIO: %1").arg(oQue);
}

void ICanalRodada::registraCancelamento(int linha, const QString& oQue) {
    defineEstadoLinha(linha, eslFalhou);
    adicionaLinhaLog(LinhaCancelamento(oQue));
    zeraBarras();
}
