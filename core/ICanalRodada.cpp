/*
 * Builds the cancel log line, ends a cancelled run on the channel and settles a pending cancel
 * request.
 */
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

bool ICanalRodada::confirmaCancelamento(const std::function<bool()>& pergunta) {
    if (cancelamento_ == Cancelamento::Pedido) {
        // Without a question the request confirms itself; No resets it to none, so a later click
        // asks again.
        const bool sim = !pergunta || pergunta();
        cancelamento_ = sim ? Cancelamento::Confirmado : Cancelamento::Nenhum;
    }
    return cancelamento_ == Cancelamento::Confirmado;
}
