/*
 * Binds each element of the initial plan to a class whose accessors the shared macros declare by
 * tag; nodes that hold child elements or lists override AfterConstruction to register them.
 * Reading starts at TXMLPPAInicial_t, goes down through the descriptor and TXMLPPAConteudo_t, and
 * branches out into the summary, programme, indicator, action and revenue nodes. The headers build
 * up by inheritance: the generic descriptor, then the plan's start year. Amounts are declared as
 * text; counts and entity codes are declared as integers.
 */
#pragma once
// Element tree of the initial multi-year plan document, root `PPAInicial`: the plan's law, its totals,
// the continued programmes with their indicators and actions, and the revenue estimates.
#include "bindings/TXMLTiposComuns.h"
#include "bindings/TXMLTiposLicitacao.h"

namespace ZELTRA_PPA_INICIAL_2014_A {

// Fixes the generic header's type parameter to int; the plan descriptor derives from it.
class TXMLDescritor_t_gen : public TXMLDescritorGenerico<int> {};
XML_INTERFACE(Descritor_t_gen)

class TXMLDescritorPPA_t_gen : public TXMLDescritor_t_gen {
public:
    XML_TEXTO(AnoInicioPPA, "gen:AnoInicioPPA")
};
XML_INTERFACE(DescritorPPA_t_gen)

class TXMLLegislacaoMunicipalPPAInicial_t_aux : public TXMLNode {
public:
    // The law's kind comes from an attribute, and its number comes from the aux:-prefixed child.
    XML_ATRIBUTO_TEXTO(Tipo)
    XML_TEXTO(Numero, "aux:Numero")
};
XML_TIPO_LISTA(LegislacaoMunicipalPPAInicial_t_aux)

class TXMLSumarioPPA_t : public TXMLNode {
public:
    // Plan-wide totals; the programme count is an integer, and the money sums are text.
    XML_INTEIRO(QuantidadeProgramas, "QuantidadeProgramas")
    XML_TEXTO(PrevisaoTotalReceitas, "PrevisaoTotalReceitas")
    XML_TEXTO(DespesaTotalProgramas, "DespesaTotalProgramas")
    XML_TEXTO(DespesaTotalAcoes, "DespesaTotalAcoes")
};
XML_INTERFACE(SumarioPPA_t)

class TXMLEntidadeOrcamentaria_t_gen : public TXMLNode {
public:
    XML_INTEIRO(Orgao, "gen:Orgao")
    XML_INTEIRO(UO, "gen:UO")
    XML_INTEIRO(UE, "gen:UE")
};
XML_INTERFACE(EntidadeOrcamentaria_t_gen)

class TXMLIndicadorAnual_t : public TXMLNode {
public:
    XML_TEXTO(CodigoIndicador, "CodigoIndicador")
    XML_TEXTO(IndiceRecente, "IndiceRecente")
    XML_TEXTO(IndiceFuturo, "IndiceFuturo")
};
XML_INTERFACE(IndicadorAnual_t)

class TXMLIndicadorPlurianual_t : public TXMLIndicadorAnual_t {
public:
    XML_TEXTO(QuantidadeAno1, "QuantidadeAno1")
    XML_TEXTO(QuantidadeAno2, "QuantidadeAno2")
    XML_TEXTO(QuantidadeAno3, "QuantidadeAno3")
    XML_TEXTO(QuantidadeAno4, "QuantidadeAno4")
};
using IXMLIndicadorPlurianualPPAInicial_t = TXMLIndicadorPlurianual_t;
using TXMLIndicadorPlurianual_tList = TXMLNodeCollectionDe<TXMLIndicadorPlurianual_t>;
using IXMLIndicadorPlurianualPPAInicial_tList = TXMLIndicadorPlurianual_tList;

// Physical target and its financial cost for one year of an action.
class TXMLMFCF_t : public TXMLNode {
public:
    XML_TEXTO(QuantidadeMetaFisica, "QuantidadeMetaFisica")
    XML_TEXTO(ValorCustoFinanceiro, "ValorCustoFinanceiro")
};
XML_INTERFACE(MFCF_t)

class TXMLAcaoDoProgramaPPAInicial_t : public TXMLNode {
public:
    // The action's entity and code, followed by one target-and-cost node per plan year.
    XML_NO(TXMLEntidadeOrcamentaria_t_gen, EntidadeOrcamentaria, "EntidadeOrcamentaria")
    XML_TEXTO(CodigoAcao, "CodigoAcao")
    XML_NO(TXMLMFCF_t, MFCFAno1, "MFCFAno1")
    XML_NO(TXMLMFCF_t, MFCFAno2, "MFCFAno2")
    XML_NO(TXMLMFCF_t, MFCFAno3, "MFCFAno3")
    XML_NO(TXMLMFCF_t, MFCFAno4, "MFCFAno4")

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(AcaoDoProgramaPPAInicial_t)

class TXMLProgramaContinuadoPPAInicial_t : public TXMLNode {
public:
    XML_TEXTO(CodigoPrograma, "CodigoPrograma")
    XML_NO(TXMLEntidadeOrcamentaria_t_gen, EntidadeOrcamentaria, "EntidadeOrcamentaria")
    XML_TEXTO(CustoTotalPrograma, "CustoTotalPrograma")
    XML_LISTA(TXMLIndicadorPlurianual_tList, IndicadorPlurianual)
    XML_LISTA(TXMLAcaoDoProgramaPPAInicial_tList, AcaoDoProgramaPPA)

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(ProgramaContinuadoPPAInicial_t)

class TXMLReceita_t : public TXMLNode {
public:
    XML_ATRIBUTO_TEXTO(Tipo)
    XML_TEXTO(Codigo, "Codigo")
};
XML_INTERFACE(Receita_t)

class TXMLEstimativaReceitasPPAInicial_t : public TXMLNode {
public:
    // The revenue's classification node, its deduction and one estimated value per plan year.
    XML_NO(TXMLReceita_t, Receita, "Receita")
    XML_TEXTO(ReceitaDeducao, "ReceitaDeducao")
    XML_TEXTO(ValorAno1, "ValorAno1")
    XML_TEXTO(ValorAno2, "ValorAno2")
    XML_TEXTO(ValorAno3, "ValorAno3")
    XML_TEXTO(ValorAno4, "ValorAno4")

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(EstimativaReceitasPPAInicial_t)

class TXMLPPAConteudo_t : public TXMLNode {
public:
    // Several laws, one summary, and any number of programmes and revenue estimates.
    XML_LISTA(TXMLLegislacaoMunicipalPPAInicial_t_auxList, Legislacao)
    XML_NO(TXMLSumarioPPA_t, SumarioPPA, "SumarioPPA")
    XML_LISTA(TXMLProgramaContinuadoPPAInicial_tList, ProgramaContinuado)
    XML_LISTA(TXMLEstimativaReceitasPPAInicial_tList, EstimativaReceitasPPA)

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(PPAConteudo_t)

class TXMLPPAInicial_t : public TXMLNode {
public:
    // Unlike the updated plan's root, this root has no negative-declaration child; it holds only
    // the header and the body.
    XML_NO(TXMLDescritorPPA_t_gen, Descritor, "Descritor")
    XML_NO(TXMLPPAConteudo_t, PPAConteudo, "PPAConteudo")

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(PPAInicial_t)

} // namespace ZELTRA_PPA_INICIAL_2014_A
