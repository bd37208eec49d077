/*
 * Wires the initial LOA tree at construction. Each node registers one factory for each structured
 * child element name, creates its lists, and calls TXMLNode::AfterConstruction last, so the base
 * runs with the factories already in place.
 */
#include "bindings/ZELTRA_LOA_INICIAL_2011_A.h"

namespace ZELTRA_LOA_INICIAL_2011_A {

// An action has a single MFCFAno child, built as TXMLMFCF_t.
void TXMLAcaoDoProgramaLOA_t::AfterConstruction() {
    RegisterChildNodes({{"EntidadeOrcamentaria", &FabricaNo<TXMLEntidadeOrcamentaria_t_gen>},
                        {"MFCFAno", &FabricaNo<TXMLMFCF_t>}});
    TXMLNode::AfterConstruction();
}

// Defined on the shared base, so continued and not continued programmes get identical factories
// and lists.
void TXMLProgramaLOA::AfterConstruction() {
    RegisterChildNodes({{"EntidadeOrcamentaria", &FabricaNo<TXMLEntidadeOrcamentaria_t_gen>},
                        {"IndicadorAnual", &FabricaNo<TXMLIndicadorAnualLoaIni_t>},
                        {"AcaoDoProgramaLOA", &FabricaNo<TXMLAcaoDoProgramaLOA_t>}});
    XML_CRIA_LISTA(IndicadorAnual, "IndicadorAnual");
    XML_CRIA_LISTA(AcaoDoProgramaLOA, "AcaoDoProgramaLOA");
    TXMLNode::AfterConstruction();
}

// There is no alteration table here, unlike the updated document, and the summary is the only
// single child.
void TXMLLOAConteudo_t::AfterConstruction() {
    RegisterChildNodes({{"Legislacao", &FabricaNo<TXMLLegislacaoMunicipal_t_auxLOA>},
                        {"SumarioLOA", &FabricaNo<TXMLSumarioLOA_t>},
                        {"ProgramaContinuadoAnual", &FabricaNo<TXMLProgramaContinuadoAnual_t>},
                        {"ProgramaNaoContinuado", &FabricaNo<TXMLProgramaNaoContinuado_t>}});
    XML_CRIA_LISTA(Legislacao, "Legislacao");
    XML_CRIA_LISTA(ProgramaContinuadoAnual, "ProgramaContinuadoAnual");
    XML_CRIA_LISTA(ProgramaNaoContinuado, "ProgramaNaoContinuado");
    TXMLNode::AfterConstruction();
}

// Uses the plain descriptor type, which has no month text.
void TXMLLOAInicial_t::AfterConstruction() {
    RegisterChildNodes(
        {{"Descritor", &FabricaNo<TXMLDescritor_t_gen>}, {"LOAConteudo", &FabricaNo<TXMLLOAConteudo_t>}});
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA_LOA_INICIAL_2011_A
