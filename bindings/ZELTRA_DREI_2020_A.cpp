/*
 * Registers the DREI root's quarterly descriptor and RentabilidadeEvolucao node factories before
 * the base construction step.
 */
#include "bindings/ZELTRA_DREI_2020_A.h"

namespace ZELTRA_DREI_2020_A {

void TXMLDREI_t::AfterConstruction() {
    RegisterChildNodes({{"Descritor", &FabricaNo<TXMLDescritorTrimestre_t_gen>},
                        {"RentabilidadeEvolucao", &FabricaNo<TXMLRentabilidadeEvolucao_t>}});
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA_DREI_2020_A
