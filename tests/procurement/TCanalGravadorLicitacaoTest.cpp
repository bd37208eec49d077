// The recorder keeps the channel's contract.
#include "procurement/TCanalGravadorLicitacao.h"
#include "tests/procurement/ContratoCanalLicitacao.h"

namespace {

// Gives the typed contract suite a new recorder for each test, behind the channel interface.
struct FabricaGravador {
    static std::unique_ptr<ICanalLicitacao> cria() { return std::make_unique<TCanalGravadorLicitacao>(); }
};

} // namespace

// Runs the ContratoCanalLicitacao contract against the recorder.
INSTANTIATE_TYPED_TEST_SUITE_P(Gravador, ContratoCanalLicitacao, ::testing::Types<FabricaGravador>);

#include "tests/support/ContratoCanalRodada.h"

namespace {

// Probe through which ContratoCanalRodada reads the recorder's rows, log and bars from its own
// fields.
struct SondaGravador {
    using Canal = TCanalGravadorLicitacao;
    static std::unique_ptr<Canal> cria() { return std::make_unique<Canal>(); }
    static int linha(Canal& c) { return c.adicionaLinha({"A.XML", "1", "linha", eslAndamento}); }
    // at() throws on an index outside the rows added so far.
    static int estado(Canal& c, int l) { return c.linhas.at(size_t(l)).estado; }
    static QString log(Canal& c) { return c.textoLog(); }
    static void enche(Canal& c) {
        c.defineProgresso(3, 5);
        c.defineProgressoTotal(2, 4);
    }
    // Adds the two bar positions so that one value covers both bars.
    static int barras(Canal& c) { return c.posicaoProgresso() + c.posicaoTotal; }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Gravador, ContratoCanalRodada, ::testing::Types<SondaGravador>);
