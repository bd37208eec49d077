/*
 * Declares a root holding one descriptor and a list of entries, each pairing a CodigoAjuste with
 * one DocFiscal record.
 */
#pragma once
// Element tree of the fiscal-documents document (documentofiscal), root `ns1:DocumentoFiscal`. Layout B:
// the document's own elements carry ns1, the header's ns3 (generico).
#include "bindings/TXMLTiposLicitacao.h"

namespace ZELTRA4_DOCUMENTOFISCAL_2021_A {

// This namespace's own header type, with every element ns3:-prefixed; AnoExercicio and Entidade
// are integers.
class TXMLDescritor_t_gen : public TXMLNode {
public:
    XML_INTEIRO(AnoExercicio, "ns3:AnoExercicio")
    XML_TEXTO(TipoDocumento, "ns3:TipoDocumento")
    XML_INTEIRO(Entidade, "ns3:Entidade")
    XML_TEXTO(Municipio, "ns3:Municipio")
    XML_TEXTO(DataCriacaoXML, "ns3:DataCriacaoXML")
};
XML_INTERFACE(Descritor_t_gen)

class TXMLDocFiscal_t : public TXMLNode {
public:
    // Only MedicaoNumero is an integer, while the numbers, UF, value and dates are all text.
    XML_INTEIRO(MedicaoNumero, "ns1:MedicaoNumero")
    XML_TEXTO(NotaEmpenhoNumero, "ns1:NotaEmpenhoNumero")
    XML_TEXTO(NotaEmpenhoDataEmissao, "ns1:NotaEmpenhoDataEmissao")
    XML_TEXTO(DocumentoFiscalNumero, "ns1:DocumentoFiscalNumero")
    XML_TEXTO(DocumentoFiscalUF, "ns1:DocumentoFiscalUF")
    XML_TEXTO(DocumentoFiscalValor, "ns1:DocumentoFiscalValor")
    XML_TEXTO(DocumentoFiscalDataEmissao, "ns1:DocumentoFiscalDataEmissao")
};
XML_INTERFACE(DocFiscal_t)

class TXMLArrayDocumentoFiscal_t : public TXMLNode {
public:
    // Each entry holds one fiscal document, tied to its ajuste by a 64-bit CodigoAjuste, so
    // several documents need several entries.
    XML_INTEIRO64(CodigoAjuste, "ns1:CodigoAjuste")
    XML_NO(TXMLDocFiscal_t, DocFiscal, "ns1:DocFiscal")

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(ArrayDocumentoFiscal_t)

class TXMLDocumentoFiscal : public TXMLNode {
public:
    XML_NO(TXMLDescritor_t_gen, Descritor, "ns1:Descritor")
    XML_LISTA(TXMLArrayDocumentoFiscal_tList, ArrayDocumentoFiscal)

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(DocumentoFiscal)

} // namespace ZELTRA4_DOCUMENTOFISCAL_2021_A
