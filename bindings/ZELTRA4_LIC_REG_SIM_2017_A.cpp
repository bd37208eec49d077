/*
 * Registers each node-typed child of TXMLRegistroPrecosSim_t by bare name, including the
 * hyphenated LRF- tags. It then creates the three licitante lists under their ns3: names. Each
 * list is created after its item type is registered, and both steps come before
 * TXMLNode::AfterConstruction.
 */
#include "bindings/ZELTRA4_LIC_REG_SIM_2017_A.h"

namespace ZELTRA4_LIC_REG_SIM_2017_A {

void TXMLRegistroPrecosSim_t::AfterConstruction() {
    RegisterChildNodes({{"ComprasServicosTI", &FabricaNo<TXMLComprasServicosTI_t>},
                        {"ComprasServicos", &FabricaNo<TXMLComprasServicos_t>},
                        {"ObrasServicosEngenharia", &FabricaNo<TXMLObrasServicosEngenharia_t>},
                        {"ExistenciaRecursosSim", &FabricaNo<TXMLExistenciaRecursosSim_t_tag>},
                        {"LRF-Artigo16", &FabricaNo<TXMLArtigo16_t_tag>},
                        {"LRF-Artigo17", &FabricaNo<TXMLArtigo17_t_tag>},
                        {"LicitanteCNPJ", &FabricaNo<TXMLLicitanteCNPJ_t_tag>},
                        {"LicitanteCPF", &FabricaNo<TXMLLicitanteCPF_t_tag>},
                        {"LicitanteEstrangeiro", &FabricaNo<TXMLLicitanteEstrangeiro_t_tag>},
                        {"Autorizacao", &FabricaNo<TXMLAutorizacao_t_tag>}});
    // These are the same element names as the registrations above, but with the ns3: prefix.
    XML_CRIA_LISTA(LicitanteCNPJ, "ns3:LicitanteCNPJ");
    XML_CRIA_LISTA(LicitanteCPF, "ns3:LicitanteCPF");
    XML_CRIA_LISTA(LicitanteEstrangeiro, "ns3:LicitanteEstrangeiro");
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA4_LIC_REG_SIM_2017_A
