/*
 * Runs the shared monthly-channel and run contracts against TCanalGravador, a channel that records
 * what it is told. A direct test covers its bar steps, scripted answers and the Gerar button flag.
 */
#include "monthly/TCanalGravador.h"
#include "tests/monthly/ContratoCanalMensal.h"
#include "tests/support/ContratoCanalRodada.h"

namespace {

struct FabricaGravador {
    static std::unique_ptr<ICanalMensal> cria() { return std::make_unique<TCanalGravador>(); }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Gravador, ContratoCanalMensal, ::testing::Types<FabricaGravador>);

namespace {

// Setting the total records position 0 with total 2, and setting position 1 records a second step.
// The script answers the first message with No. Once the script is spent, the next message gets
// its default button, mbYes, as mrYes. Both texts are kept in order.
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

    c.mostraBotaoGerar(false);
    EXPECT_FALSE(c.botaoGerarVisivel);
    c.mostraBotaoGerar(true);
    EXPECT_TRUE(c.botaoGerarVisivel);
}

} // namespace

namespace {

// Gives the run contract access to the recorder: the current row, a row's state (out of range
// throws through at), the log text, and filling and summing the bars.
struct SondaGravador {
    using Canal = TCanalGravador;
    static std::unique_ptr<Canal> cria() { return std::make_unique<Canal>(); }
    static int linha(Canal& c) { return LinhaEmAndamento(c); }
    static int estado(Canal& c, int l) { return c.linhas.at(size_t(l)).estado; }
    static QString log(Canal& c) { return c.textoLog(); }
    static void enche(Canal& c) { EncheBarras(c); }
    static int barras(Canal& c) { return SomaBarras(c); }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Gravador, ContratoCanalRodada, ::testing::Types<SondaGravador>);
