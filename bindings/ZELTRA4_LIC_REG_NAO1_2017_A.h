/*
 * Maps the bidding-process document onto node classes: the root, built on TXMLLicitacaoLic, holds
 * a list of RegistroPrecosNao1 records with process data, object blocks, modality blocks and the
 * judging, appeal and ratification answers. Shared types come from TiposComunsLicitacao.inc, tuned
 * by the defines placed before it. Object blocks are common object classes with an Edital node
 * added by TXMLComEdital. Modality blocks are built on TXMLModalidadeLic, which picks the bidder
 * node by template argument, with nature and pre-qualification added in layers. Every
 * AfterConstruction here registers its own children before calling its base's.
 */
#pragma once
// Element tree of the bidding-process document of every modality (licitacao1), root `ns3:Licitacao`.
#include "bindings/TXMLTiposLicitacao.h"

namespace ZELTRA4_LIC_REG_NAO1_2017_A {

// These defines must stay above the include below, since the shared file is read with them in
// effect; LIC_COM_LICITANTES and LIC_COM_PUBLICACAO are empty, so only their being defined can
// matter.
#define LIC_TAG_DESCRITOR "ns3:Descritor"
#define LIC_TAG_RECURSOS_ADM_INDIRETA "ns1:RecursosPropriosAdministracaoIndireta"
#define LIC_COM_LICITANTES
#define LIC_COM_PUBLICACAO
#include "bindings/TiposComunsLicitacao.inc"

// Lists of plain values, used below with the TXML prefix: QString items for dates and strings, int
// items for the integer codes and years.
XML_LISTA_VALORES(ValidaData_tList, QString)
XML_LISTA_VALORES(StringAte100_tList, QString)
XML_LISTA_VALORES(StringAte08_tList, QString)
XML_LISTA_VALORES(AtribuicaoIntegrante_tList, int)
XML_LISTA_VALORES(NaturezaCargoOcupado_tList, int)
XML_LISTA_VALORES(Ano4_tList, int)

using TXMLPublicacao_t_tagList = TXMLNodeCollectionDe<TXMLPublicacao_t_tag>;
using IXMLPublicacao_t_tagList = TXMLPublicacao_t_tagList;

// ---- bidders of the modality blocks

// An invitation bidder: its base kind and whether it was invited and took part.
template <class Base> class TXMLLicitanteConviteLic : public Base {
public:
    // Adds one integer to every field of the base bidder; the three classes below instantiate it
    // for the CPF, CNPJ and Estrangeiro bases.
    XML_INTEIRO(IdentificacaoLicitante, "ns1:IdentificacaoLicitante")
};
class TXMLLicitanteConviteCPF_t_tag : public TXMLLicitanteConviteLic<TXMLLicitanteCPF_t_tag> {};
XML_TIPO_LISTA(LicitanteConviteCPF_t_tag)
class TXMLLicitanteConviteCNPJ_t_tag : public TXMLLicitanteConviteLic<TXMLLicitanteCNPJ_t_tag> {};
XML_TIPO_LISTA(LicitanteConviteCNPJ_t_tag)
class TXMLLicitanteConviteEstrangeiro_t_tag : public TXMLLicitanteConviteLic<TXMLLicitanteEstrangeiro_t_tag> {
};
XML_TIPO_LISTA(LicitanteConviteEstrangeiro_t_tag)

class TXMLLicitanteLista : public TXMLNode {
public:
    // Bidders of every modality except Convite, which uses TXMLLicitanteConvite instead; each
    // bidder kind is its own list.
    XML_LISTA(TXMLLicitanteCPF_t_tagList, LicitanteCPF)
    XML_LISTA(TXMLLicitanteCNPJ_t_tagList, LicitanteCNPJ)
    XML_LISTA(TXMLLicitanteEstrangeiro_t_tagList, LicitanteEstrangeiro)

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(LicitanteLista)

class TXMLLicitanteConvite : public TXMLNode {
public:
    XML_LISTA(TXMLLicitanteConviteCPF_t_tagList, LicitanteConviteCPF)
    XML_LISTA(TXMLLicitanteConviteCNPJ_t_tagList, LicitanteConviteCNPJ)
    XML_LISTA(TXMLLicitanteConviteEstrangeiro_t_tagList, LicitanteConviteEstrangeiro)

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(LicitanteConvite)

// ---- blocks of the bidding process

class TXMLEdital_t_tag : public TXMLNode {
public:
    // Number, date and the three guarantee answers are text; only the publications form a list.
    XML_TEXTO(EditalNumero, "ns1:EditalNumero")
    XML_TEXTO(EditalDt, "ns1:EditalDt")
    XML_LISTA(TXMLPublicacao_t_tagList, EditalPublicacao)
    XML_TEXTO(GarantiaEditalItem, "ns1:GarantiaEditalItem")
    XML_TEXTO(GarantiaEditalValor, "ns1:GarantiaEditalValor")
    XML_TEXTO(GarantiaEditalPercente, "ns1:GarantiaEditalPercente")

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(Edital_t_tag)

// The members are the items at one index of the five member lists; nothing ties the lists together.
class TXMLComissaoLicitacao_t_tag : public TXMLNode {
public:
    // Besides the five member lists, NumAtoDesignacao and AnoAtoDesignacao are lists too, while
    // TipoComissaoLicitacao and the three designation dates are single values.
    XML_LISTA(TXMLCPF4_tList, CPFIntegrante)
    XML_LISTA(TXMLStringAte100_tList, NomeIntegrante)
    XML_LISTA(TXMLAtribuicaoIntegrante_tList, AtribuicaoIntegrante)
    XML_LISTA(TXMLStringAte100_tList, CargoOcupadoIntegrante)
    XML_LISTA(TXMLNaturezaCargoOcupado_tList, NaturezaCargoOcupado)
    XML_INTEIRO(TipoComissaoLicitacao, "ns1:TipoComissaoLicitacao")
    XML_LISTA(TXMLStringAte08_tList, NumAtoDesignacao)
    XML_LISTA(TXMLAno4_tList, AnoAtoDesignacao)
    XML_TEXTO(AtoDesignacaoComissaoDt, "ns1:AtoDesignacaoComissaoDt")
    XML_TEXTO(AtoDesignacaoComissaoInicio, "ns1:AtoDesignacaoComissaoInicio")
    XML_TEXTO(AtoDesignacaoComissaoFim, "ns1:AtoDesignacaoComissaoFim")

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(ComissaoLicitacao_t_tag)

class TXMLAtestadoDesempenho_t_tag : public TXMLNode {
public:
    // Keyed by an integer lot number and a text call item; percentage and quantity are declared as
    // text.
    XML_INTEIRO(NumeroLote, "ns1:NumeroLote")
    XML_TEXTO(AtestadoEditalItem, "ns1:AtestadoEditalItem")
    XML_TEXTO(AtestadoDescricao, "ns1:AtestadoDescricao")
    XML_TEXTO(AtestadoPercentual, "ns1:AtestadoPercentual")
    XML_TEXTO(AtestadoQuantidade, "ns1:AtestadoQuantidade")
};
XML_TIPO_LISTA(AtestadoDesempenho_t_tag)

class TXMLTipoIndiceEconomicoOutro_t_tag : public TXMLNode {
public:
    // Integer code plus description, held under the IndiceEconomicoOutro-Tipo element.
    XML_INTEIRO(Outro, "ns1:Outro")
    XML_TEXTO(Descricao, "ns1:Descricao")
};
XML_INTERFACE(TipoIndiceEconomicoOutro_t_tag)

class TXMLIndiceEconomico_t_tag : public TXMLNode {
public:
    // Element names here keep their hyphens while the C++ names drop them; the Outro node alone is
    // asked for by bare name.
    XML_INTEIRO(IndiceEconomicoTipo, "ns1:IndiceEconomico-Tipo")
    XML_NO(TXMLTipoIndiceEconomicoOutro_t_tag, IndiceEconomicoOutroTipo, "IndiceEconomicoOutro-Tipo")
    XML_TEXTO(IndiceEconomicoItemEdital, "ns1:IndiceEconomico-ItemEdital")
    XML_TEXTO(IndiceEconomicoValor, "ns1:IndiceEconomico-Valor")

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(IndiceEconomico_t_tag)

class TXMLSimData_t_tag : public TXMLNode {
public:
    // Both children are asked for by bare name, so they take the prefix of the ns1 answer that
    // holds them; this class serves every Existe answer of both judging blocks.
    XML_TEXTO(ExisteData, "ExisteData")
    XML_TEXTO(Data, "Data")
};
XML_INTERFACE(SimData_t_tag)

class TXMLJulgamentoSemInversao_t_tag : public TXMLNode {
public:
    // Each minute comes as a pair: a Nao text leaf and an Existe node with its date. The order is
    // qualification documents opened, then judged, then proposals opened, then judged.
    XML_TEXTO(NaoExisteAtaAberturaDocumentosHabilitacao, "ns1:NaoExisteAtaAberturaDocumentosHabilitacao")
    XML_NO(TXMLSimData_t_tag, ExisteAtaAberturaDocumentosHabilitacao,
           "ns1:ExisteAtaAberturaDocumentosHabilitacao")
    XML_TEXTO(NaoExisteAtaJulgamentoDocumentosHabilitacao, "ns1:NaoExisteAtaJulgamentoDocumentosHabilitacao")
    XML_NO(TXMLSimData_t_tag, ExisteAtaJulgamentoDocumentosHabilitacao,
           "ns1:ExisteAtaJulgamentoDocumentosHabilitacao")
    XML_TEXTO(NaoExisteAtaAberturaJulgamentoPropostas, "ns1:NaoExisteAtaAberturaJulgamentoPropostas")
    XML_NO(TXMLSimData_t_tag, ExisteAtaAberturaJulgamentoPropostas,
           "ns1:ExisteAtaAberturaJulgamentoPropostas")
    XML_TEXTO(NaoExisteAtaJulgamentoPropostas, "ns1:NaoExisteAtaJulgamentoPropostas")
    XML_NO(TXMLSimData_t_tag, ExisteAtaJulgamentoPropostas, "ns1:ExisteAtaJulgamentoPropostas")
    XML_TEXTO(QuadroComparativoAberturaProposta, "ns1:QuadroComparativoAberturaProposta")

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(JulgamentoSemInversao_t_tag)

class TXMLJulgamentoComInversao_t_tag : public TXMLNode {
public:
    // Proposals come first here and the qualification documents follow, with only their opening
    // minute asked for.
    XML_TEXTO(NaoExisteAtaAberturaJulgamentoPropostas, "ns1:NaoExisteAtaAberturaJulgamentoPropostas")
    XML_NO(TXMLSimData_t_tag, ExisteAtaAberturaJulgamentoPropostas,
           "ns1:ExisteAtaAberturaJulgamentoPropostas")
    XML_TEXTO(NaoExisteAtaJulgamentoPropostas, "ns1:NaoExisteAtaJulgamentoPropostas")
    XML_NO(TXMLSimData_t_tag, ExisteAtaJulgamentoPropostas, "ns1:ExisteAtaJulgamentoPropostas")
    XML_TEXTO(NaoExisteAtaAberturaJulgamentoDocumentosHabilitacao,
              "ns1:NaoExisteAtaAberturaJulgamentoDocumentosHabilitacao")
    XML_NO(TXMLSimData_t_tag, ExisteAtaAberturaJulgamentoDocumentosHabilitacao,
           "ns1:ExisteAtaAberturaJulgamentoDocumentosHabilitacao")
    XML_TEXTO(QuadroComparativoAberturaProposta, "ns1:QuadroComparativoAberturaProposta")

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(JulgamentoComInversao_t_tag)

class TXMLRecurso_t_tag : public TXMLNode {
public:
    // The appellant is given by the CPF, CNPJ or OutroDoc text fields; only the result is an
    // integer code.
    XML_TEXTO(CPF, "ns1:CPF")
    XML_TEXTO(CNPJ, "ns1:CNPJ")
    XML_TEXTO(OutroDoc, "ns1:OutroDoc")
    XML_TEXTO(RecursoDtImpetracao, "ns1:RecursoDtImpetracao")
    XML_TEXTO(RecursoPrazoLegal, "ns1:RecursoPrazoLegal")
    XML_INTEIRO(RecursoResultado, "ns1:RecursoResultado")
};
XML_TIPO_LISTA(Recurso_t_tag)

class TXMLGarantia_t_tag : public TXMLNode {
public:
    XML_TEXTO(GarantiaEditalItem, "ns1:GarantiaEditalItem")
    XML_TEXTO(GarantiaValor, "ns1:GarantiaValor")
};
XML_TIPO_LISTA(Garantia_t_tag)

class TXMLParticipante_t_tag : public TXMLNode {
public:
    // Same three identifier fields as an appeal, plus the name; one class serves both the
    // qualified and the non-qualified lists.
    XML_TEXTO(CPF, "ns1:CPF")
    XML_TEXTO(CNPJ, "ns1:CNPJ")
    XML_TEXTO(OutroDoc, "ns1:OutroDoc")
    XML_TEXTO(NomeRazaoSocial, "ns1:NomeRazaoSocial")
};
XML_TIPO_LISTA(Participante_t_tag)

class TXMLExisteComprovacaoPublicacaoHomologacaoPreQualificacaoSim_t_tag : public TXMLNode {
public:
    // Element names spell Pre-qualificacao with a hyphen and a lower-case q, which the C++ names
    // do not, so the strings must stay as written.
    XML_TEXTO(HouvePublicacaoHomologacaoPreQualificacaoNao,
              "ns1:HouvePublicacaoHomologacaoPre-qualificacaoNao")
    XML_LISTA(TXMLPublicacao_t_tagList, HouvePublicacaoHomologacaoPreQualificacaoSim)
    XML_LISTA(TXMLValidaData_tList, HomologacaoPreDt)

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(ExisteComprovacaoPublicacaoHomologacaoPreQualificacaoSim_t_tag)

class TXMLPreQualificacaoSim_t_tag : public TXMLNode {
public:
    // Call, publications, guarantees, indices and minutes come first, then the qualified and
    // non-qualified participants, appeals, and the proof-of-ratification pair at the end.
    XML_TEXTO(ItemEditalPre, "ns1:ItemEditalPre")
    XML_TEXTO(NumeroEditalPre, "ns1:NumeroEditalPre")
    XML_LISTA(TXMLPublicacao_t_tagList, PublicacaoOficialPre)
    XML_TEXTO(ConstaParecerJuridico, "ns1:ConstaParecerJuridico")
    XML_LISTA(TXMLGarantia_t_tagList, GarantiaPre)
    XML_LISTA(TXMLIndiceEconomico_t_tagList, IndiceEconomicoPre)
    XML_TEXTO(CriterioJulgamentoPre, "ns1:CriterioJulgamentoPre")
    XML_TEXTO(AtaRecebimentoNao, "ns1:AtaRecebimentoNao")
    XML_TEXTO(AtaRecebimentoDt, "ns1:AtaRecebimentoDt")
    XML_TEXTO(ExisteRelatorioQualificacao, "ns1:ExisteRelatorioQualificacao")
    XML_TEXTO(ExisteAtestadoDesempenho, "ns1:ExisteAtestadoDesempenho")
    XML_LISTA(TXMLParticipante_t_tagList, ParticipanteQualificado)
    XML_LISTA(TXMLParticipante_t_tagList, ParticipanteNaoQualificado)
    XML_TEXTO(ExisteAtaJulgamentoPre, "ns1:ExisteAtaJulgamentoPre")
    XML_TEXTO(PublicacaoJulgamentoPreNao, "ns1:PublicacaoJulgamentoPreNao")
    XML_LISTA(TXMLPublicacao_t_tagList, PublicacaoJulgamentoPre)
    XML_LISTA(TXMLRecurso_t_tagList, Recurso)
    XML_TEXTO(ExisteComprovacaoPublicacaoHomologacaoPreQualificacaoNao,
              "ns1:ExisteComprovacaoPublicacaoHomologacaoPreQualificacaoNao")
    XML_NO(TXMLExisteComprovacaoPublicacaoHomologacaoPreQualificacaoSim_t_tag,
           ExisteComprovacaoPublicacaoHomologacaoPreQualificacaoSim,
           "ns1:ExisteComprovacaoPublicacaoHomologacaoPreQualificacaoSim")

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(PreQualificacaoSim_t_tag)

// ---- object blocks: the call for bids follows the lots

template <class Base> class TXMLComEdital : public Base {
public:
    // Adds the Edital node to a common object class; the three object blocks below differ only in
    // that base.
    XML_NO(TXMLEdital_t_tag, Edital, "ns3:Edital")

protected:
    void AfterConstruction() override {
        // this-> is needed because Base is a template parameter, and members of a dependent base
        // are not found by unqualified lookup.
        this->RegisterChildNode(QStringLiteral("Edital"), &FabricaNo<TXMLEdital_t_tag>);
        // Registration comes first and the base's override runs after, so the base's own
        // registrations still take place.
        Base::AfterConstruction();
    }
};
class TXMLComprasServicosTI_t : public TXMLComEdital<TXMLObjetoComprasTILic> {};
XML_INTERFACE(ComprasServicosTI_t)
class TXMLComprasServicos_t : public TXMLComEdital<TXMLObjetoComprasServicosLic> {};
XML_INTERFACE(ComprasServicos_t)
class TXMLObrasServicosEngenharia_t : public TXMLComEdital<TXMLObjetoObrasLic> {};
XML_INTERFACE(ObrasServicosEngenharia_t)

// ---- modality blocks: the modality code as text and the bidders node

template <class TLicitante> class TXMLModalidadeLic : public TXMLNode {
public:
    // TLicitante picks the bidder node, TXMLLicitanteLista or TXMLLicitanteConvite, and is also
    // the class registered for it.
    XML_TEXTO(ModalidadeLicitacao, "ns3:ModalidadeLicitacao")
    XML_NO(TLicitante, Licitante, "ns3:Licitante")

protected:
    void AfterConstruction() override {
        // No this-> here: the base is TXMLNode, not a template parameter, so RegisterChildNode is
        // found directly.
        RegisterChildNode(QStringLiteral("Licitante"), &FabricaNo<TLicitante>);
        TXMLNode::AfterConstruction();
    }
};

class TXMLComNaturezaLic : public TXMLModalidadeLic<TXMLLicitanteLista> {
public:
    // Adds an integer nature without its own AfterConstruction, so the template's override serves
    // it.
    XML_INTEIRO(NaturezaLicitacao, "ns3:NaturezaLicitacao")
};

// A modality that may report a pre-qualification.
class TXMLComPreQualificacaoLic : public TXMLComNaturezaLic {
public:
    // Pre-qualification is a node only on its Sim side; Concorrencia adds PreQualificacaoNao as
    // text, Outras does not.
    XML_NO(TXMLPreQualificacaoSim_t_tag, PreQualificacaoSim, "ns3:PreQualificacaoSim")

protected:
    void AfterConstruction() override {
        RegisterChildNode(QStringLiteral("PreQualificacaoSim"), &FabricaNo<TXMLPreQualificacaoSim_t_tag>);
        // Resolves to TXMLModalidadeLic's override, so for Concorrencia the order is
        // PreQualificacaoSim, then Licitante, then TXMLNode::AfterConstruction.
        TXMLComNaturezaLic::AfterConstruction();
    }
};

class TXMLConcorrencia_t : public TXMLComPreQualificacaoLic {
public:
    XML_TEXTO(PreQualificacaoNao, "ns3:PreQualificacaoNao")
};
XML_INTERFACE(Concorrencia_t)
class TXMLTomadaPreco_t : public TXMLModalidadeLic<TXMLLicitanteLista> {};
XML_INTERFACE(TomadaPreco_t)
class TXMLConvite_t : public TXMLModalidadeLic<TXMLLicitanteConvite> {};
XML_INTERFACE(Convite_t)
class TXMLPregaoEletronico_t : public TXMLComNaturezaLic {};
XML_INTERFACE(PregaoEletronico_t)
class TXMLPregaoPresencial_t : public TXMLComNaturezaLic {};
XML_INTERFACE(PregaoPresencial_t)
class TXMLContrratacaoRDC_t : public TXMLModalidadeLic<TXMLLicitanteLista> {};
XML_INTERFACE(ContrratacaoRDC_t)
class TXMLOutras_t : public TXMLComPreQualificacaoLic {
public:
    // Outras adds ModalidadeLicitacaoOutros as text on top of the pre-qualification layer.
    XML_TEXTO(ModalidadeLicitacaoOutros, "ns3:ModalidadeLicitacaoOutros")
};
XML_INTERFACE(Outras_t)

// ---- the record

class TXMLRegistroPrecosNao1_t : public TXMLNode {
public:
    // Bare element name of the record, the same string as the accessor on TXMLLicitacao.
    static constexpr const char* kElemento = "RegistroPrecosNao1";

