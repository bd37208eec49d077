/*
 * Prepares a report's output settings and prints it. Both public functions end in imprime, which
 * turns a TErroRelatorio into an error message and a false result; any other exception passes on.
 */
#include "components/ImprimeRelatorio.h"
#include "components/TRelatorio.h"
#include "core/Mensagens.h"

namespace {
bool imprime(TRelatorio& r) {
    try {
        r.Print();
        return true;
    } catch (const TErroRelatorio& e) {
        Mensagem(e.mensagem(), mtError);
        return false;
    }
}
} // namespace

bool ImprimeRelatorio(TRelatorio& Relatorio, const QString& ArquivoPDF, const QString&, const QString&,
                      const QString&) {
    Relatorio.PaginasContinuas = true;
    Relatorio.Zoom = 100;
    Relatorio.EmailHabilitado = true;
    Relatorio.PDFA = true;
    Relatorio.PaginaEmBranco = true;
    // Only blanks count as no file: a name made of spaces takes the device path, and a device
    // already set, such as the printer, is left as it is.
    if (!ArquivoPDF.trimmed().isEmpty()) {
        Relatorio.DeviceType = kDispositivoPDF;
        Relatorio.TextFileName = ArquivoPDF.trimmed();
        Relatorio.ShowPrintDialog = false;
        if (Relatorio.AutorPDF.isEmpty())
            Relatorio.AutorPDF = kAutorPDF;
    } else if (Relatorio.DeviceType.isEmpty()) {
        Relatorio.DeviceType = kDispositivoTela;
    }
    return imprime(Relatorio);
}

bool ImprimeParaArquivo(TRelatorio& Relatorio, const QString& Dispositivo, const QString& Arquivo) {
    Relatorio.DeviceType = Dispositivo;
    Relatorio.TextFileName = Arquivo;
    Relatorio.ShowPrintDialog = false;
    Relatorio.AutorPDF = kAutorPDF;
    if (Relatorio.TituloPDF.isEmpty())
        Relatorio.TituloPDF = Relatorio.Name;
    const bool ok = imprime(Relatorio);
    // Restored whether or not printing worked; the file name and the author stay as set.
    Relatorio.DeviceType = kDispositivoTela;
    Relatorio.ShowPrintDialog = true;
    return ok;
}
