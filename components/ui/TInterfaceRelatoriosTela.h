#pragma once
// The report layer's screens: preview, printer dialog, designer, choice of default and layout manager.
// The start-up registers one with DefineInterfaceRelatorios.
#include "components/IInterfaceRelatorios.h"

class QWidget;

class TInterfaceRelatoriosTela : public IInterfaceRelatorios {
public:
    explicit TInterfaceRelatoriosTela(QWidget* janela = nullptr) : janela_(janela) {}
    void visualiza(TRelatorio& relatorio) override;
    bool imprime(TRelatorio& relatorio) override;
    bool desenha(TLayoutRelatorio& layout, const QStringList& campos) override;
    int escolheLayout(const QStringList& nomes) override;
    void gerencia(TGerenciadorLayouts& gerenciador) override;

private:
    QWidget* janela_;
};
