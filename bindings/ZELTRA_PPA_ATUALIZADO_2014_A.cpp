/*
 * Wires the updated PPA tree. Each node registers one factory for each structured child element
 * name, creates the collections of its repeated children, and then calls
 * TXMLNode::AfterConstruction last.
 */
#include "bindings/ZELTRA_PPA_ATUALIZADO_2014_A.h"

namespace ZELTRA_PPA_ATUALIZADO_2014_A {

// The four numbered elements MFCFAno1 to MFCFAno4 all map to the same TXMLMFCF_t type, one single
// child per element name.
void TXMLAcaoDoProgramaPPAAt_t::AfterConstruction() {
    RegisterChildNodes({{"EntidadeOrcamentaria", &FabricaNo<TXMLEntidadeOrcamentaria_t_genPPAAT>},
                        {"MFCFAno1", &FabricaNo<TXMLMFCF_t>},
                        {"MFCFAno2", &FabricaNo<TXMLMFCF_t>},
                        {"MFCFAno3", &FabricaNo<TXMLMFCF_t>},
                        {"MFCFAno4", &FabricaNo<TXMLMFCF_t>}});
    TXMLNode::AfterConstruction();
}

// The programme's indicators and actions repeat, so both get lists along with their factories.
void TXMLProgramaContinuadoPPAAT_t::AfterConstruction() {
    RegisterChildNodes({{"EntidadeOrcamentaria", &FabricaNo<TXMLEntidadeOrcamentaria_t_genPPAAT>},
                        {"IndicadorPlurianual", &FabricaNo<TXMLIndicadorPlurianualPPAAT_t>},
                        {"AcaoDoProgramaPPA", &FabricaNo<TXMLAcaoDoProgramaPPAAt_t>}});
    XML_CRIA_LISTA(IndicadorPlurianual, "IndicadorPlurianual");
    XML_CRIA_LISTA(AcaoDoProgramaPPA, "AcaoDoProgramaPPA");
    TXMLNode::AfterConstruction();
}

// Receita is registered as a single child, with a factory and no list.
void TXMLEstimativaReceitasPPA_t::AfterConstruction() {
    RegisterChildNode(QStringLiteral("Receita"), &FabricaNo<TXMLReceitaPPAAT_t>);
    TXMLNode::AfterConstruction();
}

// EstimativaReceitasPPA is created as a list here, even though each of its nodes holds only one
// Receita child.
void TXMLPPAConteudoAtualizado_t::AfterConstruction() {
    RegisterChildNodes({{"Legislacao", &FabricaNo<TXMLLegislacaoMunicipal_t_auxPPAAT>},
                        {"SumarioPPA", &FabricaNo<TXMLSumarioPPAAT_t>},
                        {"ProgramaContinuado", &FabricaNo<TXMLProgramaContinuadoPPAAT_t>},
                        {"EstimativaReceitasPPA", &FabricaNo<TXMLEstimativaReceitasPPA_t>}});
    XML_CRIA_LISTA(Legislacao, "Legislacao");
    XML_CRIA_LISTA(ProgramaContinuado, "ProgramaContinuado");
    XML_CRIA_LISTA(EstimativaReceitasPPA, "EstimativaReceitasPPA");
    TXMLNode::AfterConstruction();
}

// The root descriptor is the PPA-update type, paired with one content node.
void TXMLPPAAtualizado_t::AfterConstruction() {
    RegisterChildNodes({{"Descritor", &FabricaNo<TXMLDescritorPPAAtualizacao_t_gen>},
                        {"PPAConteudoAtualizado", &FabricaNo<TXMLPPAConteudoAtualizado_t>}});
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA_PPA_ATUALIZADO_2014_A
