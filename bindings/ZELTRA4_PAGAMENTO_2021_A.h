#pragma once
// Element tree of the payments document (pagamento), root `ns1:Pagamento`. Layout B: the document's own
// elements carry ns1, the header's ns3 (generico).
#include "bindings/TXMLTiposLicitacao.h"

namespace ZELTRA4_PAGAMENTO_2021_A {

class TXMLDescritor_t_gen : public TXMLNode {
public:
    XML_INTEIRO(AnoExercicio, "ns3:AnoExercicio")
    XML_TEXTO(TipoDocumento, "ns3:TipoDocumento")
    XML_INTEIRO(Entidade, "ns3:Entidade")
    XML_TEXTO(Municipio, "ns3:Municipio")
    XML_TEXTO(DataCriacaoXML, "ns3:DataCriacaoXML")
};
XML_INTERFACE(Descritor_t_gen)

// The payment of one fiscal document; the state comes after the date here.
class TXMLPagto_t : public TXMLNode {
public:
    XML_INTEIRO(MedicaoNumero, "ns1:MedicaoNumero")
    XML_TEXTO(NotaEmpenhoNumero, "ns1:NotaEmpenhoNumero")
    XML_TEXTO(NotaEmpenhoDataEmissao, "ns1:NotaEmpenhoDataEmissao")
    XML_TEXTO(DocumentoFiscalNumero, "ns1:DocumentoFiscalNumero")
    XML_TEXTO(DocumentoFiscalDataEmissao, "ns1:DocumentoFiscalDataEmissao")
    XML_TEXTO(DocumentoFiscalUF, "ns1:DocumentoFiscalUF")
    XML_TEXTO(NotaFiscalValorPago, "ns1:NotaFiscalValorPago")
    XML_TEXTO(NotaFiscalPagtoDt, "ns1:NotaFiscalPagtoDt")
    XML_TEXTO(RecolhidoEncargosPrevidenciario, "ns1:RecolhidoEncargosPrevidenciario")
};
XML_INTERFACE(Pagto_t)

class TXMLArrayPagamento_t : public TXMLNode {
public:
    XML_INTEIRO64(CodigoAjuste, "ns1:CodigoAjuste")
    // Asked for by the bare name: it takes its parent's prefix.
    XML_NO(TXMLPagto_t, Pagto, "Pagto")

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(ArrayPagamento_t)

class TXMLPagamento : public TXMLNode {
public:
    XML_NO(TXMLDescritor_t_gen, Descritor, "ns1:Descritor")
    XML_LISTA(TXMLArrayPagamento_tList, ArrayPagamento)

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(Pagamento)

} // namespace ZELTRA4_PAGAMENTO_2021_A
