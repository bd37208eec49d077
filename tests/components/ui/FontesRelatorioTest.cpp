// A printout's "Arial" and "Courier New" drawn in their metric twins where the install step brought them,
// so the layouts keep the widths they were drawn for (or in the faces themselves where a machine has them).
// On a machine without the twins (the printout tests' second font set) there is nothing to check.
#include "components/ImprimeListaErros.h"
#include "components/TRelatorio.h"
#include "core/TClientDataSet.h"
#include <QFontDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iterator>

namespace {

TEST(FontesRelatorio, ArialAndCourierNewPrintInTheirMetricTwins) {
    const QStringList familias = QFontDatabase::families();
    if (!familias.contains("Liberation Sans") || !familias.contains("Liberation Mono"))
        GTEST_SKIP() << "the Liberation faces are not installed";
    TClientDataSet linhas;
    linhas.defineCampo("LINHA", TTipoCampo::Texto);
    linhas.createDataSet();
    linhas.append();
    linhas.setFieldValue("LINHA", QStringLiteral("ERRO: CONTA 111110100 SEM FONTE DE RECURSO"));
    linhas.post();
    // The error log: the client in Arial, the title in Arial bold, the lines in Courier New.
    TRelatorio rel("relatorio_erros", LayoutListaErros("PREFEITURA", "98.765.432/0001-98", "RUA UM, 10", {}));
    rel.DataSet = &linhas;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("erros.pdf");
    rel.GeraPDF(pdf);
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {pdf});
    ASSERT_TRUE(p.waitForFinished(60000));
    // The faces embedded, one a line under pdffonts' header, without a subset's prefix.
    QStringList faces;
    const QStringList saida = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < saida.size(); ++i)
        faces << saida[i].section(' ', 0, 0).section('+', -1);
    faces.sort();
    // Each face is the twin, or the face itself on a machine that has it.
    const struct {
        const char* gemea;
        const char* propria;
    } esperadas[] = {{"LiberationMono", "CourierNewPSMT"},
                     {"LiberationSans", "ArialMT"},
                     {"LiberationSans-Bold", "Arial-BoldMT"}};
    ASSERT_EQ(faces.size(), qsizetype(std::size(esperadas))) << faces.join(' ').toStdString();
    for (const auto& e : esperadas)
        EXPECT_TRUE(faces.contains(e.gemea) || faces.contains(e.propria))
            << e.gemea << " in " << faces.join(' ').toStdString();
}

} // namespace
