/*
 * Prints a two-record dataset through TImpressoraRelatorio into a PDF file instead of a real
 * printer. It then checks the page count, the document name, and that both field values appear in
 * the PDF's text.
 */
#include "components/printing/TImpressoraRelatorio.h"
#include "components/TRelatorio.h"
#include "core/TClientDataSet.h"
#include "tests/support/PalavrasPDF.h"
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A printer that writes a PDF stands in for a real one.
TEST(TImpressoraRelatorioTest, PrintsEveryPageUnderTheReportsName) {
    TClientDataSet ds;
    ds.defineCampo("CONTA", TTipoCampo::Texto, 20);
    ds.createDataSet();
    for (const char* conta : {"111110100", "211110100"}) {
        ds.append();
        ds.setFieldValue("CONTA", conta);
        ds.post();
    }
    ds.first();
    TLayoutRelatorio layout;
    TItemLayout conta;
    conta.tipo = TTipoItem::Campo;
    conta.campo = "CONTA";
    // A detail band 400 high is more than a page holds, so each record takes its own page.
    layout.garanteBanda(TTipoBanda::Detalhe, 400).itens = {conta};
    TRelatorio rel("RelContas", layout);
    rel.DataSet = &ds;

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(dir.filePath("impresso.pdf"));
    EXPECT_EQ(TImpressoraRelatorio::Imprime(rel, impressora), 2) << "a detail taller than the page: one each";
    // The printer's document name comes from the report's name.
    EXPECT_EQ(impressora.docName(), "RelContas");

    const QString texto = TextoPDF(dir.filePath("impresso.pdf"));
    EXPECT_TRUE(texto.contains("111110100")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("211110100"));
}

} // namespace
