/*
 * Turns exception text back from UTF-8 and shows program errors in a warning box.
 */
#include "core/TErroZeltra.h"
#include "core/Mensagens.h"

QString TextoDoErro(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

void TErroZeltra::mostra() const {
    MensagemTitulo(mensagem(), QStringLiteral("Atenção"), mtWarning);
}
