// The recorder keeps the channel's contract.
#include "procurement/TCanalGravadorLicitacao.h"
#include "tests/procurement/ContratoCanalLicitacao.h"

namespace {

struct FabricaGravador {
    static std::unique_ptr<ICanalLicitacao> cria() { return std::make_unique<TCanalGravadorLicitacao>(); }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Gravador, ContratoCanalLicitacao, ::testing::Types<FabricaGravador>);
