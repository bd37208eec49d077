/*
 * Registers the child classes of the execution document. The three execution kinds each register
 * their own children and create their responsible list. They then call
 * TXMLExecucaoComum_t::AfterConstruction instead of the node base, which adds the shared children
 * and the LiquidacaoDocSimilarSim list before TXMLNode::AfterConstruction runs. A new kind that
 * skipped this chained call would lack those shared registrations.
 */
#include "bindings/ZELTRA4_EXECUCAO_2021_A.h"

namespace ZELTRA4_EXECUCAO_2021_A {

void TXMLExecucaoComum_t::AfterConstruction() {
    RegisterChildNodes({{"ExecucaoAcordoCronogramaNao", &FabricaNo<TXMLAcordoCronogramaNao_t_tag>},
                        {"ObraPublicaEstaParalisadaSim", &FabricaNo<TXMLParalisadaSim_t_tag>},
                        {"InexecucaoTotal", &FabricaNo<TXMLInexecucaoTotal_t_tag>},
                        {"InexecucaoParcial", &FabricaNo<TXMLInexecucaoParcial_t_tag>},
                        {"LiquidacaoDocSimilarSim", &FabricaNo<TXMLLiquidacaoDocSimilarSim_t>}});
    XML_CRIA_LISTA(LiquidacaoDocSimilarSim, "ns3:LiquidacaoDocSimilarSim");
    TXMLNode::AfterConstruction();
}

// Built for ConferenciaMedicaoSim under the purchases and works kinds, and its responsible list
// holds TXMLResponsavel_t_tag.
void TXMLConferenciaMedicaoSim_t::AfterConstruction() {
    RegisterChildNodes({{"ResponsavelRecebimentoMedicao", &FabricaNo<TXMLResponsavel_t_tag>}});
    XML_CRIA_LISTA(ResponsavelRecebimentoMedicao, "ns3:ResponsavelRecebimentoMedicao");
    TXMLNode::AfterConstruction();
}

void TXMLConferenciaMedicaoSimTI_t::AfterConstruction() {
    RegisterChildNodes({{"ResponsavelRecebimentoMedicaoTI", &FabricaNo<TXMLResponsavelTI_t_tag>}});
    XML_CRIA_LISTA(ResponsavelRecebimentoMedicaoTI, "ns3:ResponsavelRecebimentoMedicaoTI");
    TXMLNode::AfterConstruction();
}

// PrestacaoServicoSim builds TXMLServicoCorpoTecnico_t here and in the TI kind, while the works
// kind registers ObrasCorpoTecnico instead.
void TXMLExecucaoComprasServico_t::AfterConstruction() {
    RegisterChildNodes({{"ResponsavelRecebimento", &FabricaNo<TXMLResponsavel_t_tag>},
                        {"PrestacaoServicoSim", &FabricaNo<TXMLServicoCorpoTecnico_t>},
                        {"ConferenciaMedicaoSim", &FabricaNo<TXMLConferenciaMedicaoSim_t>}});
    XML_CRIA_LISTA(ResponsavelRecebimento, "ns3:ResponsavelRecebimento");
    TXMLExecucaoComum_t::AfterConstruction();
}

// Maps the same name ConferenciaMedicaoSim to TXMLConferenciaMedicaoSimTI_t, so under this kind
// that element is built with a list of TXMLResponsavelTI_t_tag.
void TXMLExecucaoComprasServicoTI_t::AfterConstruction() {
    RegisterChildNodes({{"ResponsavelRecebimentoTI", &FabricaNo<TXMLResponsavelTI_t_tag>},
                        {"PrestacaoServicoSim", &FabricaNo<TXMLServicoCorpoTecnico_t>},
                        {"ConferenciaMedicaoSim", &FabricaNo<TXMLConferenciaMedicaoSimTI_t>}});
    XML_CRIA_LISTA(ResponsavelRecebimentoTI, "ns3:ResponsavelRecebimentoTI");
    TXMLExecucaoComum_t::AfterConstruction();
}

void TXMLExecucaoObrasEngenharia_t::AfterConstruction() {
    RegisterChildNodes({{"ResponsavelRecebimento", &FabricaNo<TXMLResponsavel_t_tag>},
                        {"ObrasCorpoTecnico", &FabricaNo<TXMLObrasCorpoTecnico_t>},
                        {"ConferenciaMedicaoSim", &FabricaNo<TXMLConferenciaMedicaoSim_t>}});
    XML_CRIA_LISTA(ResponsavelRecebimento, "ns3:ResponsavelRecebimento");
    TXMLExecucaoComum_t::AfterConstruction();
}

// An entry can hold any of the three kinds, each registered by its element name.
void TXMLArrayExecucao_t::AfterConstruction() {
    RegisterChildNodes({{"ExecucaoComprasServico", &FabricaNo<TXMLExecucaoComprasServico_t>},
                        {"ExecucaoComprasServicoTI", &FabricaNo<TXMLExecucaoComprasServicoTI_t>},
                        {"ExecucaoObrasEngenharia", &FabricaNo<TXMLExecucaoObrasEngenharia_t>}});
    TXMLNode::AfterConstruction();
}

// The root creates the ArrayExecucao list with the ns3: prefix.
void TXMLExecucao::AfterConstruction() {
    RegisterChildNodes(
        {{"Descritor", &FabricaNo<TXMLDescritor_t_gen>}, {"ArrayExecucao", &FabricaNo<TXMLArrayExecucao_t>}});
    XML_CRIA_LISTA(ArrayExecucao, "ns3:ArrayExecucao");
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA4_EXECUCAO_2021_A
