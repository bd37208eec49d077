#pragma once
// The messenger on screen: a modal Qt message box with Portuguese captions and buttons.
#include "core/Mensagens.h"

class QMessageBox;

class TMensageiroTela : public IMensageiro {
public:
    int mostra(const TPedidoMensagem& pedido) override;
    int mostraTela(const TPedidoMensagem&, const std::function<int()>& abre) override { return abre(); }
    // Builds the box without showing it (tests inspect it).
    static QMessageBox* criaCaixa(const TPedidoMensagem& pedido);
};
