#pragma once
// Prints a report on a printer. The one place that links Qt's printing: the report layer draws on any
// paged device and reaches the printer only through the screens' report interface.
class TRelatorio;
class QPrinter;
class QWidget;

class TImpressoraRelatorio {
public:
    // The printer dialog first when asked; false when the user cancelled it. Throws TErroRelatorio
    // when the report cannot be drawn.
    static bool Imprime(const TRelatorio& relatorio, bool dialogo, QWidget* janela = nullptr);
    // On a printer already chosen, named after the report. Returns the number of pages.
    static int Imprime(const TRelatorio& relatorio, QPrinter& impressora);
};
