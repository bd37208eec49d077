/*
 * Shared typed test suite for ICanalLicitacao: each test gets a fresh channel from the factory's
 * cria() and drives it only through the interface. The tests require three things. Rows are
 * numbered from 0 in the order they are added, and state or name changes for rows that do not
 * exist (7 or -1) are ignored. limpa clears the rows and the log together. The progress bar keeps
 * its position and its total.
 */
#pragma once
// What every run channel of the procurement screen must do, whatever shows it. An implementation's test
// file instantiates it:
//   INSTANTIATE_TYPED_TEST_SUITE_P(MeuCanal, ContratoCanalLicitacao, ::testing::Types<MinhaFabrica>);
// where the factory has `static std::unique_ptr<ICanalLicitacao> cria();`.
#include "procurement/ICanalLicitacao.h"
#include <gtest/gtest.h>
#include <memory>

template <typename Fabrica> class ContratoCanalLicitacao : public ::testing::Test {
protected:
    // A new channel is created for each test, so tests share no rows and no log.
    std::unique_ptr<ICanalLicitacao> canal = Fabrica::cria();
};

TYPED_TEST_SUITE_P(ContratoCanalLicitacao);

TYPED_TEST_P(ContratoCanalLicitacao, RowsAreNumberedInOrderAndClearedWithTheLog) {
    ICanalLicitacao& c = *this->canal;
    EXPECT_EQ(c.quantidadeLinhas(), 0);
    EXPECT_EQ(c.adicionaLinha({"A.XML", "3", "primeiro", eslAndamento}), 0);
    EXPECT_EQ(c.adicionaLinha({"B.XML", "0", "segundo", eslAndamento}), 1);
    c.defineEstadoLinha(1, eslFalhou);
    c.defineEstadoLinha(7, eslFalhou); // no such row: ignored
    c.defineEstadoLinha(-1, eslFalhou);
    c.defineNomeLinha(1, "B_LT2.XML");
    c.defineNomeLinha(7, "C.XML"); // no such row: ignored
    c.defineNomeLinha(-1, "C.XML");
    c.mostraLinha(1);
    c.adicionaLinhaLog("ERRO: x");
    EXPECT_TRUE(c.textoLog().contains("ERRO: x"));
    EXPECT_EQ(c.quantidadeLinhas(), 2);
    c.limpa();
    EXPECT_EQ(c.quantidadeLinhas(), 0);
    EXPECT_TRUE(c.textoLog().trimmed().isEmpty());
}

TYPED_TEST_P(ContratoCanalLicitacao, TheRecordBarKeepsPositionAndTotal) {
    ICanalLicitacao& c = *this->canal;
    c.defineProgresso(0, 5);
    c.defineProgresso(3, 5);
    EXPECT_EQ(c.totalProgresso(), 5);
    EXPECT_EQ(c.posicaoProgresso(), 3);
    // A zero total puts the position back to 0. defineProgressoTotal, mostraAba and
    // processaMensagens only have to run without failing.
    c.defineProgresso(0, 0);
    EXPECT_EQ(c.posicaoProgresso(), 0);
    c.defineProgressoTotal(1, 2);
}

TYPED_TEST_P(ContratoCanalLicitacao, TheLabelNamesTheFile) {
    ICanalLicitacao& c = *this->canal;
    c.defineRotulo("ZELTRA4_0_REGISTRO_PRECO.XML");
    EXPECT_EQ(c.rotulo(), "ZELTRA4_0_REGISTRO_PRECO.XML");
    c.mostraAba(abaErros);
    c.processaMensagens();
}

// gtest requires every TYPED_TEST_P of the suite to be named here.
REGISTER_TYPED_TEST_SUITE_P(ContratoCanalLicitacao, RowsAreNumberedInOrderAndClearedWithTheLog,
                            TheRecordBarKeepsPositionAndTotal, TheLabelNamesTheFile);
