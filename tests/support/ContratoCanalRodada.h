#pragma once
// What every run channel must do about a run's cancel, whatever subsystem or screen shows it. An
// implementation's test file instantiates it:
//   INSTANTIATE_TYPED_TEST_SUITE_P(MeuCanal, ContratoCanalRodada, ::testing::Types<MinhaSonda>);
// where the probe has `using Canal = …;` and
//   static std::unique_ptr<Canal> cria();
//   static int linha(Canal&);             // adds a row in progress, returns its index
//   static int estado(Canal&, int linha); // the row's state
//   static QString log(Canal&);           // the error log as shown
//   static void enche(Canal&);            // moves every bar off zero
//   static int barras(Canal&);            // the sum of the bars' positions
#include "core/ICanalRodada.h"
#include <gtest/gtest.h>
#include <memory>

template <typename Sonda> class ContratoCanalRodada : public ::testing::Test {
protected:
    std::unique_ptr<typename Sonda::Canal> canal = Sonda::cria();
};

TYPED_TEST_SUITE_P(ContratoCanalRodada);

TYPED_TEST_P(ContratoCanalRodada, ACancelRequestHoldsUntilTheRunResumes) {
    ICanalRodada& c = *this->canal;
    EXPECT_FALSE(c.cancelamentoPedido());
    EXPECT_FALSE(c.cancelado());
    c.pedeCancelamento();
    EXPECT_TRUE(c.cancelado());
    c.processaMensagens();
    EXPECT_TRUE(c.cancelamentoPedido()) << "letting the screen run keeps the request";
    c.retomaRodada();
    EXPECT_FALSE(c.cancelado());
}

// One request, one answer, whichever point of the run sees it first: "No" withdraws it, so a later point
// asks nothing; "Yes" holds for every later point without asking, a second click included; a new
// request after a "No" is asked again. Without a question the request is its own answer.
TYPED_TEST_P(ContratoCanalRodada, ACancelRequestIsAnsweredOnce) {
    ICanalRodada& c = *this->canal;
    int perguntas = 0;
    bool sim = false;
    const auto pergunta = [&] {
        ++perguntas;
        return sim;
    };
    EXPECT_FALSE(c.confirmaCancelamento(pergunta));
    EXPECT_EQ(perguntas, 0) << "nothing to ask without a request";
    c.pedeCancelamento();
    EXPECT_FALSE(c.confirmaCancelamento(pergunta));
    EXPECT_FALSE(c.confirmaCancelamento(pergunta));
    EXPECT_EQ(perguntas, 1);
    EXPECT_FALSE(c.cancelamentoPedido());
    sim = true;
    c.pedeCancelamento();
    EXPECT_TRUE(c.confirmaCancelamento(pergunta));
    c.pedeCancelamento();
    EXPECT_TRUE(c.confirmaCancelamento(pergunta));
    EXPECT_EQ(perguntas, 2);
    EXPECT_TRUE(c.cancelamentoConfirmado());
    c.retomaRodada();
    EXPECT_FALSE(c.cancelamentoConfirmado());
    c.pedeCancelamento();
    EXPECT_TRUE(c.confirmaCancelamento());
    EXPECT_EQ(perguntas, 2);
}

TYPED_TEST_P(ContratoCanalRodada, ACancelledRunSaysSo) {
    using Sonda = TypeParam;
    auto& c = *this->canal;
    Sonda::linha(c);
    const int linha = Sonda::linha(c);
    Sonda::enche(c);
    ASSERT_NE(Sonda::barras(c), 0);
    EXPECT_EQ(Sonda::estado(c, linha), int(eslAndamento));
    static_cast<ICanalRodada&>(c).registraCancelamento(linha, QStringLiteral("ARQUIVO_A.XML"));
    EXPECT_EQ(Sonda::estado(c, linha), int(eslFalhou));
    EXPECT_EQ(Sonda::estado(c, 0), int(eslAndamento)) << "only the interrupted row";
    EXPECT_TRUE(Sonda::log(c).contains(LinhaCancelamento(QStringLiteral("ARQUIVO_A.XML"))))
        << Sonda::log(c).toStdString();
    EXPECT_EQ(Sonda::barras(c), 0);
}

TYPED_TEST_P(ContratoCanalRodada, ACancelBeforeAnyRowStillReachesTheLog) {
    using Sonda = TypeParam;
    auto& c = *this->canal;
    static_cast<ICanalRodada&>(c).registraCancelamento(-1, {});
    EXPECT_TRUE(Sonda::log(c).contains(LinhaCancelamento({}))) << Sonda::log(c).toStdString();
    EXPECT_EQ(Sonda::barras(c), 0);
}

REGISTER_TYPED_TEST_SUITE_P(ContratoCanalRodada, ACancelRequestHoldsUntilTheRunResumes,
                            ACancelRequestIsAnsweredOnce, ACancelledRunSaysSo,
                            ACancelBeforeAnyRowStillReachesTheLog);
