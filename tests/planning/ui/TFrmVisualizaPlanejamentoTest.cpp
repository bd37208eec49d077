// The planning file viewer offscreen on the test documents.
#include "planning/ui/TFrmVisualizaPlanejamento.h"
#include "core/Mensagens.h"
#include "tests/support/BancoTeste.h"
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Visualizador : public ::testing::Test {
protected:
    void SetUp() override { DefineMensageiro(&mensageiro); }
    void TearDown() override { DefineMensageiro(nullptr); }
    QStringList coluna(QTableWidget* g, const QString& titulo) {
        QStringList r;
        for (int c = 0; c < g->columnCount(); ++c)
            if (g->horizontalHeaderItem(c)->text() == titulo)
                for (int l = 0; l < g->rowCount(); ++l)
                    r << g->item(l, c)->text();
        return r;
    }
    TMensageiroRoteiro mensageiro;
    TFrmVisualizaPlanejamento tela;
};

// An initial LOA: totals, both kinds of programme, and the indicators and actions of the one chosen.
TEST_F(Visualizador, InitialBudgetFileShowsProgrammesAndTheirRows) {
    tela.caminho(tlLOAInicial)->setText(DadosTeste("planning/loainicial.xml"));
    ASSERT_TRUE(tela.abre(tlLOAInicial));
    EXPECT_TRUE(tela.totais(tlLOAInicial).contains("Qtd.Programas: 2"));
    EXPECT_TRUE(tela.totais(tlLOAInicial).contains("Valor Total dos Programas: 50100000.00"));
    EXPECT_EQ(coluna(tela.programas(tlLOAInicial, true), "CodigoPrograma"), QStringList({"0001"}));
    EXPECT_EQ(coluna(tela.programas(tlLOAInicial, false), "CodigoPrograma"), QStringList({"0002"}));
    EXPECT_EQ(coluna(tela.acoes(tlLOAInicial, false), "ValorCustoFinanceiro"), QStringList({"2100000.00"}));
    EXPECT_EQ(coluna(tela.metas(tlLOAInicial, true), "IndiceFuturo"), QStringList({"96"}));
    EXPECT_TRUE(mensageiro.textos().isEmpty());
}

// A registers file is not an initial LOA: its message, the tab stays empty; a malformed file the same.
TEST_F(Visualizador, WrongOrMalformedFileIsRefused) {
    tela.caminho(tlLOAInicial)->setText(DadosTeste("planning/cadastroplanejamento.xml"));
    EXPECT_FALSE(tela.abre(tlLOAInicial));
    EXPECT_EQ(mensageiro.textos().value(0),
              QString::fromUtf8("Arquivo informado não pertence a LOA Inicial!!!"));
    EXPECT_EQ(tela.programas(tlLOAInicial, true)->rowCount(), 0);

    QTemporaryDir pasta;
    QFile ruim(pasta.filePath("ruim.xml"));
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
    ruim.write("<LOAAtualizada><sem fim>");
    ruim.close();
    tela.caminho(tlLOAAtualizada)->setText(ruim.fileName());
    EXPECT_FALSE(tela.abre(tlLOAAtualizada));
    EXPECT_TRUE(mensageiro.textos().last().contains("não é um arquivo XML válido"));

    tela.caminho(tlPPAAtualizado)->setText(" ");
    EXPECT_FALSE(tela.abre(tlPPAAtualizado));
    EXPECT_EQ(mensageiro.textos().last(), QStringLiteral("Informe o arquivo XML!!!"));
}

} // namespace
