/*
 * Registers the payment tree's node types: Pagto under its bare name in the array, and the header
 * and ArrayPagamento in the root, whose list is created under ns1.
 */
#include "bindings/ZELTRA4_PAGAMENTO_2021_A.h"

namespace ZELTRA4_PAGAMENTO_2021_A {

void TXMLArrayPagamento_t::AfterConstruction() {
    RegisterChildNodes({{"Pagto", &FabricaNo<TXMLPagto_t>}});
    TXMLNode::AfterConstruction();
}

void TXMLPagamento::AfterConstruction() {
    RegisterChildNodes({{"Descritor", &FabricaNo<TXMLDescritor_t_gen>},
                        {"ArrayPagamento", &FabricaNo<TXMLArrayPagamento_t>}});
    XML_CRIA_LISTA(ArrayPagamento, "ns1:ArrayPagamento");
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA4_PAGAMENTO_2021_A
