/*
 * Registers the child classes of the fiscal-documents tree. The root also creates its
 * ArrayDocumentoFiscal list under the ns1: prefix before calling TXMLNode::AfterConstruction.
 */
#include "bindings/ZELTRA4_DOCUMENTOFISCAL_2021_A.h"

namespace ZELTRA4_DOCUMENTOFISCAL_2021_A {

void TXMLArrayDocumentoFiscal_t::AfterConstruction() {
    RegisterChildNodes({{"DocFiscal", &FabricaNo<TXMLDocFiscal_t>}});
    TXMLNode::AfterConstruction();
}

void TXMLDocumentoFiscal::AfterConstruction() {
    RegisterChildNodes({{"Descritor", &FabricaNo<TXMLDescritor_t_gen>},
                        {"ArrayDocumentoFiscal", &FabricaNo<TXMLArrayDocumentoFiscal_t>}});
    XML_CRIA_LISTA(ArrayDocumentoFiscal, "ns1:ArrayDocumentoFiscal");
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA4_DOCUMENTOFISCAL_2021_A
