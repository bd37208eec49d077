/*
 * Shows the report layer's dialogs, each one parented to janela_ and run modally.
 */
#include "components/ui/TInterfaceRelatoriosTela.h"
#include "components/TRelatorio.h"
#include "components/printing/TImpressoraRelatorio.h"
#include "components/ui/TFrmDesenhoLayout.h"
#include "components/ui/TFrmGerenciadorLayout.h"
#include "components/ui/TFrmVisualizaRelatorio.h"
#include <QInputDialog>

void TInterfaceRelatoriosTela::visualiza(TRelatorio& relatorio) {
    TFrmVisualizaRelatorio f(relatorio, janela_);
    f.exec();
}

bool TInterfaceRelatoriosTela::imprime(TRelatorio& relatorio) {
    return TImpressoraRelatorio::Imprime(relatorio, relatorio.ShowPrintDialog, janela_);
}

bool TInterfaceRelatoriosTela::desenha(TLayoutRelatorio& layout, const QStringList& campos) {
    TFrmDesenhoLayout f(layout, campos, janela_);
    if (f.exec() != QDialog::Accepted)
        return false;
    // The designer's layout is copied back only when the dialog is accepted, so a cancelled edit
    // leaves the caller's layout as it was.
    layout = f.layout();
    return true;
}

int TInterfaceRelatoriosTela::escolheLayout(const QStringList& nomes) {
    bool ok = false;
    const QString nome = QInputDialog::getItem(
        janela_, "Layouts", "Há mais de um layout padrão. Escolha o layout:", nomes, 0, false, &ok);
    // Cancelling gives -1. Otherwise the index of the chosen name is returned, and with duplicate
    // names that is the first match.
    return ok ? int(nomes.indexOf(nome)) : -1;
}

void TInterfaceRelatoriosTela::gerencia(TGerenciadorLayouts& gerenciador) {
    TFrmGerenciadorLayout f(gerenciador, janela_);
    f.exec();
}
