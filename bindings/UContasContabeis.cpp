/*
 * Registers the child classes of a monthly entry and of the trial balance root. The root's
 * AfterConstruction also creates the collection that MovimentoMensal() returns, which stays null
 * until then.
 */
#include "bindings/UContasContabeis.h"

namespace UContasContabeis {

void TXMLMovimentoMensal_t::AfterConstruction() {
    RegisterChildNodes({{"CodigoContabil", &FabricaNo<TXMLCodigoContabil_t>},
                        {"MovimentoContabil", &FabricaNo<TXMLMovimentoContabil_t>}});
    TXMLNode::AfterConstruction();
}

void TXMLBalanceteContabilGeral_t::AfterConstruction() {
    RegisterChildNodes({{"Descritor", &FabricaNo<TXMLDescritorContabil_t>},
                        {"MovimentoMensal", &FabricaNo<TXMLMovimentoMensal_t>}});
    movimentoMensal_ = CreateCollection<TXMLMovimentoMensal_tList>(QStringLiteral("MovimentoMensal"));
    TXMLNode::AfterConstruction();
}

} // namespace UContasContabeis
