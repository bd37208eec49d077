// The planning file viewer offscreen on the test documents.
#include "planning/ui/TFrmVisualizaPlanejamento.h"
#include "components/ui/TDBGrid.h"
#include "core/Mensagens.h"
#include "tests/support/BancoTeste.h"
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the viewer with no database, with messages routed to a scripted messenger that records each
// box instead of showing it.
class Visualizador : public ::testing::Test {
protected:
    // The messenger is installed before each test and removed before the fixture and its messenger
    // are destroyed.
    void SetUp() override { DefineMensageiro(&mensageiro); }
    void TearDown() override { DefineMensageiro(nullptr); }
    // Gives the displayed text of every row under the column with this title, mapping the title to
    // its field and the field to a model column; an unknown title gives an empty list.
    static QStringList coluna(const TDBGrid* g, const QString& titulo) {
        QStringList r;
        for (const TColunaGrade& c : g->ColunasVisiveis())
            if (c.titulo == titulo)
                for (int l = 0; l < g->model()->rowCount(); ++l)
                    r << g->model()->index(l, g->colunaDoCampo(c.campo)).data().toString();
        return r;
    }
    static QStringList titulos(const TDBGrid* g) {
        QStringList r;
        for (const TColunaGrade& c : g->ColunasVisiveis())
            r << c.titulo;
        return r;
    }
    TMensageiroRoteiro mensageiro;
    // As a member, the viewer is new for each test and starts with empty tabs.
    TFrmVisualizaPlanejamento tela;
};

// An initial LOA: totals, both kinds of programme, and the indicators and actions of the one chosen.
TEST_F(Visualizador, InitialBudgetFileShowsProgrammesAndTheirRows) {
    // A tab loads when its path box holds the file and abre is called for that kind.
    tela.caminho(tlLOAInicial)->setText(DadosTeste("planning/loainicial.xml"));
    ASSERT_TRUE(tela.abre(tlLOAInicial));
    EXPECT_TRUE(tela.totais(tlLOAInicial).contains("Qtd.Programas: 2"));
    EXPECT_TRUE(tela.totais(tlLOAInicial).contains("Valor Total dos Programas: 50.100.000,00"))
        << tela.totais(tlLOAInicial).toStdString();
    // The flag, named continuado in the cases below, chooses the grid for one kind of programme:
    // true lists 0001, false lists 0002.
    EXPECT_EQ(coluna(tela.programas(tlLOAInicial, true), "Programa"), QStringList({"0001"}));
    EXPECT_EQ(coluna(tela.programas(tlLOAInicial, false), "Programa"), QStringList({"0002"}));
    EXPECT_EQ(coluna(tela.acoes(tlLOAInicial, false), "Custo Financeiro"), QStringList({"2.100.000,00"}));
    EXPECT_EQ(coluna(tela.metas(tlLOAInicial, true), QString::fromUtf8("Índice Futuro")),
              QStringList({"96,00"}));
    // every grid of the tab under its declared columns and plain titles
    EXPECT_EQ(titulos(tela.programas(tlLOAInicial, true)),
              (QStringList{"Programa", QString::fromUtf8("Órgão"), "Custo Anual do Programa"}));
    EXPECT_EQ(
        titulos(tela.metas(tlLOAInicial, false)),
        (QStringList{"Indicador", QString::fromUtf8("Índice Recente"), QString::fromUtf8("Índice Futuro")}));
    const QStringList acoes = titulos(tela.acoes(tlLOAInicial, false));
    EXPECT_TRUE(acoes.contains("Projativ")) << acoes.join(", ").toStdString();
    // A title equal to its upper-case form reads as a raw field name, so each title must contain a
    // lower-case letter.
    for (const QString& t : acoes)
        EXPECT_NE(t, t.toUpper()) << t.toStdString();
    // A valid file must load without raising any message.
    EXPECT_TRUE(mensageiro.textos().isEmpty());
}

