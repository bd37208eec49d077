#pragma once
// Element tree of the commitments document, root `ns3:Empenho`: commitments issued under a contract.
#include "bindings/TXMLTiposLicitacao.h"

namespace ZELTRA4_EMPENHO_2021_A {

#include "bindings/TiposComunsContratos.inc"

class TXMLArrayNovoEmpenho_t : public TXMLNode {
public:
    XML_INTEIRO64(CodigoAjuste, "CodigoAjuste")
    // The same name as the root, of the commitment type.
    XML_NO(TXMLEmpenho_t_tag, Empenho, "Empenho")

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(ArrayNovoEmpenho_t)

class TXMLEmpenho : public TXMLNode {
public:
    XML_NO(TXMLDescritor_t_gen, Descritor, "Descritor")
    XML_LISTA(TXMLArrayNovoEmpenho_tList, ArrayNovoEmpenho)

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(Empenho)

} // namespace ZELTRA4_EMPENHO_2021_A
