/*
 * Construction hooks of the works-requirements record and root: each registers its child classes
 * by bare element name, creates its repeated child as an ns1-prefixed list, and only then chains
 * to TXMLNode::AfterConstruction.
 */
#include "bindings/ZELTRA4_EXIGENCIASOBRAS_2021_A.h"

namespace ZELTRA4_EXIGENCIASOBRAS_2021_A {

void TXMLArrayExigenciasObras_t::AfterConstruction() {
    RegisterChildNodes({{"ObraRodoviariaSaneamentoSim", &FabricaNo<TXMLObraRodoviariaSaneamentoSim_t>},
                        {"LicencaAmbientalSim", &FabricaNo<TXMLLicencaAmbiental_t_tag>}});
    XML_CRIA_LISTA(LicencaAmbientalSim, "ns1:LicencaAmbientalSim");
    TXMLNode::AfterConstruction();
}

void TXMLExigenciasObras::AfterConstruction() {
    RegisterChildNodes({{"Descritor", &FabricaNo<TXMLDescritor_t_gen>},
                        {"ArrayExigenciasObras", &FabricaNo<TXMLArrayExigenciasObras_t>}});
    XML_CRIA_LISTA(ArrayExigenciasObras, "ns1:ArrayExigenciasObras");
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA4_EXIGENCIASOBRAS_2021_A
