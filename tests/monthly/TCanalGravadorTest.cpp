#include "monthly/TCanalGravador.h"
#include "tests/monthly/ContratoCanalMensal.h"

namespace {

struct FabricaGravador {
    static std::unique_ptr<ICanalMensal> cria() { return std::make_unique<TCanalGravador>(); }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Gravador, ContratoCanalMensal, ::testing::Types<FabricaGravador>);

namespace {

TEST(CanalGravadorTest, KeepsEveryStepAndAnswersFromTheScript) {
    TCanalGravador c;
    c.defineTotalBarra(TBarra::Progtotal, 2);
    c.definePosicaoBarra(TBarra::Progtotal, 1);
    const std::vector<TPassoBarra> passos{{TBarra::Progtotal, 0, 2}, {TBarra::Progtotal, 1, 2}};
    EXPECT_EQ(c.passos, passos);

    c.roteiro.responde(mrNo);
    EXPECT_EQ(c.mostraMensagem({"Cancelar?", "Atenção", mtConfirmation, mbYesNo, mbNo}), mrNo);
    EXPECT_EQ(c.mostraMensagem({"Outra?", "Atenção", mtConfirmation, mbYesNo, mbYes}), mrYes); // script spent
    EXPECT_EQ(c.roteiro.textos(), QStringList({"Cancelar?", "Outra?"}));

    c.tagBotaoGerar = 1;
    c.mostraBotaoGerar(false);
    EXPECT_EQ(c.tagBotaoGerar, 1);
    c.mostraBotaoGerar(true);
    EXPECT_EQ(c.tagBotaoGerar, 0);
    EXPECT_TRUE(c.botaoGerarVisivel);
}

} // namespace
