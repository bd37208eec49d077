/*
 * Registers each node-typed child of TXMLRegistroPrecosNao3_t under its bare element name, while
 * the header's accessors ask for the ns3: names. Every XML_NO member in the header has exactly one
 * entry here. The registrations are made before TXMLNode::AfterConstruction runs.
 */
#include "bindings/ZELTRA4_LIC_REG_NAO3_2018_A.h"

namespace ZELTRA4_LIC_REG_NAO3_2018_A {

void TXMLRegistroPrecosNao3_t::AfterConstruction() {
    RegisterChildNodes(
        {{"ComprasServicosTI", &FabricaNo<TXMLComprasServicosTI_t>},
         {"ComprasServicos", &FabricaNo<TXMLComprasServicos_t>},
         {"ObrasServicosEngenharia", &FabricaNo<TXMLObrasServicosEngenharia_t>},
         {"PublicacaoAtoRatificacaoNao", &FabricaNo<TXMLPublicacaoAtoRatificacaoNao_t>},
         {"ExistenciaRecursosSim", &FabricaNo<TXMLExistenciaRecursosSim_t_tag>},
         {"Artigo16", &FabricaNo<TXMLArtigo16_t_tag>},
         {"Artigo17", &FabricaNo<TXMLArtigo17_t_tag>},
         {"ContratacaoDiretaDispensaLicitacao", &FabricaNo<TXMLContratacaoDiretaDispensaLicitacao_t>},
         {"ContratacaoDiretaInexigibilidadeLicitacao",
          &FabricaNo<TXMLContratacaoDiretaInexigibilidadeLicitacao_t>},
         {"Autorizacao", &FabricaNo<TXMLAutorizacao_t_tag>}});
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA4_LIC_REG_NAO3_2018_A
