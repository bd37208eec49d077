/*
 * A typed, parameterised GoogleTest suite states what every ICanalMensal implementation must do,
 * whatever shows it. It covers rows that are numbered in order and cleared together, bar positions
 * clamped to their total, log emptiness, and the caption and part boxes. Each test takes a fresh
 * channel from the factory's `cria()` through the fixture's field. REGISTER_TYPED_TEST_SUITE_P
 * names all four tests. Three inline helpers after it add a row, fill both bars and sum their
 * positions.
 */
#pragma once
// What every run channel must do, whatever shows it. An implementation's test file instantiates it:
//   INSTANTIATE_TYPED_TEST_SUITE_P(MeuCanal, ContratoCanalMensal, ::testing::Types<MinhaFabrica>);
// where the factory has `static std::unique_ptr<ICanalMensal> cria();`.
#include "monthly/ICanalMensal.h"
#include <gtest/gtest.h>
#include <memory>

template <typename Fabrica> class ContratoCanalMensal : public ::testing::Test {
protected:
    // The initializer runs as each test object is built, so no channel state carries from one test
    // to the next.
    std::unique_ptr<ICanalMensal> canal = Fabrica::cria();
};

TYPED_TEST_SUITE_P(ContratoCanalMensal);

TYPED_TEST_P(ContratoCanalMensal, RowsAreNumberedInOrderAndClearedTogether) {
    ICanalMensal& c = *this->canal;
    EXPECT_EQ(c.quantidadeLinhas(), 0);
    // adicionaLinha returns the new row's index: 0 for the first row, then 1.
    EXPECT_EQ(c.adicionaLinha({"A.XML", "3", "primeiro", eslAndamento}), 0);
    EXPECT_EQ(c.adicionaLinha({"A.XML", "0", "segundo", eslAndamento}), 1);
    c.defineEstadoLinha(1, eslFalhou);
    // Indexes past either end must be ignored rather than fail, and the row count stays at 2.
    c.defineEstadoLinha(7, eslFalhou); // no such row: ignored
    c.defineEstadoLinha(-1, eslFalhou);
    c.defineRegistrosLinha(0, "5");
    c.defineRegistrosLinha(7, "5"); // no such row: ignored
    c.defineRegistrosLinha(-1, "5");
    c.mostraLinha(1);
    EXPECT_EQ(c.quantidadeLinhas(), 2);
    c.limpaLista();
    EXPECT_EQ(c.quantidadeLinhas(), 0);
}

TYPED_TEST_P(ContratoCanalMensal, BarsStayWithinTheirTotal) {
    ICanalMensal& c = *this->canal;
    c.defineTotalBarra(TBarra::Progresso, 5);
    c.definePosicaoBarra(TBarra::Progresso, 3);
    EXPECT_EQ(c.totalBarra(TBarra::Progresso), 5);
    EXPECT_EQ(c.posicaoBarra(TBarra::Progresso), 3);
    // A position past the total is clamped to it: 9 with a total of 5 reads back as 5.
    c.definePosicaoBarra(TBarra::Progresso, 9);
    EXPECT_EQ(c.posicaoBarra(TBarra::Progresso), 5);
    // Lowering the total to 2 pulls the stored position of 5 down to 2.
    c.defineTotalBarra(TBarra::Progresso, 2);
    EXPECT_EQ(c.posicaoBarra(TBarra::Progresso), 2);
    // The two bars are apart.
    EXPECT_EQ(c.totalBarra(TBarra::Progtotal), 0);
    EXPECT_EQ(c.posicaoBarra(TBarra::Progtotal), 0);
}

TYPED_TEST_P(ContratoCanalMensal, AnEmptyLineMakesTheLogNotEmpty) {
    ICanalMensal& c = *this->canal;
    EXPECT_TRUE(c.textoLog().isEmpty());
    // Even an empty string must leave the log text non-empty.
    c.adicionaLinhaLog("");
    EXPECT_FALSE(c.textoLog().isEmpty());
    c.adicionaLinhaLog("ERRO: x");
    EXPECT_TRUE(c.textoLog().contains("ERRO: x"));
    c.limpaLog();
    EXPECT_TRUE(c.textoLog().isEmpty());
}

TYPED_TEST_P(ContratoCanalMensal, CaptionAndPartBoxes) {
    ICanalMensal& c = *this->canal;
    c.defineLegenda("CONTAS-CORRENTES_A.XML");
    EXPECT_EQ(c.legenda(), "CONTAS-CORRENTES_A.XML");
    // No part box starts checked, at index 0 or index 8.
    EXPECT_FALSE(c.parteMarcada(0));
    EXPECT_FALSE(c.parteMarcada(8));
}

REGISTER_TYPED_TEST_SUITE_P(ContratoCanalMensal, RowsAreNumberedInOrderAndClearedTogether,
                            BarsStayWithinTheirTotal, AnEmptyLineMakesTheLogNotEmpty, CaptionAndPartBoxes);

// For the run-channel contract of a monthly channel.
inline int LinhaEmAndamento(ICanalMensal& c) {
    return c.adicionaLinha({"A.XML", "1", "linha", eslAndamento});
}
inline void EncheBarras(ICanalMensal& c) {
    // Each bar gets a total of 5 and a position of 3, so SomaBarras returns 6 afterwards.
    for (TBarra b : {TBarra::Progresso, TBarra::Progtotal}) {
        c.defineTotalBarra(b, 5);
        c.definePosicaoBarra(b, 3);
    }
}
inline int SomaBarras(const ICanalMensal& c) {
    return c.posicaoBarra(TBarra::Progresso) + c.posicaoBarra(TBarra::Progtotal);
}
