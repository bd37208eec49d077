/*
 * Wires the updated LOA tree. Each node registers factories for its structured children by element
 * name, then creates the collections of its repeated children, then calls
 * TXMLNode::AfterConstruction last.
 */
#include "bindings/ZELTRA_LOA_ATUALIZADA_2011_A.h"

namespace ZELTRA_LOA_ATUALIZADA_2011_A {

// An action has exactly one MFCFAno child, built as TXMLMFCFLOAAT_t, so it needs a factory but no
// list.
void TXMLAcaoDoProgramaLOA_t::AfterConstruction() {
    RegisterChildNodes({{"EntidadeOrcamentaria", &FabricaNo<TXMLEntidadeOrcamentaria_t_gen>},
                        {"MFCFAno", &FabricaNo<TXMLMFCFLOAAT_t>}});
    TXMLNode::AfterConstruction();
}

// Defined once on the shared programme base, so both programme subclasses get the same three
// factories and the same two lists.
void TXMLProgramaLOAAT::AfterConstruction() {
    RegisterChildNodes({{"EntidadeOrcamentaria", &FabricaNo<TXMLEntidadeOrcamentaria_t_gen>},
                        {"IndicadorAnual", &FabricaNo<TXMLIndicadorAnualLOAAT_t>},
                        {"AcaoDoProgramaLOA", &FabricaNo<TXMLAcaoDoProgramaLOA_t>}});
    XML_CRIA_LISTA(IndicadorAnual, "IndicadorAnual");
    XML_CRIA_LISTA(AcaoDoProgramaLOA, "AcaoDoProgramaLOA");
    TXMLNode::AfterConstruction();
}

// Here Legislacao is a single child of each alteration row, so it gets a factory but no list.
void TXMLDemonstrativoAltOrcam_t::AfterConstruction() {
    RegisterChildNode(QStringLiteral("Legislacao"), &FabricaNo<TXMLLegislacaoMunicipal_t_auxLOAAT>);
    TXMLNode::AfterConstruction();
}

// The rows repeat, so DemonstrativoAltOrcam gets both a factory and a list.
void TXMLQuadroAnexo18_t::AfterConstruction() {
    RegisterChildNode(QStringLiteral("DemonstrativoAltOrcam"), &FabricaNo<TXMLDemonstrativoAltOrcam_t>);
    XML_CRIA_LISTA(DemonstrativoAltOrcam, "DemonstrativoAltOrcam");
    TXMLNode::AfterConstruction();
}

// QuadroAnexo18 and the summary are single children; the laws and both programme kinds repeat and
// get lists.
void TXMLLOAConteudoAtualizado_t::AfterConstruction() {
    RegisterChildNodes({{"Legislacao", &FabricaNo<TXMLLegislacaoMunicipal_t_auxLOAAT>},
                        {"SumarioLOA", &FabricaNo<TXMLSumarioLOA_t>},
                        {"ProgramaContinuadoAnual", &FabricaNo<TXMLProgramaContinuadoAnualLOAAT_t>},
                        {"ProgramaNaoContinuado", &FabricaNo<TXMLProgramaNaoContinuadoLOAAT_t>},
                        {"QuadroAnexo18", &FabricaNo<TXMLQuadroAnexo18_t>}});
    XML_CRIA_LISTA(Legislacao, "Legislacao");
    XML_CRIA_LISTA(ProgramaContinuadoAnual, "ProgramaContinuadoAnual");
    XML_CRIA_LISTA(ProgramaNaoContinuado, "ProgramaNaoContinuado");
    TXMLNode::AfterConstruction();
}

void TXMLLOAAtualizada_t::AfterConstruction() {
    RegisterChildNodes({{"Descritor", &FabricaNo<TXMLDescritorPlanejamentoAtualizacao_t_gen>},
                        {"LOAConteudoAtualizado", &FabricaNo<TXMLLOAConteudoAtualizado_t>}});
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA_LOA_ATUALIZADA_2011_A
