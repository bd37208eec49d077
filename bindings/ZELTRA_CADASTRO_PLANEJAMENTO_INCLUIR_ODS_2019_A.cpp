/*
 * Registers child factories for the ODS planning register. The root holds a descriptor and a list
 * of programmes, each programme holds a list of ODS links, and each link holds a Metas node whose
 * targets are a list of text codes. Every method ends with the base TXMLNode step.
 */
#include "bindings/ZELTRA_CADASTRO_PLANEJAMENTO_INCLUIR_ODS_2019_A.h"

namespace ZELTRA_CADASTRO_PLANEJAMENTO_INCLUIR_ODS_2019_A {

void TXMLMetasOds_t::AfterConstruction() {
    codigos_ = CreateCollection<TXMLCodigoMetaList>(QStringLiteral("CodigoMeta"));
    TXMLNode::AfterConstruction();
}

void TXMLOds_t::AfterConstruction() {
    RegisterChildNode(QStringLiteral("Metas"), &FabricaNo<TXMLMetasOds_t>);
    TXMLNode::AfterConstruction();
}

void TXMLProgramaODS_t::AfterConstruction() {
    RegisterChildNode(QStringLiteral("Ods"), &FabricaNo<TXMLOds_t>);
    XML_CRIA_LISTA(Ods, "Ods");
    TXMLNode::AfterConstruction();
}

void TXMLCadastroPlanejamentoODS::AfterConstruction() {
    RegisterChildNodes({{"Descritor", &FabricaNo<TXMLDescritorPlanejamentoODS_t_gen>},
                        {"Programa", &FabricaNo<TXMLProgramaODS_t>}});
    XML_CRIA_LISTA(Programa, "Programa");
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA_CADASTRO_PLANEJAMENTO_INCLUIR_ODS_2019_A