// Physical goals, indices and quantities show as the amounts beside them do, on every tab.
TEST_F(Visualizador, EveryNumberShowsAsTheAmountsDo) {
    // Each case gives a tab and its file, the programme kind, the grid, and the text expected in
    // the first row under one title; numbers use dots for thousands and commas for decimals.
    struct Caso {
        const char* nome;
        TTipoLeitura tipo;
        const char* arquivo;
        bool continuado;
        bool acoes; // the actions' grid, else the indicators'
        const char* titulo;
        const char* valor;
    };
    const Caso casos[] = {
        {"initial LOA, physical goal", tlLOAInicial, "loainicial.xml", false, true, "Meta Física", "18,00"},
        {"initial LOA, its cost beside it", tlLOAInicial, "loainicial.xml", false, true, "Custo Financeiro",
         "2.100.000,00"},
        {"initial LOA, recent index", tlLOAInicial, "loainicial.xml", true, false, "Índice Recente", "80,00"},
        {"updated LOA, physical goal", tlLOAAtualizada, "loaatualizada.xml", true, true, "Meta Física",
         "18,00"},
        {"updated PPA, goal of the first year", tlPPAAtualizado, "ppaatualizado.xml", true, true,
         "Meta Física Ano 1", "3,00"},
        {"updated PPA, indicator's quantity", tlPPAAtualizado, "ppaatualizado.xml", true, false,
         "Quantidade Ano 1", "10,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        tela.caminho(c.tipo)->setText(DadosTeste(QStringLiteral("planning/") + QLatin1String(c.arquivo)));
        ASSERT_TRUE(tela.abre(c.tipo));
        const TDBGrid* g = c.acoes ? tela.acoes(c.tipo, c.continuado) : tela.metas(c.tipo, c.continuado);
        // value(0) gives an empty string when the column is missing, so a wrong title fails as a
        // mismatch rather than crashing.
        EXPECT_EQ(coluna(g, QString::fromUtf8(c.titulo)).value(0), QString::fromUtf8(c.valor));
    }
    // An index with more decimals than an amount shows them all.
    QFile original(DadosTeste("planning/loainicial.xml"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray xml = original.readAll();
    // Asserting the tag first ensures the replacement below really changes the copied file.
    ASSERT_TRUE(xml.contains("<IndiceRecente>80</IndiceRecente>"));
    xml.replace("<IndiceRecente>80</IndiceRecente>", "<IndiceRecente>0.125</IndiceRecente>");
    QTemporaryDir pasta;
    QFile copia(pasta.filePath("loainicial.xml"));
    ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
    copia.write(xml);
    copia.close();
    tela.caminho(tlLOAInicial)->setText(copia.fileName());
    ASSERT_TRUE(tela.abre(tlLOAInicial));
    // 0.125 has three decimals, and "0,125" shows that all of them are kept, not cut to the two
    // places the amounts use.
    EXPECT_EQ(coluna(tela.metas(tlLOAInicial, true), QStringLiteral("Índice Recente")).value(0), "0,125");
}

// A registers file is not an initial LOA: its message, the tab stays empty; a malformed file the same.
TEST_F(Visualizador, WrongOrMalformedFileIsRefused) {
    tela.caminho(tlLOAInicial)->setText(DadosTeste("planning/cadastroplanejamento.xml"));
    EXPECT_FALSE(tela.abre(tlLOAInicial));
    EXPECT_EQ(mensageiro.textos().value(0),
              QString::fromUtf8("Arquivo informado não pertence a LOA Inicial!!!"));
    // A refused file leaves the tab's grid with no rows.
    EXPECT_EQ(tela.programas(tlLOAInicial, true)->model()->rowCount(), 0);

    QTemporaryDir pasta;
    QFile ruim(pasta.filePath("ruim.xml"));
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
    // The element is never closed, so the file does not parse as XML.
    ruim.write("<LOAAtualizada><sem fim>");
    ruim.close();
    tela.caminho(tlLOAAtualizada)->setText(ruim.fileName());
    EXPECT_FALSE(tela.abre(tlLOAAtualizada));
    EXPECT_TRUE(mensageiro.textos().last().contains("não é um arquivo XML válido"));

    // A path of a single space counts as no file at all.
    tela.caminho(tlPPAAtualizado)->setText(" ");
    EXPECT_FALSE(tela.abre(tlPPAAtualizado));
    EXPECT_EQ(mensageiro.textos().last(), QStringLiteral("Informe o arquivo XML!!!"));
}

} // namespace
