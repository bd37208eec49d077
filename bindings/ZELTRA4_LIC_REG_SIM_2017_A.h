/*
 * Declares the classes for a document whose repeated record is TXMLRegistroPrecosSim_t, under the
 * root TXMLLicitacao. The shared licitacao types come from TiposComunsLicitacao.inc, as set up by
 * the macros ahead of it. Unlike the NAO3 header, the object classes are the shared bases
 * unchanged, with no DadosLicitacao wrapper; the process fields sit directly on the record. Its
 * three licitante children are lists that the .cpp creates in AfterConstruction.
 */
#pragma once
// Element tree of the price-registration adhesion document (licitacao0), root `ns3:Licitacao`.
#include "bindings/TXMLTiposLicitacao.h"

namespace ZELTRA4_LIC_REG_SIM_2017_A {

// This root reads its header bare (it still becomes `ns3:Descritor`), and its declaration of resources
// reads the indirect administration's own resources bare (they become `ns3:`, which the file keeps).
#define LIC_TAG_DESCRITOR "Descritor"
#define LIC_TAG_RECURSOS_ADM_INDIRETA "RecursosPropriosAdministracaoIndireta"
#define LIC_COM_LICITANTES
#include "bindings/TiposComunsLicitacao.inc"

// Empty subclasses that give the shared bases this namespace's own class and interface names.
class TXMLComprasServicosTI_t : public TXMLObjetoComprasTILic {};
XML_INTERFACE(ComprasServicosTI_t)
class TXMLComprasServicos_t : public TXMLObjetoComprasServicosLic {};
XML_INTERFACE(ComprasServicos_t)
class TXMLObrasServicosEngenharia_t : public TXMLObjetoObrasLic {};
XML_INTERFACE(ObrasServicosEngenharia_t)

class TXMLRegistroPrecosSim_t : public TXMLNode {
public:
    // This is the bare element name, like the registrations in the .cpp.
    static constexpr const char* kElemento = "RegistroPrecosSim";

    // Accessor names drop the tag's hyphen because C++ names cannot contain one, for example
    // LRFArtigo16 for ns3:LRF-Artigo16 and AudienciaPublicaDt for ns3:AudienciaPublica-Dt. The
    // XML_LISTA members take no tag here; their ns3: names are given where the lists are created.
    XML_TEXTO(LicitacaoPossuiParticipantes, "ns3:LicitacaoPossuiParticipantes")
    XML_INTEIRO64(CodigoLicitacao, "ns3:CodigoLicitacao")
    XML_TEXTO(NumeroProcessoAdm, "ns3:NumeroProcessoAdm")
    XML_INTEIRO(AnoProcessoAdm, "ns3:AnoProcessoAdm")
    XML_INTEIRO(NumAtaRegPreco, "ns3:NumAtaRegPreco")
    XML_TEXTO(DtAtaRegPreco, "ns3:DtAtaRegPreco")
    XML_TEXTO(NomeDetentor, "ns3:NomeDetentor")
    XML_TEXTO(NumeroLicitacao, "ns3:NumeroLicitacao")
    XML_TEXTO(DtAutorizacao, "ns3:DtAutorizacao")
    XML_INTEIRO(Validade, "ns3:Validade")
    XML_INTEIRO(QuantidadeLotes, "ns3:QuantidadeLotes")
    XML_TEXTO(DescricaoObjeto, "ns3:DescricaoObjeto")
    XML_TEXTO(JustificativaContratacao, "ns3:JustificativaContratacao")
    XML_TEXTO(Subcontratacao, "ns3:Subcontratacao")
    XML_NO(TXMLComprasServicosTI_t, ComprasServicosTI, "ns3:ComprasServicosTI")
    XML_NO(TXMLComprasServicos_t, ComprasServicos, "ns3:ComprasServicos")
    XML_NO(TXMLObrasServicosEngenharia_t, ObrasServicosEngenharia, "ns3:ObrasServicosEngenharia")
    XML_NO(TXMLExistenciaRecursosSim_t_tag, ExistenciaRecursosSim, "ns3:ExistenciaRecursosSim")
    XML_TEXTO(ExistenciaRecursosNao, "ns3:ExistenciaRecursosNao")
    XML_NO(TXMLArtigo16_t_tag, LRFArtigo16, "ns3:LRF-Artigo16")
    XML_NO(TXMLArtigo17_t_tag, LRFArtigo17, "ns3:LRF-Artigo17")
    XML_TEXTO(LRFNaoSeEnquadra, "ns3:LRF-NaoSeEnquadra")
    XML_TEXTO(ParecerTecnicoJuridico, "ns3:ParecerTecnicoJuridico")
    XML_TEXTO(AudienciaPublicaNao, "ns3:AudienciaPublicaNao")
    XML_TEXTO(AudienciaPublicaDt, "ns3:AudienciaPublica-Dt")
    XML_LISTA(TXMLLicitanteCNPJ_t_tagList, LicitanteCNPJ)
    XML_LISTA(TXMLLicitanteCPF_t_tagList, LicitanteCPF)
    XML_LISTA(TXMLLicitanteEstrangeiro_t_tagList, LicitanteEstrangeiro)
    XML_NO(TXMLAutorizacao_t_tag, Autorizacao, "ns3:Autorizacao")

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(RegistroPrecosSim_t)

class TXMLLicitacao : public TXMLLicitacaoLic<TXMLRegistroPrecosSim_t> {
public:
    // Returns the same pointer as Registros(), under this document's element name.
    TXMLRegistroPrecosSim_tList* RegistroPrecosSim() const { return Registros(); }
};
XML_INTERFACE(Licitacao)

} // namespace ZELTRA4_LIC_REG_SIM_2017_A
