#pragma once
// A report: its layout (and the design-time one it can return to), the dataset it runs over and the
// device it goes to ("Screen", "Printer", "PDF"). Renders bands over the dataset's visible rows.
#include "components/TLayoutRelatorio.h"
#include "core/TErroZeltra.h"
#include <QString>

class TClientDataSet;
class QPagedPaintDevice;

// A print that could not be completed (file not writable, no printer).
class TErroRelatorio : public TErroZeltra {
public:
    explicit TErroRelatorio(const QString& mensagem) : TErroZeltra(mensagem), mensagem_(mensagem) {}
    QString mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

inline const QString kDispositivoTela = QStringLiteral("Screen");
inline const QString kDispositivoImpressora = QStringLiteral("Printer");
inline const QString kDispositivoPDF = QStringLiteral("PDF");

class TRelatorio {
public:
    explicit TRelatorio(const QString& nome, const TLayoutRelatorio& desenho = {});

    QString Name;
    TLayoutRelatorio Layout;
    TClientDataSet* DataSet = nullptr;

    QString DeviceType = kDispositivoTela;
    QString TextFileName; // output file of the "PDF" device
    bool ShowPrintDialog = true;
    QString TituloPDF;
    QString AutorPDF;
    bool PaginasContinuas = false; // preview shows pages one under the other
    int Zoom = 100;
    bool EmailHabilitado = false;
    bool PDFA = false;
    bool PaginaEmBranco = false; // with no rows, still print the title, header and footer

    const TLayoutRelatorio& LayoutOriginal() const { return original_; }
    void RestauraLayoutOriginal() { Layout = original_; }
    // Names of the dataset's columns (for the designer).
    QStringList Campos() const;

    // Draws every page; the dataset's current record is kept. Returns the number of pages.
    int Renderiza(QPagedPaintDevice& dispositivo) const;
    // Throws TErroRelatorio when the file cannot be written.
    void GeraPDF(const QString& arquivo) const;
    // To the device set: "PDF" to TextFileName, "Printer", otherwise the preview.
    void Print();

private:
    TLayoutRelatorio original_;
};
