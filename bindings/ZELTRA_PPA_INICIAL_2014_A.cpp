/*
 * For each node class of the initial plan that owns child elements, registers one factory per
 * child tag and creates its lists, then passes on to TXMLNode::AfterConstruction. Each override
 * finishes its registration and list creation before it calls the base AfterConstruction.
 */
#include "bindings/ZELTRA_PPA_INICIAL_2014_A.h"

namespace ZELTRA_PPA_INICIAL_2014_A {

void TXMLAcaoDoProgramaPPAInicial_t::AfterConstruction() {
    // All four yearly nodes use the same TXMLMFCF_t factory; only the tag tells them apart.
    RegisterChildNodes({{"EntidadeOrcamentaria", &FabricaNo<TXMLEntidadeOrcamentaria_t_gen>},
                        {"MFCFAno1", &FabricaNo<TXMLMFCF_t>},
                        {"MFCFAno2", &FabricaNo<TXMLMFCF_t>},
                        {"MFCFAno3", &FabricaNo<TXMLMFCF_t>},
                        {"MFCFAno4", &FabricaNo<TXMLMFCF_t>}});
    TXMLNode::AfterConstruction();
}

void TXMLProgramaContinuadoPPAInicial_t::AfterConstruction() {
    RegisterChildNodes({{"EntidadeOrcamentaria", &FabricaNo<TXMLEntidadeOrcamentaria_t_gen>},
                        {"IndicadorPlurianual", &FabricaNo<TXMLIndicadorPlurianual_t>},
                        {"AcaoDoProgramaPPA", &FabricaNo<TXMLAcaoDoProgramaPPAInicial_t>}});
    // Each list is created under the same tag its element factory was registered with just above.
    XML_CRIA_LISTA(IndicadorPlurianual, "IndicadorPlurianual");
    XML_CRIA_LISTA(AcaoDoProgramaPPA, "AcaoDoProgramaPPA");
    TXMLNode::AfterConstruction();
}

void TXMLEstimativaReceitasPPAInicial_t::AfterConstruction() {
    // Receita is the only child here, so the one-entry RegisterChildNode form is used.
    RegisterChildNode(QStringLiteral("Receita"), &FabricaNo<TXMLReceita_t>);
    TXMLNode::AfterConstruction();
}

void TXMLPPAConteudo_t::AfterConstruction() {
    RegisterChildNodes({{"Legislacao", &FabricaNo<TXMLLegislacaoMunicipalPPAInicial_t_aux>},
                        {"SumarioPPA", &FabricaNo<TXMLSumarioPPA_t>},
                        {"ProgramaContinuado", &FabricaNo<TXMLProgramaContinuadoPPAInicial_t>},
                        {"EstimativaReceitasPPA", &FabricaNo<TXMLEstimativaReceitasPPAInicial_t>}});
    XML_CRIA_LISTA(Legislacao, "Legislacao");
    XML_CRIA_LISTA(ProgramaContinuado, "ProgramaContinuado");
    XML_CRIA_LISTA(EstimativaReceitasPPA, "EstimativaReceitasPPA");
    TXMLNode::AfterConstruction();
}

void TXMLPPAInicial_t::AfterConstruction() {
    // Only the descriptor and the content body hang from the root.
    RegisterChildNodes(
        {{"Descritor", &FabricaNo<TXMLDescritorPPA_t_gen>}, {"PPAConteudo", &FabricaNo<TXMLPPAConteudo_t>}});
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA_PPA_INICIAL_2014_A
