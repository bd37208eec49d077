/*
 * Builds the root fund-positions node: it registers factories for the descriptor and fund
 * children, creates the fund collection, and then runs the base construction last.
 */
#include "bindings/ZELTRA_FUNDOS_INVESTIMENTO_2015_A.h"

namespace ZELTRA_FUNDOS_INVESTIMENTO_2015_A {

void TXMLFundosInvestimento_t::AfterConstruction() {
    RegisterChildNodes({{"Descritor", &FabricaNo<TXMLDescritorContabil_t_gen>},
                        {"FundoInvestimento", &FabricaNo<TXMLFundoInvestimento_t>}});
    itens_ = CreateCollection<TXMLFundoInvestimento_tList>(QStringLiteral("FundoInvestimento"));
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA_FUNDOS_INVESTIMENTO_2015_A
