#pragma once
// A report: its layout (and the design-time one it can return to), the dataset it runs over and the
// device it goes to ("Screen", "Printer", "PDF"). Renders bands over the dataset's visible rows, a
// sub-report under each detail row or summary band, and the summary after the last row.
#include "components/TLayoutRelatorio.h"
#include "core/TErroZeltra.h"
#include <QHash>
#include <QImage>
#include <QString>
#include <QVariant>
#include <functional>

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

// Rows of another dataset printed under a detail row (the hook narrows them to that row) or after a
// summary band, with an optional title band before them.
struct TSubRelatorio {
    QString nome;
    TClientDataSet* DataSet = nullptr;
    TBandaLayout titulo; // no items: no title
    TBandaLayout detalhe;
    bool Visible = true;
    // Before the rows are printed; linhaMestre is the main dataset's row (-1 under a summary band).
    std::function<void(int linhaMestre)> AntesDeImprimir;
};

class TRelatorio {
public:
    explicit TRelatorio(const QString& nome, const TLayoutRelatorio& desenho = {});

    QString Name;
    TLayoutRelatorio Layout;
    TClientDataSet* DataSet = nullptr;

    QString DeviceType = kDispositivoTela;
    QString TextFileName; // output file of the "PDF" device
    bool ShowPrintDialog = true;
    QString TituloPDF; // the report's title: the preview's caption and the PDF's title
    QString AutorPDF;
    bool PaginasContinuas = false; // preview shows pages one under the other
    int Zoom = 100;
    bool EmailHabilitado = false;
    bool PDFA = false;
    bool PaginaEmBranco = false; // with no rows, still print the title, header and footer

    std::vector<TSubRelatorio> SubRelatorios;
    TSubRelatorio* SubRelatorio(const QString& nome);
    // Called with a copy of the detail band before each row is drawn: shading, positions, fonts.
    std::function<void(TBandaLayout& banda, int linha)> AntesDetalhe;
    // The value of a field the dataset does not have (computed fields), for a row of that dataset.
    std::function<QVariant(const TClientDataSet& dados, int linha, const QString& campo)> CampoCalculado;
    // Pictures of the image items, by item name.
    QHash<QString, QImage> Imagens;

    // Named item's caption and a named region's visibility; unknown names are ignored.
    void DefineTexto(const QString& item, const QString& texto);
    void MostraRegiao(const QString& regiao, bool visivel);

    // The report's title; its name when it has none.
    QString Titulo() const { return TituloPDF.isEmpty() ? Name : TituloPDF; }

    const TLayoutRelatorio& LayoutOriginal() const { return original_; }
    void RestauraLayoutOriginal() { Layout = original_; }
    // Names of the dataset's columns (for the designer).
    QStringList Campos() const;

    // Draws every page; the dataset's current record is kept. Returns the number of pages.
    int Renderiza(QPagedPaintDevice& dispositivo) const;
    // Through a temporary file renamed at the end; throws TErroRelatorio when the file cannot be
    // written, and then an earlier file of that name is left as it was.
    void GeraPDF(const QString& arquivo) const;
    // To the device set: "PDF" to TextFileName, "Printer", otherwise the preview.
    void Print();

private:
    TLayoutRelatorio original_;
};
