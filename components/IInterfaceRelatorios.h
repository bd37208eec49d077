#pragma once
// What the report layer asks of the screen: preview, print dialog, layout designer, choice among
// several default layouts and the layout manager. Screens register theirs; headless runs keep the default.
#include <QStringList>

class TRelatorio;
class TLayoutRelatorio;
class TGerenciadorLayouts;

class IInterfaceRelatorios {
public:
    virtual ~IInterfaceRelatorios() = default;
    virtual void visualiza(TRelatorio& relatorio) = 0;
    // On a printer, through the printer dialog when the report asks for it; false when the user
    // cancelled. The printer lives with the screens: the report layer itself never links printing.
    virtual bool imprime(TRelatorio& relatorio) = 0;
    // Edits the layout in place; false when the user cancelled. campos: the dataset's columns.
    virtual bool desenha(TLayoutRelatorio& layout, const QStringList& campos) = 0;
    // Index of the chosen name, or -1 to keep the report's own design.
    virtual int escolheLayout(const QStringList& nomes) = 0;
    virtual void gerencia(TGerenciadorLayouts& gerenciador) = 0;
};

// Headless: no preview, no printer (an error), designer and manager do nothing, the first name is chosen.
class TInterfaceRelatoriosSemTela : public IInterfaceRelatorios {
public:
    void visualiza(TRelatorio&) override {}
    bool imprime(TRelatorio& relatorio) override; // throws TErroRelatorio
    bool desenha(TLayoutRelatorio&, const QStringList&) override { return false; }
    int escolheLayout(const QStringList& nomes) override { return nomes.isEmpty() ? -1 : 0; }
    void gerencia(TGerenciadorLayouts&) override {}
};

IInterfaceRelatorios& InterfaceRelatorios();
// nullptr restores the headless one.
void DefineInterfaceRelatorios(IInterfaceRelatorios* interface);
