/*
 * Registers the descriptor and the instalment item factories on the root and creates the
 * instalment list before the base node finishes construction. The item class has no node children,
 * so it registers nothing itself.
 */
#include "bindings/ZELTRA_CADASTRO_PARCELAMENTOS_RPPS_2021_A.h"

namespace ZELTRA_CADASTRO_PARCELAMENTOS_RPPS_2021_A {

void TXMLCadastrodeParcelamentoscomRPPS_t::AfterConstruction() {
    RegisterChildNodes({{"Descritor", &FabricaNo<TXMLDescritor_t_gen>},
                        {"CadastrodeParcelamentocomRPPS", &FabricaNo<TXMLCadastrodeParcelamentocomRPPS_t>}});
    itens_ = CreateCollection<TXMLCadastrodeParcelamentocomRPPS_tList>(
        QStringLiteral("CadastrodeParcelamentocomRPPS"));
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA_CADASTRO_PARCELAMENTOS_RPPS_2021_A
