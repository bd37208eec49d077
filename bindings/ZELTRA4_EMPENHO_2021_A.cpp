/*
 * Registers the children of the commitments tree. The root creates its ns3: ArrayNovoEmpenho list,
 * and each entry builds its Empenho child as TXMLEmpenho_t_tag.
 */
#include "bindings/ZELTRA4_EMPENHO_2021_A.h"

namespace ZELTRA4_EMPENHO_2021_A {

void TXMLArrayNovoEmpenho_t::AfterConstruction() {
    RegisterChildNodes({{"Empenho", &FabricaNo<TXMLEmpenho_t_tag>}});
    TXMLNode::AfterConstruction();
}

void TXMLEmpenho::AfterConstruction() {
    RegisterChildNodes({{"Descritor", &FabricaNo<TXMLDescritor_t_gen>},
                        {"ArrayNovoEmpenho", &FabricaNo<TXMLArrayNovoEmpenho_t>}});
    XML_CRIA_LISTA(ArrayNovoEmpenho, "ns3:ArrayNovoEmpenho");
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA4_EMPENHO_2021_A
