/*
 * Wires the updated LDO tree at construction. Each node registers one factory for each structured
 * child element name, creates its list collections, and only then calls
 * TXMLNode::AfterConstruction, keeping that base call last.
 */
#include "bindings/ZELTRA_LDO_ATUALIZADA_2011_A.h"

namespace ZELTRA_LDO_ATUALIZADA_2011_A {

// Registers no factory here, because the programme codes are plain text items in the
// CodigoPrograma value list rather than child nodes.
void TXMLListaProgramasPriorizados_t::AfterConstruction() {
    codigos_ = CreateCollection<TXMLCodigoProgramaList>(QStringLiteral("CodigoPrograma"));
    TXMLNode::AfterConstruction();
}

void TXMLLDOConteudoAtualizado_t::AfterConstruction() {
    RegisterChildNodes({{"Legislacao", &FabricaNo<TXMLLegislacaoMunicipal_t_auxLDOAT>},
                        {"SumarioLDO", &FabricaNo<TXMLSumarioLDO_t>},
                        {"MetasFiscais", &FabricaNo<TXMLMetasFiscais_t>},
                        {"ListaProgramasPriorizados", &FabricaNo<TXMLListaProgramasPriorizados_t>}});
    XML_CRIA_LISTA(Legislacao, "Legislacao");
    TXMLNode::AfterConstruction();
}

void TXMLLDOAtualizada_t::AfterConstruction() {
    RegisterChildNodes({{"Descritor", &FabricaNo<TXMLDescritorPlanejamentoAtualizacao_t_gen>},
                        {"LDOConteudoAtualizado", &FabricaNo<TXMLLDOConteudoAtualizado_t>}});
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA_LDO_ATUALIZADA_2011_A
