/*
 * Sends a report to a high-resolution QPrinter, after the print dialog when asked, naming the
 * document after the report and letting TRelatorio::Renderiza draw the pages.
 */
#include "components/printing/TImpressoraRelatorio.h"
#include "components/TRelatorio.h"
#include <QPrintDialog>
#include <QPrinter>

bool TImpressoraRelatorio::Imprime(const TRelatorio& relatorio, bool dialogo, QWidget* janela) {
    QPrinter impressora(QPrinter::HighResolution);
    if (dialogo) {
        QPrintDialog d(&impressora, janela);
        if (d.exec() != QDialog::Accepted)
            return false;
    }
    Imprime(relatorio, impressora);
    return true;
}

int TImpressoraRelatorio::Imprime(const TRelatorio& relatorio, QPrinter& impressora) {
    impressora.setDocName(relatorio.Name);
    return relatorio.Renderiza(impressora);
}
