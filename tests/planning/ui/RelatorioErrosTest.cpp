#include "tests/planning/FixturePlanejamento.h"
#include "tests/support/TextoPDF.h"

namespace {

class RelatorioErrosTest : public FixturePlanejamento {};

// The error log to PDF: the client's header, the title and every line, the empty one kept.
TEST_F(RelatorioErrosTest, ErrorReportToPdf) {
    modulo->PreparaRelatorioErros(
        {QString::fromUtf8("ERRO: MÓDULO LOA - FUNÇÃO INVÁLIDA PARA ZELTRA ->0"), "", "fim"});
    ASSERT_NE(modulo->relatorio_erros.DataSet, nullptr);
    EXPECT_EQ(modulo->relatorio_erros.DataSet->recordCount(), 3);
    const QString pdf = principal.pasta() + "/erros.pdf";
    modulo->relatorio_erros.GeraPDF(pdf);
    const QString texto = TextoPDF(pdf, false);
    EXPECT_TRUE(
        texto.contains(QString::fromUtf8("RELATÓRIOS DE ERROS BÁSICOS PARA GERAÇÃO DOS ARQUIVOS ZELTRA")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("FUNÇÃO INVÁLIDA PARA ZELTRA ->0")));
    EXPECT_TRUE(texto.contains("PREFEITURA MUNICIPAL DE VALE SERENO"));
    EXPECT_TRUE(texto.contains("98765432/0001-98"));
}

} // namespace
