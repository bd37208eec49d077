/*
 * Declares the node classes for a document whose repeated record is TXMLRegistroPrecosNao3_t,
 * reached through the root TXMLLicitacao. The shared licitacao types come from
 * TiposComunsLicitacao.inc, as set up by the macros defined just before it. The three object
 * classes are those shared bases wrapped by TXMLComDadosLicitacao, which adds a DadosLicitacao
 * child. Accessors ask for ns3: names, while most AfterConstruction registrations use bare names.
 * Collections are created in AfterConstruction, so anything backed by one stays null until that
 * method has run.
 */
#pragma once
// Element tree of the direct-contracting document (licitacao3), root `ns3:Licitacao`.
#include "bindings/TXMLTiposLicitacao.h"

namespace ZELTRA4_LIC_REG_NAO3_2018_A {

// These defines come before the include because a macro is only seen by text that follows it. Here
// both tags carry their prefixes, whereas the SIM header gives them bare.
#define LIC_TAG_DESCRITOR "ns3:Descritor"
#define LIC_TAG_RECURSOS_ADM_INDIRETA "ns1:RecursosPropriosAdministracaoIndireta"
#define LIC_COM_PUBLICACAO
#include "bindings/TiposComunsLicitacao.inc"

// A node that is itself the list of the process's publications.
class TXMLCredenciamento_t : public TXMLNode {
public:
    // Each of these four calls forwards to publicacoes_, which is null until AfterConstruction
    // creates it, so they need construction to be finished. Indices and positions go straight to
    // the collection and are not checked here.
    TXMLPublicacao_t_tag* Items(int indice) const { return publicacoes_->Items(indice); }
    TXMLPublicacao_t_tag* Add() { return publicacoes_->Add(); }
    TXMLPublicacao_t_tag* Insert(int posicao) { return publicacoes_->Insert(posicao); }
    int Count() const { return publicacoes_->Count(); }

protected:
    void AfterConstruction() override {
        // The item type is registered under the bare name first, and the collection is then
        // created under that same string, so the list and its items share one tag.
        RegisterChildNode(QStringLiteral("PublicacaoCredenciamento"), &FabricaNo<TXMLPublicacao_t_tag>);
        publicacoes_ = CreateCollection<TXMLNodeCollectionDe<TXMLPublicacao_t_tag>>(
            QStringLiteral("PublicacaoCredenciamento"));
        TXMLNode::AfterConstruction();
    }

private:
    TXMLNodeCollectionDe<TXMLPublicacao_t_tag>* publicacoes_ = nullptr;
};
XML_INTERFACE(Credenciamento_t)

class TXMLDadosLicitacao_t : public TXMLNode {
public:
    // Only this block's first member is shown with its number. CodigoLicitacao is the one 64-bit
    // field, and VlTotalLicitacao is read as text. Credenciamento is a node with its own
    // publication list, while CredenciamentoNao is a plain text element.
    XML_INTEIRO64(CodigoLicitacao, "ns3:CodigoLicitacao")
    XML_TEXTO(NumeroProcessoAdm, "ns3:NumeroProcessoAdm")
    XML_INTEIRO(AnoProcessoAdm, "ns3:AnoProcessoAdm")
    XML_INTEIRO(QuantidadeLotes, "ns3:QuantidadeLotes")
    XML_TEXTO(DescricaoObj, "ns3:DescricaoObj")
    XML_TEXTO(JustificativaObj, "ns3:JustificativaObj")
    XML_TEXTO(VlTotalLicitacao, "ns3:VlTotalLicitacao")
    XML_NO(TXMLCredenciamento_t, Credenciamento, "ns3:Credenciamento")
    XML_TEXTO(CredenciamentoNao, "ns3:CredenciamentoNao")
    XML_TEXTO(Subcontratacao, "ns3:Subcontratacao")

protected:
    // The one registration of the three documents made under its prefixed name.
    void AfterConstruction() override {
        RegisterChildNode(QStringLiteral("ns3:Credenciamento"), &FabricaNo<TXMLCredenciamento_t>);
        TXMLNode::AfterConstruction();
    }
};
XML_INTERFACE(DadosLicitacao_t)

// The object blocks of this document carry the process data right after the object code.
template <class Base> class TXMLComDadosLicitacao : public Base {
public:
    // The accessor uses ns3:DadosLicitacao, while AfterConstruction registers the bare name.
    XML_NO(TXMLDadosLicitacao_t, DadosLicitacao, "ns3:DadosLicitacao")

protected:
    void AfterConstruction() override {
        // `this->` is required because Base is a dependent base class, so unqualified lookup would
        // not find RegisterChildNode.
        this->RegisterChildNode(QStringLiteral("DadosLicitacao"), &FabricaNo<TXMLDadosLicitacao_t>);
        // This chains to Base rather than straight to TXMLNode, so any registrations Base makes in
        // its own AfterConstruction still run, after this one.
        Base::AfterConstruction();
    }
};
// The three object classes differ only in the shared base they wrap; each gains DadosLicitacao
// through the template.
class TXMLComprasServicosTI_t : public TXMLComDadosLicitacao<TXMLObjetoComprasTILic> {};
XML_INTERFACE(ComprasServicosTI_t)
class TXMLComprasServicos_t : public TXMLComDadosLicitacao<TXMLObjetoComprasServicosLic> {};
XML_INTERFACE(ComprasServicos_t)
class TXMLObrasServicosEngenharia_t : public TXMLComDadosLicitacao<TXMLObjetoObrasLic> {};
XML_INTERFACE(ObrasServicosEngenharia_t)

class TXMLPublicacaoAtoRatificacaoNao_t : public TXMLNode {
public:
    // This class has only text children, so it has no AfterConstruction override and nothing to
    // register.
    XML_TEXTO(PublicacaoAtoRatificacao, "ns3:PublicacaoAtoRatificacao")
    XML_TEXTO(DataFinalizacaoProcesso, "ns3:DataFinalizacaoProcesso")
};
XML_INTERFACE(PublicacaoAtoRatificacaoNao_t)

class TXMLContratacaoDiretaDispensaLicitacao_t : public TXMLNode {
public:
    // Each legal ground is a separate integer element. ModalidadeLicitacao appears again in the
    // inexigibilidade class below, with its own set of grounds.
    XML_INTEIRO(ModalidadeLicitacao, "ns3:ModalidadeLicitacao")
    XML_INTEIRO(FundamentoLei8666Art24, "ns3:FundamentoLei8666Art24")
    XML_INTEIRO(FundamentoLei13303Art29, "ns3:FundamentoLei13303Art29")
    XML_INTEIRO(FundamentoLei14133Art75, "ns3:FundamentoLei14133Art75")
    XML_INTEIRO(FundamentoLei14133Art76, "ns3:FundamentoLei14133Art76")
    XML_INTEIRO(FundamentoLei8666Art17, "ns3:FundamentoLei8666Art17")
    XML_INTEIRO(FundamentoLei14124Art2, "ns3:FundamentoLei14124Art2")
};
XML_INTERFACE(ContratacaoDiretaDispensaLicitacao_t)

class TXMLContratacaoDiretaInexigibilidadeLicitacao_t : public TXMLNode {
public:
    // This class shares ModalidadeLicitacao with the dispensa class, but its grounds are other
    // article elements.
    XML_INTEIRO(ModalidadeLicitacao, "ns3:ModalidadeLicitacao")
    XML_INTEIRO(FundamentoLei8666Art25, "ns3:FundamentoLei8666Art25")
    XML_INTEIRO(FundamentoLei13303Art30, "ns3:FundamentoLei13303Art30")
    XML_INTEIRO(FundamentoLei14133Art74, "ns3:FundamentoLei14133Art74")
};
XML_INTERFACE(ContratacaoDiretaInexigibilidadeLicitacao_t)

class TXMLRegistroPrecosNao3_t : public TXMLNode {
public:
    // This is the record's bare element name, without the ns3: prefix its accessors use.
    static constexpr const char* kElemento = "RegistroPrecosNao3";

