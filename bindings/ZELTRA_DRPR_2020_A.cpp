/*
 * Registers the node factories for the DRPR root and its ReceitasPrevidenciarias child. All six
 * revenue groups share the TXMLValoresDRPR type, so they differ only by element name.
 */
#include "bindings/ZELTRA_DRPR_2020_A.h"

namespace ZELTRA_DRPR_2020_A {

void TXMLReceitasPrevidenciarias_t::AfterConstruction() {
    RegisterChildNodes({{"ContribuicoesPatronais", &FabricaNo<TXMLValoresDRPR>},
                        {"ContribuicoesdeServidores", &FabricaNo<TXMLValoresDRPR>},
                        {"Parcelamentos", &FabricaNo<TXMLValoresDRPR>},
                        {"AportesparaEquacionamento", &FabricaNo<TXMLValoresDRPR>},
                        {"AportesparaCobertura", &FabricaNo<TXMLValoresDRPR>},
                        {"CompensacaoPrevidenciaria", &FabricaNo<TXMLValoresDRPR>}});
    TXMLNode::AfterConstruction();
}

// The root's Descritor uses TXMLDescritorContabil_t_gen, and both children are registered before
// the base construction step.
void TXMLDRPR_t::AfterConstruction() {
    RegisterChildNodes({{"Descritor", &FabricaNo<TXMLDescritorContabil_t_gen>},
                        {"ReceitasPrevidenciarias", &FabricaNo<TXMLReceitasPrevidenciarias_t>}});
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA_DRPR_2020_A
