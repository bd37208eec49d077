/*
 * The root holds a Descritor and a list of ArrayAjuste entries, each holding lists of Contrato and
 * NotaEmpenhoDocSimilar. Many choices are a pair of elements in which one side is plain text and
 * the other a node or list with the details. Examples are ExigenciaGarantiaNao beside
 * ExigenciaGarantiaSim, and PublicacaoExtratoContratoNao beside the PublicacaoExtratoContrato
 * list.
 */
#pragma once
// Element tree of the ajuste document, root `ns3:Ajuste`: contracts, or commitments standing for one.
#include "bindings/TXMLTiposLicitacao.h"

namespace ZELTRA4_AJUSTE_2021_A {

#include "bindings/TiposComunsContratos.inc"

// The int value list used for lot numbers in Contrato and NotaEmpenhoDocSimilar.
XML_LISTA_VALORES(InteiroMaiorZero_tList, int)

class TXMLLicitacaoProprioOrgaoNao_t_tag : public TXMLNode {
public:
    // Municipio is text and Entidade is an integer, both ns1:-prefixed like the classification
    // types below.
    XML_TEXTO(Municipio, "ns1:Municipio")
    XML_INTEIRO(Entidade, "ns1:Entidade")
};
XML_INTERFACE(LicitacaoProprioOrgaoNao_t_tag)

class TXMLClassificacaoEconomicaOutros_t_tag : public TXMLNode {
public:
    XML_TEXTO(CodigoClassificacaoEconomicaOutros, "ns1:CodigoClassificacaoEconomicaOutros")
    XML_TEXTO(DescricaoClassificacaoEconomicaOutros, "ns1:DescricaoClassificacaoEconomicaOutros")
};
XML_INTERFACE(ClassificacaoEconomicaOutros_t_tag)

class TXMLClassificacaoEconomica_t_tag : public TXMLNode {
public:
    // TipoClassificacaoEconomica is an integer, and the Outros child carries a code and a
    // description of its own.
    XML_INTEIRO(TipoClassificacaoEconomica, "ns1:TipoClassificacaoEconomica")
    XML_TEXTO(CodigoClassificacaoEconomica, "ns1:CodigoClassificacaoEconomica")
    XML_NO(TXMLClassificacaoEconomicaOutros_t_tag, ClassificacaoEconomicaOutros,
           "ns1:ClassificacaoEconomicaOutros")

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(ClassificacaoEconomica_t_tag)

class TXMLExigenciaGarantiaSim_t : public TXMLNode {
public:
    // The guarantee value and its percentage of the contract are both declared as text.
    XML_TEXTO(ValorGarantia, "ValorGarantia")
    XML_TEXTO(ValorGarantiaPercentualContrato, "ValorGarantiaPercentualContrato")
    XML_TEXTO(ClausulasGarantia, "ClausulasGarantia")
};
XML_INTERFACE(ExigenciaGarantiaSim_t)

class TXMLGestorDoContratoSim_t : public TXMLNode {
public:
    XML_TEXTO(GestorCPF, "GestorCPF")
    XML_TEXTO(GestorCargo, "GestorCargo")
};
XML_INTERFACE(GestorDoContratoSim_t)

class TXMLVigenciaPorData_t : public TXMLNode {
public:
    XML_TEXTO(InicioVigenciaDt, "InicioVigenciaDt")
    XML_TEXTO(FimVigenciaDt, "FimVigenciaDt")
};
XML_INTERFACE(VigenciaPorData_t)

class TXMLContrato_t : public TXMLNode {
public:
    // CodigoAjuste is a 64-bit integer, as in NotaEmpenhoDocSimilar. ValidadeMeses and
    // VigenciaPorData stand side by side: a term in months, or start and end dates.
    XML_INTEIRO64(CodigoAjuste, "CodigoAjuste")
    XML_LISTA(TXMLInteiroMaiorZero_tList, NumeroLotes)
    XML_TEXTO(NumContrato, "NumContrato")
    XML_INTEIRO(AnoContrato, "AnoContrato")
    XML_TEXTO(ValorContrato, "ValorContrato")
    XML_TEXTO(ObjetoContrato, "ObjetoContrato")
    XML_TEXTO(Quantidade, "Quantidade")
    XML_TEXTO(UnidadeMedida, "UnidadeMedida")
    XML_TEXTO(CNPJ, "CNPJ")
    XML_TEXTO(CPF, "CPF")
    XML_TEXTO(OutroDoc, "OutroDoc")
    XML_TEXTO(NomeRazaoSocial, "NomeRazaoSocial")
    XML_TEXTO(ClausulasFinanceira, "ClausulasFinanceira")
    XML_NO(TXMLClassificacaoEconomica_t_tag, ClassificacaoEconomica, "ClassificacaoEconomica")
    XML_LISTA(TXMLEmpenho_t_tagList, NotaEmpenho)
    XML_TEXTO(ExigenciaGarantiaNao, "ExigenciaGarantiaNao")
    XML_NO(TXMLExigenciaGarantiaSim_t, ExigenciaGarantiaSim, "ExigenciaGarantiaSim")
    XML_TEXTO(ClausulasPenaisNao, "ClausulasPenaisNao")
    XML_TEXTO(ClausulasPenaisSim, "ClausulasPenaisSim")
    XML_NO(TXMLGestorDoContratoSim_t, GestorDoContratoSim, "GestorDoContratoSim")
    XML_TEXTO(GestorDoContratoNao, "GestorDoContratoNao")
    XML_INTEIRO(ValidadeMeses, "ValidadeMeses")
    XML_NO(TXMLVigenciaPorData_t, VigenciaPorData, "VigenciaPorData")
    XML_TEXTO(AssinaturaDt, "AssinaturaDt")
    XML_TEXTO(PublicacaoExtratoContratoNao, "PublicacaoExtratoContratoNao")
    XML_LISTA(TXMLPublicacao_t_tagList, PublicacaoExtratoContrato)
    XML_LISTA(TXMLTermoCiencia_t_tagList, TermoCienciaContratantes)
    XML_LISTA(TXMLTermoCiencia_t_tagList, TermoCienciaContratados)

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(Contrato_t)

class TXMLNotaEmpenhoDocSimilar_t : public TXMLNode {
public:
    // Has the same party fields as TXMLContrato_t, but a single NotaEmpenho child instead of a
    // list.
    XML_INTEIRO64(CodigoAjuste, "CodigoAjuste")
    XML_LISTA(TXMLInteiroMaiorZero_tList, NumeroDosLotes)
    XML_TEXTO(CNPJ, "CNPJ")
    XML_TEXTO(CPF, "CPF")
    XML_TEXTO(OutroDoc, "OutroDoc")
    XML_TEXTO(NomeRazaoSocial, "NomeRazaoSocial")
    XML_NO(TXMLEmpenho_t_tag, NotaEmpenho, "NotaEmpenho")
    XML_LISTA(TXMLTermoCiencia_t_tagList, TermoCienciaContratantes)
    XML_LISTA(TXMLTermoCiencia_t_tagList, TermoCienciaContratados)

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(NotaEmpenhoDocSimilar_t)

class TXMLArrayAjuste_t : public TXMLNode {
public:
    // LicitacaoProprioOrgaoSim is text, while LicitacaoProprioOrgaoNao is a node carrying
    // Municipio and Entidade.
    XML_TEXTO(LicitacaoProprioOrgaoSim, "LicitacaoProprioOrgaoSim")
    XML_NO(TXMLLicitacaoProprioOrgaoNao_t_tag, LicitacaoProprioOrgaoNao, "LicitacaoProprioOrgaoNao")
    XML_INTEIRO64(CodigoLicitacao, "CodigoLicitacao")
    XML_LISTA(TXMLContrato_tList, Contrato)
    XML_LISTA(TXMLNotaEmpenhoDocSimilar_tList, NotaEmpenhoDocSimilar)

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(ArrayAjuste_t)

class TXMLAjuste : public TXMLNode {
public:
    XML_NO(TXMLDescritor_t_gen, Descritor, "Descritor")
    XML_LISTA(TXMLArrayAjuste_tList, ArrayAjuste)

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(Ajuste)

} // namespace ZELTRA4_AJUSTE_2021_A
