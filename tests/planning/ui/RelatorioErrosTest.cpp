#include "tests/planning/FixturePlanejamento.h"
#include "tests/support/PalavrasPDF.h"
#include <QRegularExpression>

namespace {

class RelatorioErrosTest : public FixturePlanejamento {};

// The error log to PDF: the client's header, the title and every line, the empty one kept.
TEST_F(RelatorioErrosTest, ErrorReportToPdf) {
    // A line longer than the page is wide wraps and keeps every character.
    QString longa = QString::fromUtf8("ERRO: AÇÃO 2001 SEM PRODUTO - ");
    for (int i = 0; longa.size() < 300; ++i)
        longa += QStringLiteral("META%1 ").arg(i, 3, 10, QLatin1Char('0'));
    longa.truncate(300);
    modulo->PreparaRelatorioErros(
        {QString::fromUtf8("ERRO: MÓDULO LOA - FUNÇÃO INVÁLIDA PARA ZELTRA ->0"), "", longa, "fim"});
    ASSERT_NE(modulo->relatorio_erros.DataSet, nullptr);
    EXPECT_EQ(modulo->relatorio_erros.DataSet->recordCount(), 4);
    const QString pdf = principal.pasta() + "/erros.pdf";
    modulo->relatorio_erros.GeraPDF(pdf);
    const QString texto = TextoPDF(pdf);
    EXPECT_TRUE(
        texto.contains(QString::fromUtf8("RELATÓRIOS DE ERROS BÁSICOS PARA GERAÇÃO DOS ARQUIVOS ZELTRA")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("FUNÇÃO INVÁLIDA PARA ZELTRA ->0")));
    EXPECT_TRUE(texto.contains("PREFEITURA MUNICIPAL DE VALE SERENO"));
    EXPECT_TRUE(texto.contains("98765432/0001-98"));
    QString corrido = texto;
    corrido.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(corrido.contains(QString(longa).remove(' '))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Página 1 de 1")));
}

} // namespace
