/*
 * Declares the nodes of the initial LOA. The root holds a plain descriptor and one content node.
 * The content node holds repeated laws, a summary with an integer programme count and two expense
 * texts, and two repeated programme kinds built on one base type. Each programme carries an
 * entity, a cost, repeated indicators and repeated actions, and each action has one
 * quantity-and-cost pair.
 */
#pragma once
// Element tree of the initial annual budget document, root `LOAInicial`: the budget law, its totals,
// and the continued and not continued programmes with their indicators and actions.
#include "bindings/TXMLTiposComuns.h"
#include "bindings/TXMLTiposLicitacao.h"

namespace ZELTRA_LOA_INICIAL_2011_A {

class TXMLDescritor_t_gen : public TXMLDescritorGenerico<int> {};
XML_INTERFACE(Descritor_t_gen)

class TXMLLegislacaoMunicipal_t_auxLOA : public TXMLNode {
public:
    // Tipo is an attribute; the law's number is the element "aux:Numero".
    XML_ATRIBUTO_TEXTO(Tipo)
    XML_TEXTO(Numero, "aux:Numero")
};
using IXMLLegislacaoMunicipal_t_auxLOA = TXMLLegislacaoMunicipal_t_auxLOA;
using TXMLLegislacaoMunicipal_t_auxListLOA = TXMLNodeCollectionDe<TXMLLegislacaoMunicipal_t_auxLOA>;
using IXMLLegislacaoMunicipal_t_auxListLOA = TXMLLegislacaoMunicipal_t_auxListLOA;

class TXMLSumarioLOA_t : public TXMLNode {
public:
    XML_INTEIRO(QuantidadeProgramas, "QuantidadeProgramas")
    XML_TEXTO(DespesaTotalProgramas, "DespesaTotalProgramas")
    XML_TEXTO(DespesaTotalAcoes, "DespesaTotalAcoes")
};
XML_INTERFACE(SumarioLOA_t)

class TXMLEntidadeOrcamentaria_t_gen : public TXMLNode {
public:
    // The three entity codes are integers under element names with the "gen:" prefix, shared by
    // programmes and actions.
    XML_INTEIRO(Orgao, "gen:Orgao")
    XML_INTEIRO(UO, "gen:UO")
    XML_INTEIRO(UE, "gen:UE")
};
XML_INTERFACE(EntidadeOrcamentaria_t_gen)

class TXMLIndicadorAnualLoaIni_t : public TXMLNode {
public:
    XML_TEXTO(CodigoIndicador, "CodigoIndicador")
    XML_TEXTO(IndiceRecente, "IndiceRecente")
    XML_TEXTO(IndiceFuturo, "IndiceFuturo")
};
// Provides the TXMLIndicadorAnualLoaIni_tList used by the programme's IndicadorAnual list.
XML_TIPO_LISTA(IndicadorAnualLoaIni_t)

class TXMLMFCF_t : public TXMLNode {
public:
    XML_TEXTO(QuantidadeMetaFisica, "QuantidadeMetaFisica")
    XML_TEXTO(ValorCustoFinanceiro, "ValorCustoFinanceiro")
};
XML_INTERFACE(MFCF_t)

class TXMLAcaoDoProgramaLOA_t : public TXMLNode {
public:
    XML_NO(TXMLEntidadeOrcamentaria_t_gen, EntidadeOrcamentaria, "EntidadeOrcamentaria")
    XML_TEXTO(FuncaoGoverno, "FuncaoGoverno")
    XML_TEXTO(SubfuncaoGoverno, "SubfuncaoGoverno")
    XML_TEXTO(CodigoAcao, "CodigoAcao")
    XML_NO(TXMLMFCF_t, MFCFAno, "MFCFAno")

protected:
    void AfterConstruction() override;
};
// Provides the TXMLAcaoDoProgramaLOA_tList that TXMLProgramaLOA uses for its actions.
XML_TIPO_LISTA(AcaoDoProgramaLOA_t)

// A programme of the budget, continued from the plan or not: the same children in both.
class TXMLProgramaLOA : public TXMLNode {
public:
    XML_TEXTO(CodigoPrograma, "CodigoPrograma")
    XML_NO(TXMLEntidadeOrcamentaria_t_gen, EntidadeOrcamentaria, "EntidadeOrcamentaria")
    XML_TEXTO(CustoAnualPrograma, "CustoAnualPrograma")
    XML_LISTA(TXMLIndicadorAnualLoaIni_tList, IndicadorAnual)
    XML_LISTA(TXMLAcaoDoProgramaLOA_tList, AcaoDoProgramaLOA)

protected:
    void AfterConstruction() override;
};

// The two empty subclasses give each repeated element its own factory and list type, while all
// children and AfterConstruction come from TXMLProgramaLOA.
class TXMLProgramaContinuadoAnual_t : public TXMLProgramaLOA {};
XML_TIPO_LISTA(ProgramaContinuadoAnual_t)
class TXMLProgramaNaoContinuado_t : public TXMLProgramaLOA {};
XML_TIPO_LISTA(ProgramaNaoContinuado_t)

class TXMLLOAConteudo_t : public TXMLNode {
public:
    // The two programme kinds are separate lists, one per element name, even though their items
    // share the same base.
    XML_LISTA(TXMLLegislacaoMunicipal_t_auxListLOA, Legislacao)
    XML_NO(TXMLSumarioLOA_t, SumarioLOA, "SumarioLOA")
    XML_LISTA(TXMLProgramaContinuadoAnual_tList, ProgramaContinuadoAnual)
    XML_LISTA(TXMLProgramaNaoContinuado_tList, ProgramaNaoContinuado)

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(LOAConteudo_t)

class TXMLLOAInicial_t : public TXMLNode {
public:
    XML_NO(TXMLDescritor_t_gen, Descritor, "Descritor")
    XML_NO(TXMLLOAConteudo_t, LOAConteudo, "LOAConteudo")

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(LOAInicial_t)

} // namespace ZELTRA_LOA_INICIAL_2011_A
