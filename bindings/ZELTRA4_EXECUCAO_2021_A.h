/*
 * Maps the contract-execution document onto node classes: the root holds one header node and a
 * list of records, and each record holds a 64-bit contract code and kind nodes. The three kind
 * classes derive from the common part and add their own children, reusing the responsible-person,
 * technical-staff and measurement blocks. The IT kind swaps in the variants whose person items add
 * an IT-area field. Every class here with a node or list member overrides AfterConstruction, while
 * classes with only text and integer members do not, so adding a node or list member also means
 * extending that override.
 */
#pragma once
// Element tree of the contract-execution document (execucao), root `ns3:Execucao`. Layout A: the
// document's own elements carry ns3, the header's ns2 and the inner answers ns1. Each record has one kind
// element (purchases, IT purchases, works) made of the common part and a part of its own.
#include "bindings/TXMLTiposLicitacao.h"

namespace ZELTRA4_EXECUCAO_2021_A {

// Header fields in ns2; the works-requirements document has its own class of the same name with
// ns3 prefixes, so each document's namespace keeps a separate copy.
class TXMLDescritor_t_gen : public TXMLNode {
public:
    XML_INTEIRO(AnoExercicio, "ns2:AnoExercicio")
    XML_TEXTO(TipoDocumento, "ns2:TipoDocumento")
    XML_INTEIRO(Entidade, "ns2:Entidade")
    XML_TEXTO(Municipio, "ns2:Municipio")
    XML_TEXTO(DataCriacaoXML, "ns2:DataCriacaoXML")
};
XML_INTERFACE(Descritor_t_gen)

class TXMLAcordoCronogramaNao_t_tag : public TXMLNode {
public:
    // Details of the negative schedule answer; the positive answer, ExecucaoAcordoCronogramaSim,
    // is a bare text leaf of the common part.
    XML_TEXTO(AcordoCronogramaNao, "ns1:AcordoCronogramaNao")
    XML_TEXTO(AcordoCronogramaNaoMotivo, "ns1:AcordoCronogramaNaoMotivo")
    XML_TEXTO(MotivoAceitoAdministracao, "ns1:MotivoAceitoAdministracao")
};
XML_INTERFACE(AcordoCronogramaNao_t_tag)

class TXMLParalisadaSim_t_tag : public TXMLNode {
public:
    // Here the positive paralysis answer is the one with details; both negative answers stay text
    // leaves of the common part.
    XML_TEXTO(ObraParalisadaSim, "ns1:ObraParalisadaSim")
    XML_TEXTO(ObraPublicaMotivoParalisacao, "ns1:ObraPublicaMotivoParalisacao")
};
XML_INTERFACE(ParalisadaSim_t_tag)

class TXMLInexecucaoTotal_t_tag : public TXMLNode {
public:
    // Shares its first three fields with the partial block; only total non-execution also asks
    // whether sanctions were applied.
    XML_TEXTO(InexecucaoSim, "ns1:InexecucaoSim")
    XML_TEXTO(InexecucaoMotivo, "ns1:InexecucaoMotivo")
    XML_TEXTO(DataAberturaProcedimentoAdministrativo, "ns1:DataAberturaProcedimentoAdministrativo")
    XML_TEXTO(ExisteAplicacaoSancoes, "ns1:ExisteAplicacaoSancoes")
};
XML_INTERFACE(InexecucaoTotal_t_tag)

class TXMLInexecucaoParcial_t_tag : public TXMLNode {
public:
    XML_TEXTO(InexecucaoSim, "ns1:InexecucaoSim")
    XML_TEXTO(InexecucaoMotivo, "ns1:InexecucaoMotivo")
    XML_TEXTO(DataAberturaProcedimentoAdministrativo, "ns1:DataAberturaProcedimentoAdministrativo")
};
XML_INTERFACE(InexecucaoParcial_t_tag)

class TXMLLiquidacaoDocSimilarSim_t : public TXMLNode {
public:
    // One entry of the LiquidacaoDocSimilarSim list; its dates and value are declared as text, not
    // as numbers or dates.
    XML_TEXTO(NotaEmpenhoNumero, "ns3:NotaEmpenhoNumero")
    XML_TEXTO(NotaEmpenhoDataEmissao, "ns3:NotaEmpenhoDataEmissao")
    XML_TEXTO(LiquidacaoEmpenhoDt, "ns3:LiquidacaoEmpenhoDt")
    XML_TEXTO(LiquidacaoEmpenhoValor, "ns3:LiquidacaoEmpenhoValor")
};
XML_TIPO_LISTA(LiquidacaoDocSimilarSim_t)

// The first children of every kind element.
class TXMLExecucaoComum_t : public TXMLNode {
public:
    // Questions come in answer pairs: the side with details is a child node or list, the other a
    // text leaf. SituacaoDoAjuste and FormaRecebimento are the only integer members here.
    XML_INTEIRO(SituacaoDoAjuste, "ns3:SituacaoDoAjuste")
    XML_TEXTO(DataDeEntrega, "ns3:DataDeEntrega")
    XML_TEXTO(ExecucaoAcordoCronogramaSim, "ns3:ExecucaoAcordoCronogramaSim")
    XML_NO(TXMLAcordoCronogramaNao_t_tag, ExecucaoAcordoCronogramaNao, "ns3:ExecucaoAcordoCronogramaNao")
    XML_NO(TXMLParalisadaSim_t_tag, ObraPublicaEstaParalisadaSim, "ns3:ObraPublicaEstaParalisadaSim")
    XML_TEXTO(ObraPublicaEstaParalisadaNao, "ns3:ObraPublicaEstaParalisadaNao")
    XML_TEXTO(ObraPublicaEstaParalisadaNaoObra, "ns3:ObraPublicaEstaParalisadaNaoObra")
    XML_INTEIRO(FormaRecebimento, "ns3:FormaRecebimento")
    XML_TEXTO(FormaRecebimentoDt, "ns3:FormaRecebimentoDt")
    XML_TEXTO(ExisteTermoAssinadoPelasPartes, "ns3:ExisteTermoAssinadoPelasPartes")
    XML_TEXTO(ExisteVistoriaComproveAdequacaoObjeto, "ns3:ExisteVistoriaComproveAdequacaoObjeto")
    XML_NO(TXMLInexecucaoTotal_t_tag, InexecucaoTotal, "ns3:InexecucaoTotal")
    XML_NO(TXMLInexecucaoParcial_t_tag, InexecucaoParcial, "ns3:InexecucaoParcial")
    XML_TEXTO(InexecucaoNao, "ns3:InexecucaoNao")
    XML_LISTA(TXMLLiquidacaoDocSimilarSim_tList, LiquidacaoDocSimilarSim)
    XML_TEXTO(LiquidacaoDocSimilarNao, "ns3:LiquidacaoDocSimilarNao")

protected:
    // Overridden because the class holds four node members and one list; each kind class overrides
    // it again for the children it adds.
    void AfterConstruction() override;
};
XML_INTERFACE(ExecucaoComum_t)

class TXMLResponsavel_t_tag : public TXMLNode {
public:
    // Item type of the responsible-person lists in the purchases and works kinds and in the non-IT
    // measurement block.
    XML_TEXTO(CPFResponsavel, "ns1:CPFResponsavel")
    XML_TEXTO(Nome, "ns1:Nome")
    XML_TEXTO(Cargo, "ns1:Cargo")
};
XML_TIPO_LISTA(Responsavel_t_tag)

class TXMLResponsavelTI_t_tag : public TXMLResponsavel_t_tag {
public:
    // Inherits CPF, name and post, so an IT list item has four fields.
    XML_TEXTO(ResponsavelAreaTI, "ns1:ResponsavelAreaTI")
};
XML_TIPO_LISTA(ResponsavelTI_t_tag)

class TXMLServicoCorpoTecnico_t : public TXMLNode {
public:
    // Used only as PrestacaoServicoSim in both purchases kinds; all four answers are text.
    XML_TEXTO(PrestacaoServico, "ns3:PrestacaoServico")
    XML_TEXTO(HouveTransferencia, "ns3:HouveTransferencia")
    XML_TEXTO(MONumeroEmpregadoEstabelecidoEdital, "ns3:MONumeroEmpregadoEstabelecidoEdital")
    XML_TEXTO(ExisteControleServicoPrestado, "ns3:ExisteControleServicoPrestado")
};
XML_INTERFACE(ServicoCorpoTecnico_t)

class TXMLConferenciaMedicaoSim_t : public TXMLNode {
public:
    // The measurement number is an integer while the percentage stays text; the IT class below
    // repeats these four fields and differs only in its list of responsibles.
    XML_INTEIRO(NumeroMedicao, "ns3:NumeroMedicao")
    XML_TEXTO(ConferenciaDt, "ns3:ConferenciaDt")
    XML_TEXTO(PercentualExecucao, "ns3:PercentualExecucao")
    XML_TEXTO(HouveSupressaoObraBensServico, "ns3:HouveSupressaoObraBensServico")
    XML_LISTA(TXMLResponsavel_t_tagList, ResponsavelRecebimentoMedicao)

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(ConferenciaMedicaoSim_t)

class TXMLConferenciaMedicaoSimTI_t : public TXMLNode {
public:
    XML_INTEIRO(NumeroMedicao, "ns3:NumeroMedicao")
    XML_TEXTO(ConferenciaDt, "ns3:ConferenciaDt")
    XML_TEXTO(PercentualExecucao, "ns3:PercentualExecucao")
    XML_TEXTO(HouveSupressaoObraBensServico, "ns3:HouveSupressaoObraBensServico")
    XML_LISTA(TXMLResponsavelTI_t_tagList, ResponsavelRecebimentoMedicaoTI)

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(ConferenciaMedicaoSimTI_t)

class TXMLExecucaoComprasServico_t : public TXMLExecucaoComum_t {
public:
    // Purchases and services kind: after the common part come the supply code, the import answer,
    // the receiving list, the service pair and the measurement pair.
    XML_INTEIRO(ExecucaoFornecimentoObjetoContratual, "ns3:ExecucaoFornecimentoObjetoContratual")
    XML_TEXTO(ObjetoDecorrenteImportacao, "ns3:ObjetoDecorrenteImportacao")
    XML_LISTA(TXMLResponsavel_t_tagList, ResponsavelRecebimento)
    // Asked for by the bare name: it takes its parent's prefix.
    XML_TEXTO(PrestacaoServicoNao, "PrestacaoServicoNao")
    XML_NO(TXMLServicoCorpoTecnico_t, PrestacaoServicoSim, "ns3:PrestacaoServicoSim")
    XML_NO(TXMLConferenciaMedicaoSim_t, ConferenciaMedicaoSim, "ns3:ConferenciaMedicaoSim")
    XML_TEXTO(ConferenciaMedicaoNao, "ns3:ConferenciaMedicaoNao")

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(ExecucaoComprasServico_t)

class TXMLExecucaoComprasServicoTI_t : public TXMLExecucaoComum_t {
public:
    // Same children as the purchases kind, except that the receiving list and the measurement
    // block use the IT responsible type and PrestacaoServicoNao carries its ns3 prefix.
    XML_INTEIRO(ExecucaoFornecimentoObjetoContratual, "ns3:ExecucaoFornecimentoObjetoContratual")
    XML_TEXTO(ObjetoDecorrenteImportacao, "ns3:ObjetoDecorrenteImportacao")
    XML_LISTA(TXMLResponsavelTI_t_tagList, ResponsavelRecebimentoTI)
    XML_TEXTO(PrestacaoServicoNao, "ns3:PrestacaoServicoNao")
    XML_NO(TXMLServicoCorpoTecnico_t, PrestacaoServicoSim, "ns3:PrestacaoServicoSim")
    XML_NO(TXMLConferenciaMedicaoSimTI_t, ConferenciaMedicaoSim, "ns3:ConferenciaMedicaoSim")
    XML_TEXTO(ConferenciaMedicaoNao, "ns3:ConferenciaMedicaoNao")

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(ExecucaoComprasServicoTI_t)

class TXMLObrasCorpoTecnico_t : public TXMLNode {
public:
    // The third element name holds hyphens that the C++ name drops, so match schema names by the
    // string, not by the member.
    XML_TEXTO(ResponsavelObraCorrespondeContrato, "ns3:ResponsavelObraCorrespondeContrato")
    XML_TEXTO(ContratadaMantemPrepostoNaObra, "ns3:ContratadaMantemPrepostoNaObra")
    XML_TEXTO(FiscalCredenciadoCREALei8666693Art67, "ns3:FiscalCredenciadoCREA-Lei86666-93-art-67")
};
XML_INTERFACE(ObrasCorpoTecnico_t)

class TXMLExecucaoObrasEngenharia_t : public TXMLExecucaoComum_t {
public:
    // Works kind: no supply, import or service answers; ObrasCorpoTecnico comes in their place,
    // and measurement uses the non-IT responsibles.
    XML_LISTA(TXMLResponsavel_t_tagList, ResponsavelRecebimento)
    XML_NO(TXMLObrasCorpoTecnico_t, ObrasCorpoTecnico, "ns3:ObrasCorpoTecnico")
    XML_NO(TXMLConferenciaMedicaoSim_t, ConferenciaMedicaoSim, "ns3:ConferenciaMedicaoSim")
    XML_TEXTO(ConferenciaMedicaoNao, "ns3:ConferenciaMedicaoNao")

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(ExecucaoObrasEngenharia_t)

class TXMLArrayExecucao_t : public TXMLNode {
public:
    // The contract code is a 64-bit integer asked for with its prefix, while the three kind nodes
    // are asked for by bare name.
    XML_INTEIRO64(CodigoAjuste, "ns3:CodigoAjuste")
    XML_NO(TXMLExecucaoComprasServico_t, ExecucaoComprasServico, "ExecucaoComprasServico")
    XML_NO(TXMLExecucaoComprasServicoTI_t, ExecucaoComprasServicoTI, "ExecucaoComprasServicoTI")
    XML_NO(TXMLExecucaoObrasEngenharia_t, ExecucaoObrasEngenharia, "ExecucaoObrasEngenharia")

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(ArrayExecucao_t)

class TXMLExecucao : public TXMLNode {
public:
    // The header is asked for by bare name here, while the works-requirements root asks for it
    // prefixed; each ArrayExecucao item is one record.
    XML_NO(TXMLDescritor_t_gen, Descritor, "Descritor")
    XML_LISTA(TXMLArrayExecucao_tList, ArrayExecucao)

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(Execucao)

} // namespace ZELTRA4_EXECUCAO_2021_A
