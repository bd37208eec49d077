/*
 * Registers the node-typed children of the amendment tree and creates its lists. The amendment
 * type registers the bare TAditivoOutros. The amendment array registers seven children and creates
 * five ns3: lists. The root registers its header and the ArrayTermoAditivo list. In each method
 * registration precedes list creation, and both precede TXMLNode::AfterConstruction.
 */
#include "bindings/ZELTRA4_TERMOADITIVO_2021_A.h"

namespace ZELTRA4_TERMOADITIVO_2021_A {

void TXMLTipoTermoAditivo_t_tag::AfterConstruction() {
    RegisterChildNodes({{"TAditivoOutros", &FabricaNo<TXMLTAditivoOutros_t_tag>}});
    TXMLNode::AfterConstruction();
}

void TXMLArrayTermoAditivo_t::AfterConstruction() {
    // TermoCienciaContratantes and TermoCienciaContratados share one item type, so only the
    // element name tells the two lists apart. The Sim lists reuse the shared empenho and
    // publication types.
    RegisterChildNodes({{"TermoAditivoTipo", &FabricaNo<TXMLTipoTermoAditivo_t_tag>},
                        {"TermoAditivoJustificativaSim", &FabricaNo<TXMLTermoAditivoJustificativaSim_t>},
                        {"NotaEmpenhoDocSimilarSim", &FabricaNo<TXMLEmpenho_t_tag>},
                        {"AutorizacaoAssinaturaSim", &FabricaNo<TXMLAutorizacaoAssinaturaSim_t>},
                        {"TermoAditivoPublicacaoSim", &FabricaNo<TXMLPublicacao_t_tag>},
                        {"TermoCienciaContratantes", &FabricaNo<TXMLTermoCiencia_t_tag>},
                        {"TermoCienciaContratados", &FabricaNo<TXMLTermoCiencia_t_tag>}});
    XML_CRIA_LISTA(TermoAditivoTipo, "ns3:TermoAditivoTipo");
    XML_CRIA_LISTA(NotaEmpenhoDocSimilarSim, "ns3:NotaEmpenhoDocSimilarSim");
    XML_CRIA_LISTA(TermoAditivoPublicacaoSim, "ns3:TermoAditivoPublicacaoSim");
    XML_CRIA_LISTA(TermoCienciaContratantes, "ns3:TermoCienciaContratantes");
    XML_CRIA_LISTA(TermoCienciaContratados, "ns3:TermoCienciaContratados");
    TXMLNode::AfterConstruction();
}

void TXMLTermoAditivo::AfterConstruction() {
    RegisterChildNodes({{"Descritor", &FabricaNo<TXMLDescritor_t_gen>},
                        {"ArrayTermoAditivo", &FabricaNo<TXMLArrayTermoAditivo_t>}});
    XML_CRIA_LISTA(ArrayTermoAditivo, "ns3:ArrayTermoAditivo");
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA4_TERMOADITIVO_2021_A