    // CodigoLicitacao is 64-bit, the other integers are codes, years and the lot count, and every
    // date and amount stays text. Several element names contain hyphens the C++ names drop, such
    // as ns3:Data-EntregaPropostaNao, and both judging blocks are asked for by bare name.
    XML_TEXTO(LicitacaoPossuiParticipantes, "ns3:LicitacaoPossuiParticipantes")
    XML_INTEIRO64(CodigoLicitacao, "ns3:CodigoLicitacao")
    XML_TEXTO(NumeroProcessoAdm, "ns3:NumeroProcessoAdm")
    XML_INTEIRO(AnoProcessoAdm, "ns3:AnoProcessoAdm")
    XML_TEXTO(NumeroLicitacao, "ns3:NumeroLicitacao")
    XML_INTEIRO(AnoLicitacao, "ns3:AnoLicitacao")
    XML_TEXTO(Lei13121, "ns3:Lei13121")
    XML_TEXTO(DescricaoObjeto, "ns3:DescricaoObjeto")
    XML_TEXTO(JustificativaContratacao, "ns3:JustificativaContratacao")
    XML_TEXTO(TotalLicitacaoValor, "ns3:TotalLicitacaoValor")
    XML_INTEIRO(TipoLicitacao, "ns3:TipoLicitacao")
    XML_TEXTO(Subcontratacao, "ns3:Subcontratacao")
    XML_INTEIRO(BeneficioLei1232006, "ns3:BeneficioLei1232006")
    XML_NO(TXMLExistenciaRecursosSim_t_tag, ExistenciaRecursosSim, "ns3:ExistenciaRecursosSim")
    XML_TEXTO(ExistenciaRecursosNao, "ns3:ExistenciaRecursosNao")
    XML_INTEIRO(QuantidadeLotes, "ns3:QuantidadeLotes")
    XML_NO(TXMLComprasServicosTI_t, ComprasServicosTI, "ns3:ComprasServicosTI")
    XML_NO(TXMLComprasServicos_t, ComprasServicos, "ns3:ComprasServicos")
    XML_NO(TXMLObrasServicosEngenharia_t, ObrasServicosEngenharia, "ns3:ObrasServicosEngenharia")
    XML_NO(TXMLConcorrencia_t, Concorrencia, "ns3:Concorrencia")
    XML_NO(TXMLTomadaPreco_t, TomadaPrecos, "ns3:TomadaPrecos")
    XML_NO(TXMLConvite_t, Convite, "ns3:Convite")
    XML_NO(TXMLPregaoEletronico_t, PregaoEletronico, "ns3:PregaoEletronico")
    XML_NO(TXMLPregaoPresencial_t, PregaoPresencial, "ns3:PregaoPresencial")
    XML_NO(TXMLContrratacaoRDC_t, ContrratacaoRDC, "ns3:ContrratacaoRDC")
    XML_NO(TXMLOutras_t, Outras, "ns3:Outras")
    XML_NO(TXMLArtigo16_t_tag, LRFArtigo16, "ns3:LRFArtigo16")
    XML_NO(TXMLArtigo17_t_tag, LRFArtigo17, "ns3:LRFArtigo17")
    XML_TEXTO(LRFNaoSeEnquadra, "ns3:LRFNaoSeEnquadra")
    XML_TEXTO(ParecerTecnicoJuridico, "ns3:ParecerTecnicoJuridico")
    XML_TEXTO(AudienciaPublicaDt, "ns3:AudienciaPublicaDt")
    XML_TEXTO(DataEntregaPropostaNao, "ns3:Data-EntregaPropostaNao")
    XML_TEXTO(DatasEntregaPropostaDt, "ns3:Datas-EntregaPropostaDt")
    XML_TEXTO(DatasAberturaLicitacaoDt, "ns3:Datas-AberturaLicitacaoDt")
    XML_TEXTO(DatasJulgamentoDt, "ns3:Datas-JulgamentoDt")
    XML_NO(TXMLComissaoLicitacao_t_tag, ComissaoLicitacao, "ns3:ComissaoLicitacao")
    XML_LISTA(TXMLAtestadoDesempenho_t_tagList, AtestadoDesempenho)
    XML_LISTA(TXMLIndiceEconomico_t_tagList, IndiceEconomico)
    XML_TEXTO(TributosFederais, "ns3:TributosFederais")
    XML_TEXTO(TributosEstaduais, "ns3:TributosEstaduais")
    XML_TEXTO(TributosMunicipais, "ns3:TributosMunicipais")
    XML_NO(TXMLJulgamentoSemInversao_t_tag, JulgamentoSemInversao, "JulgamentoSemInversao")
    XML_NO(TXMLJulgamentoComInversao_t_tag, JulgamentoComInversao, "JulgamentoComInversao")
    XML_LISTA(TXMLRecurso_t_tagList, Recurso)
    XML_TEXTO(SessaoPublica, "ns3:SessaoPublica")
    XML_TEXTO(HomologacaoPublicacaoNao, "ns3:Homologacao-PublicacaoNao")
    XML_TEXTO(HomologacaoPublicacaoDt, "ns3:Homologacao-PublicacaoDt")
    XML_TEXTO(AdjudicacaoNao, "ns3:AdjudicacaoNao")
    XML_TEXTO(AdjudicacaoDt, "ns3:Adjudicacao-Dt")
    XML_NO(TXMLAutorizacao_t_tag, Autorizacao, "ns3:Autorizacao")
    XML_INTEIRO(SituacaoLicitacao, "ns3:SituacaoLicitacao")
    XML_TEXTO(DtSituacaoLicitacao, "ns3:DtSituacaoLicitacao")
    XML_TEXTO(DescricaoSituacaoLicitacao, "ns3:DescricaoSituacaoLicitacao")

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(RegistroPrecosNao1_t)

class TXMLLicitacao : public TXMLLicitacaoLic<TXMLRegistroPrecosNao1_t> {
public:
    // Returns the base's Registros() unchanged, typed as the record list.
    TXMLRegistroPrecosNao1_tList* RegistroPrecosNao1() const { return Registros(); }
};
XML_INTERFACE(Licitacao)

} // namespace ZELTRA4_LIC_REG_NAO1_2017_A
