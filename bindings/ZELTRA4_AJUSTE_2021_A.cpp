/*
 * Builds the child registrations of the ajuste tree and creates its repeated children as
 * ns3:-prefixed lists before calling TXMLNode::AfterConstruction. Two names can share a class:
 * TermoCienciaContratantes and TermoCienciaContratados both build TXMLTermoCiencia_t_tag. One name
 * can also be a list in one parent and single in another. NotaEmpenho is a list under Contrato but
 * a single node under NotaEmpenhoDocSimilar, which still registers it.
 */
#include "bindings/ZELTRA4_AJUSTE_2021_A.h"

namespace ZELTRA4_AJUSTE_2021_A {

void TXMLClassificacaoEconomica_t_tag::AfterConstruction() {
    RegisterChildNodes(
        {{"ClassificacaoEconomicaOutros", &FabricaNo<TXMLClassificacaoEconomicaOutros_t_tag>}});
    TXMLNode::AfterConstruction();
}

void TXMLContrato_t::AfterConstruction() {
    RegisterChildNodes({{"ClassificacaoEconomica", &FabricaNo<TXMLClassificacaoEconomica_t_tag>},
                        {"NotaEmpenho", &FabricaNo<TXMLEmpenho_t_tag>},
                        {"ExigenciaGarantiaSim", &FabricaNo<TXMLExigenciaGarantiaSim_t>},
                        {"GestorDoContratoSim", &FabricaNo<TXMLGestorDoContratoSim_t>},
                        {"VigenciaPorData", &FabricaNo<TXMLVigenciaPorData_t>},
                        {"PublicacaoExtratoContrato", &FabricaNo<TXMLPublicacao_t_tag>},
                        {"TermoCienciaContratantes", &FabricaNo<TXMLTermoCiencia_t_tag>},
                        {"TermoCienciaContratados", &FabricaNo<TXMLTermoCiencia_t_tag>}});
    // NumeroLotes gets a list but no registration, because it is declared over the integer value
    // list rather than a node class.
    XML_CRIA_LISTA(NumeroLotes, "ns3:NumeroLotes");
    XML_CRIA_LISTA(NotaEmpenho, "ns3:NotaEmpenho");
    XML_CRIA_LISTA(PublicacaoExtratoContrato, "ns3:PublicacaoExtratoContrato");
    XML_CRIA_LISTA(TermoCienciaContratantes, "ns3:TermoCienciaContratantes");
    XML_CRIA_LISTA(TermoCienciaContratados, "ns3:TermoCienciaContratados");
    TXMLNode::AfterConstruction();
}

void TXMLNotaEmpenhoDocSimilar_t::AfterConstruction() {
    RegisterChildNodes({{"NotaEmpenho", &FabricaNo<TXMLEmpenho_t_tag>},
                        {"TermoCienciaContratantes", &FabricaNo<TXMLTermoCiencia_t_tag>},
                        {"TermoCienciaContratados", &FabricaNo<TXMLTermoCiencia_t_tag>}});
    // The same holds for NumeroDosLotes, this parent's own name for its lot numbers.
    XML_CRIA_LISTA(NumeroDosLotes, "ns3:NumeroDosLotes");
    XML_CRIA_LISTA(TermoCienciaContratantes, "ns3:TermoCienciaContratantes");
    XML_CRIA_LISTA(TermoCienciaContratados, "ns3:TermoCienciaContratados");
    TXMLNode::AfterConstruction();
}

void TXMLArrayAjuste_t::AfterConstruction() {
    RegisterChildNodes({{"LicitacaoProprioOrgaoNao", &FabricaNo<TXMLLicitacaoProprioOrgaoNao_t_tag>},
                        {"Contrato", &FabricaNo<TXMLContrato_t>},
                        {"NotaEmpenhoDocSimilar", &FabricaNo<TXMLNotaEmpenhoDocSimilar_t>}});
    // One ArrayAjuste entry can hold several contracts and several commitment-only ajustes side by
    // side.
    XML_CRIA_LISTA(Contrato, "ns3:Contrato");
    XML_CRIA_LISTA(NotaEmpenhoDocSimilar, "ns3:NotaEmpenhoDocSimilar");
    TXMLNode::AfterConstruction();
}

void TXMLAjuste::AfterConstruction() {
    RegisterChildNodes(
        {{"Descritor", &FabricaNo<TXMLDescritor_t_gen>}, {"ArrayAjuste", &FabricaNo<TXMLArrayAjuste_t>}});
    XML_CRIA_LISTA(ArrayAjuste, "ns3:ArrayAjuste");
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA4_AJUSTE_2021_A
