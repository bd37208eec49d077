/*
 * Declares the amendment document: the root TXMLTermoAditivo holds a header and a list of
 * TXMLArrayTermoAditivo_t, each carrying one amendment's fields, lists and Sim/Nao pairs. Shared
 * contract types come from TiposComunsContratos.inc, which is included inside this namespace so
 * its declarations land here. The amendment-type pieces ask for ns1: tags and the rest ask for
 * ns3:. Registrations and lists are set up in the .cpp's AfterConstruction methods.
 */
#pragma once
// Element tree of the contract-amendment document, root `ns3:TermoAditivo`.
#include "bindings/TXMLTiposLicitacao.h"

namespace ZELTRA4_TERMOADITIVO_2021_A {

#include "bindings/TiposComunsContratos.inc"

// Its two text fields are, with TipoTAditivo, the only members asked for under ns1:.
class TXMLTAditivoOutros_t_tag : public TXMLNode {
public:
    XML_TEXTO(TipoTAditivoOutros, "ns1:TipoTAditivoOutros")
    XML_TEXTO(DescricaoTAditivoOutros, "ns1:DescricaoTAditivoOutros")
};
XML_INTERFACE(TAditivoOutros_t_tag)

class TXMLTipoTermoAditivo_t_tag : public TXMLNode {
public:
    XML_INTEIRO(TipoTAditivo, "ns1:TipoTAditivo")
    // Bare: it takes the parent's ns3 here, and the common writer turns it into ns1 in the file.
    XML_NO(TXMLTAditivoOutros_t_tag, TAditivoOutros, "TAditivoOutros")

protected:
    void AfterConstruction() override;
};
// Supplies the list type behind the TermoAditivoTipo member.
XML_TIPO_LISTA(TipoTermoAditivo_t_tag)

class TXMLTermoAditivoJustificativaSim_t : public TXMLNode {
public:
    XML_TEXTO(JustificativaSim, "ns3:JustificativaSim")
    XML_TEXTO(JustificativaApresentada, "ns3:JustificativaApresentada")
};
XML_INTERFACE(TermoAditivoJustificativaSim_t)

class TXMLAutorizacaoAssinaturaSim_t : public TXMLNode {
public:
    XML_TEXTO(AutorizacaoSim, "ns3:AutorizacaoSim")
    XML_TEXTO(TermoAditivoAutorizacaoDt, "ns3:TermoAditivoAutorizacaoDt")
};
XML_INTERFACE(AutorizacaoAssinaturaSim_t)

class TXMLArrayTermoAditivo_t : public TXMLNode {
public:
    // In each Sim/Nao pair the Sim side is a node or list and the Nao side is a text element. The
    // five list members get their ns3: names where the .cpp creates them.
    XML_INTEIRO64(CodigoAjuste, "ns3:CodigoAjuste")
    XML_INTEIRO64(TermoAditivoCodigo, "ns3:TermoAditivoCodigo")
    XML_TEXTO(TermoAditivoNumero, "ns3:TermoAditivoNumero")
    XML_INTEIRO(TermoAditivoAno, "ns3:TermoAditivoAno")
    XML_TEXTO(TermoAditivoValor, "ns3:TermoAditivoValor")
    XML_TEXTO(TermoAditivoObjeto, "ns3:TermoAditivoObjeto")
    XML_LISTA(TXMLTipoTermoAditivo_t_tagList, TermoAditivoTipo)
    XML_NO(TXMLTermoAditivoJustificativaSim_t, TermoAditivoJustificativaSim,
           "ns3:TermoAditivoJustificativaSim")
    XML_TEXTO(TermoAditivoJustificativaNao, "ns3:TermoAditivoJustificativaNao")
    XML_TEXTO(TermoAditivoInicioVigenciaDt, "ns3:TermoAditivoInicioVigenciaDt")
    XML_TEXTO(TermoAditivoFimVigenciaDt, "ns3:TermoAditivoFimVigenciaDt")
    XML_TEXTO(TermoAditivoAssinaturaDt, "ns3:TermoAditivoAssinaturaDt")
    XML_TEXTO(NotaEmpenhoDocSimilarNao, "ns3:NotaEmpenhoDocSimilarNao")
    XML_LISTA(TXMLEmpenho_t_tagList, NotaEmpenhoDocSimilarSim)
    XML_TEXTO(PossuiExigenciaGarantia, "ns3:PossuiExigenciaGarantia")
    XML_TEXTO(AutorizacaoAssinaturaNao, "ns3:AutorizacaoAssinaturaNao")
    XML_NO(TXMLAutorizacaoAssinaturaSim_t, AutorizacaoAssinaturaSim, "ns3:AutorizacaoAssinaturaSim")
    XML_LISTA(TXMLPublicacao_t_tagList, TermoAditivoPublicacaoSim)
    XML_TEXTO(TermoAditivoPublicacaoNao, "ns3:TermoAditivoPublicacaoNao")
    XML_LISTA(TXMLTermoCiencia_t_tagList, TermoCienciaContratantes)
    XML_LISTA(TXMLTermoCiencia_t_tagList, TermoCienciaContratados)

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(ArrayTermoAditivo_t)

class TXMLTermoAditivo : public TXMLNode {
public:
    // This tag is bare, unlike the payments root's ns1:Descritor; its registration in the .cpp is
    // bare as well.
    XML_NO(TXMLDescritor_t_gen, Descritor, "Descritor")
    XML_LISTA(TXMLArrayTermoAditivo_tList, ArrayTermoAditivo)

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(TermoAditivo)

} // namespace ZELTRA4_TERMOADITIVO_2021_A