    // Choices come in pairs of different kinds: ExistenciaRecursosSim is a node and
    // ExistenciaRecursosNao is text. The accessor TrataContratacaoFundArt3Resolucao07_2014 swaps
    // the tag's hyphen for an underscore because a C++ name cannot hold a hyphen.
    XML_NO(TXMLComprasServicosTI_t, ComprasServicosTI, "ns3:ComprasServicosTI")
    XML_NO(TXMLComprasServicos_t, ComprasServicos, "ns3:ComprasServicos")
    XML_NO(TXMLObrasServicosEngenharia_t, ObrasServicosEngenharia, "ns3:ObrasServicosEngenharia")
    XML_NO(TXMLPublicacaoAtoRatificacaoNao_t, PublicacaoAtoRatificacaoNao, "ns3:PublicacaoAtoRatificacaoNao")
    XML_TEXTO(PublicacaoAtoRatificacaoDt, "ns3:PublicacaoAtoRatificacaoDt")
    XML_NO(TXMLExistenciaRecursosSim_t_tag, ExistenciaRecursosSim, "ns3:ExistenciaRecursosSim")
    XML_TEXTO(ExistenciaRecursosNao, "ns3:ExistenciaRecursosNao")
    XML_NO(TXMLArtigo16_t_tag, Artigo16, "ns3:Artigo16")
    XML_NO(TXMLArtigo17_t_tag, Artigo17, "ns3:Artigo17")
    XML_TEXTO(NaoSeEnquadra, "ns3:NaoSeEnquadra")
    XML_TEXTO(ExisteParecerTecnicoJuridico, "ns3:ExisteParecerTecnicoJuridico")
    XML_TEXTO(AudienciaPublicaProcLicNao, "ns3:AudienciaPublicaProcLicNao")
    XML_TEXTO(AudienciaPublicaProcLicDt, "ns3:AudienciaPublicaProcLicDt")
    XML_NO(TXMLContratacaoDiretaDispensaLicitacao_t, ContratacaoDiretaDispensaLicitacao,
           "ns3:ContratacaoDiretaDispensaLicitacao")
    XML_NO(TXMLContratacaoDiretaInexigibilidadeLicitacao_t, ContratacaoDiretaInexigibilidadeLicitacao,
           "ns3:ContratacaoDiretaInexigibilidadeLicitacao")
    XML_TEXTO(ExisteJustificativaContratacaoDireta, "ns3:ExisteJustificativaContratacaoDireta")
    XML_TEXTO(TrataContratacaoFundArt3Resolucao07_2014, "ns3:TrataContratacaoFundArt3Resolucao07-2014")
    XML_NO(TXMLAutorizacao_t_tag, Autorizacao, "ns3:Autorizacao")

protected:
    void AfterConstruction() override;
};
// Supplies the TXMLRegistroPrecosNao3_tList type that the root's accessor returns.
XML_TIPO_LISTA(RegistroPrecosNao3_t)

class TXMLLicitacao : public TXMLLicitacaoLic<TXMLRegistroPrecosNao3_t> {
public:
    // Gives the base's Registros() list this document's element name; it returns that same
    // pointer.
    TXMLRegistroPrecosNao3_tList* RegistroPrecosNao3() const { return Registros(); }
};
XML_INTERFACE(Licitacao)

} // namespace ZELTRA4_LIC_REG_NAO3_2018_A
