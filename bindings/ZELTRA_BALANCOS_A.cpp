/*
 * Registers the four summary nodes of each entity block by bare name. It also registers the root's
 * header and entity-block types, then creates the BalancosEntidade list under bal:. Both steps run
 * before TXMLNode::AfterConstruction.
 */
#include "bindings/ZELTRA_BALANCOS_A.h"

namespace ZELTRA_BALANCOS_A {

void TXMLBalancosEntidadeType::AfterConstruction() {
    RegisterChildNodes({{"BalancoOrcamentario", &FabricaNo<TXMLBalancoOrcamentarioType>},
                        {"BalancoFinanceiro", &FabricaNo<TXMLBalancoFinanceiroType>},
                        {"BalancoPatrimonial", &FabricaNo<TXMLBalancoPatrimonialType>},
                        {"DemVariacoesPatrimoniais", &FabricaNo<TXMLDemVariacoesPatrimoniaisType>}});
    TXMLNode::AfterConstruction();
}

void TXMLBalancosType::AfterConstruction() {
    RegisterChildNodes({{"Descritor", &FabricaNo<TXMLDescritorType>},
                        {"BalancosEntidade", &FabricaNo<TXMLBalancosEntidadeType>}});
    XML_CRIA_LISTA(BalancosEntidade, "bal:BalancosEntidade");
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA_BALANCOS_A
