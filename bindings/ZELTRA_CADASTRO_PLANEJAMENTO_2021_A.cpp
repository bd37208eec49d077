/*
 * Registers child factories and creates lists for each node of the planning register, from the ODS
 * targets up to the root. Where a list exists, its node factory is registered before
 * XML_CRIA_LISTA creates the list under the same tag. Each method ends with the base TXMLNode
 * step.
 */
#include "bindings/ZELTRA_CADASTRO_PLANEJAMENTO_2021_A.h"

namespace ZELTRA_CADASTRO_PLANEJAMENTO_2021_A {

void TXMLLeisDecretos_t::AfterConstruction() {
    RegisterChildNode(QStringLiteral("Legislacao"), &FabricaNo<TXMLLegislacaoMunicipalComDatas_t_aux>);
    TXMLNode::AfterConstruction();
}

void TXMLMetasOds_t::AfterConstruction() {
    // The targets are plain text values, so no factory is registered for CodigoMeta; only the
    // value list is created.
    codigos_ = CreateCollection<TXMLCodigoMetaList>(QStringLiteral("CodigoMeta"));
    TXMLNode::AfterConstruction();
}

void TXMLOdsCad_t::AfterConstruction() {
    RegisterChildNode(QStringLiteral("Metas"), &FabricaNo<TXMLMetasOds_t>);
    TXMLNode::AfterConstruction();
}

void TXMLPrograma_t::AfterConstruction() {
    // Programa and CadastroIndicadores both register TXMLIndicador_t under the tag Indicador, so
    // indicators in either place are built from one class.
    RegisterChildNodes({{"Indicador", &FabricaNo<TXMLIndicador_t>}, {"Ods", &FabricaNo<TXMLOdsCad_t>}});
    XML_CRIA_LISTA(Indicador, "Indicador");
    XML_CRIA_LISTA(Ods, "Ods");
    TXMLNode::AfterConstruction();
}

void TXMLAcaoCad_t::AfterConstruction() {
    RegisterChildNode(QStringLiteral("AcaoGoverno"), &FabricaNo<TXMLAcaoGoverno_t_gen>);
    TXMLNode::AfterConstruction();
}

void TXMLCadastroIndicadores_t::AfterConstruction() {
    RegisterChildNode(QStringLiteral("Indicador"), &FabricaNo<TXMLIndicador_t>);
    XML_CRIA_LISTA(Indicador, "Indicador");
    TXMLNode::AfterConstruction();
}

void TXMLCadastroPlanejamento::AfterConstruction() {
    RegisterChildNodes({{"Descritor", &FabricaNo<TXMLDescritorPlanejamento_t_gen>},
                        {"LeisDecretos", &FabricaNo<TXMLLeisDecretos_t>},
                        {"Programa", &FabricaNo<TXMLPrograma_t>},
                        {"Acao", &FabricaNo<TXMLAcaoCad_t>},
                        {"CadastroIndicadores", &FabricaNo<TXMLCadastroIndicadores_t>}});
    // Every child except the descriptor is repeated, so each gets a list here. The descriptor
    // stays a single node.
    XML_CRIA_LISTA(LeisDecretos, "LeisDecretos");
    XML_CRIA_LISTA(Programa, "Programa");
    XML_CRIA_LISTA(Acao, "Acao");
    XML_CRIA_LISTA(CadastroIndicadores, "CadastroIndicadores");
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA_CADASTRO_PLANEJAMENTO_2021_A
