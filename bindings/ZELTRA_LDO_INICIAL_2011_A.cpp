/*
 * Wires the initial LDO tree at construction. Every node registers its structured children's
 * factories by element name, creates its lists, and then calls TXMLNode::AfterConstruction last.
 */
#include "bindings/ZELTRA_LDO_INICIAL_2011_A.h"

namespace ZELTRA_LDO_INICIAL_2011_A {

// No child factory is needed, because the CodigoPrograma items are text values held in the list,
// not nodes.
void TXMLListaProgramasPriorizados_t::AfterConstruction() {
    codigos_ = CreateCollection<TXMLCodigoProgramaList>(QStringLiteral("CodigoPrograma"));
    TXMLNode::AfterConstruction();
}

void TXMLLDOConteudo_t::AfterConstruction() {
    RegisterChildNodes({{"Legislacao", &FabricaNo<TXMLLegislacaoMunicipal_t_auxLDO>},
                        {"SumarioLDO", &FabricaNo<TXMLSumarioLDO_t>},
                        {"MetasFiscais", &FabricaNo<TXMLMetasFiscais_t>},
                        {"ListaProgramasPriorizados", &FabricaNo<TXMLListaProgramasPriorizados_t>}});
    XML_CRIA_LISTA(Legislacao, "Legislacao");
    TXMLNode::AfterConstruction();
}

void TXMLLDOInicial_t::AfterConstruction() {
    // The descriptor is the plain generic type, with no month text, and the root registers only
    // two children.
    RegisterChildNodes(
        {{"Descritor", &FabricaNo<TXMLDescritor_t_gen>}, {"LDOConteudo", &FabricaNo<TXMLLDOConteudo_t>}});
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA_LDO_INICIAL_2011_A
