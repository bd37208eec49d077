/*
 * Registers the header and debt factories for the map's root and creates its debt list, then calls
 * the base AfterConstruction.
 */
#include "bindings/ZELTRA_PRECATORIOS_A.h"

namespace ZELTRA_PRECATORIOS_A {

void TXMLMapaPrecatorios_t::AfterConstruction() {
    RegisterChildNodes({{"Descritor", &FabricaNo<TXMLDescritorContasAnuais_t_gen>},
                        {"Precatorio", &FabricaNo<TXMLPrecatorio_t>}});
    XML_CRIA_LISTA(Precatorio, "prec:Precatorio");
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA_PRECATORIOS_A
