/*
 * Each class binds one element kind: the shared macros declare its text, integer, attribute,
 * single-child and list accessors by tag, and the classes that hold child elements or lists
 * override AfterConstruction. Reading starts at TXMLPPAAtualizado_t and goes through the
 * descriptor and TXMLPPAConteudoAtualizado_t into the summary, programme, indicator, action and
 * revenue nodes. The descriptor chain builds its fields up by inheritance: the generic header,
 * then the plan's start year, then the month. Amounts and yearly quantities are declared as text;
 * counts and budget-entity codes are declared as integers.
 */
#pragma once
// Element tree of the updated multi-year plan document, root `PPAAtualizado`: the plan's law and its
// amendments, the totals, the programmes with their indicators and actions, and the revenue estimates.
#include "bindings/TXMLTiposComuns.h"
#include "bindings/TXMLTiposLicitacao.h"

namespace ZELTRA_PPA_ATUALIZADO_2014_A {

// Adds nothing to the generic header; it only fixes its type parameter to int, so that the plan
// descriptors below share one base.
class TXMLDescritor_t_gen : public TXMLDescritorGenerico<int> {};
XML_INTERFACE(Descritor_t_gen)

class TXMLDescritorPPA_t_gen : public TXMLDescritor_t_gen {
public:
    XML_TEXTO(AnoInicioPPA, "gen:AnoInicioPPA")
};
XML_INTERFACE(DescritorPPA_t_gen)

class TXMLDescritorPPAAtualizacao_t_gen : public TXMLDescritorPPA_t_gen {
public:
    // The month of the update, the one field this header adds over the plan descriptor.
    XML_TEXTO(MesExercicio, "gen:MesExercicio")
};
XML_INTERFACE(DescritorPPAAtualizacao_t_gen)

class TXMLLegislacaoMunicipal_t_auxPPAAT : public TXMLNode {
public:
    // The law's kind comes from an attribute of the element; its number comes from the prefixed
    // child aux:Numero.
    XML_ATRIBUTO_TEXTO(Tipo)
    XML_TEXTO(Numero, "aux:Numero")
};
using IXMLLegislacaoMunicipal_t_auxPPAAT = TXMLLegislacaoMunicipal_t_auxPPAAT;
using TXMLLegislacaoMunicipal_t_auxPPAATList = TXMLNodeCollectionDe<TXMLLegislacaoMunicipal_t_auxPPAAT>;
using IXMLLegislacaoMunicipal_t_auxPPAATList = TXMLLegislacaoMunicipal_t_auxPPAATList;

// Totals of the whole plan; only the programme count is declared as an integer, and the sums are
// text.
class TXMLSumarioPPAAT_t : public TXMLNode {
public:
    XML_INTEIRO(QuantidadeProgramas, "QuantidadeProgramas")
    XML_TEXTO(PrevisaoTotalReceitas, "PrevisaoTotalReceitas")
    XML_TEXTO(DespesaTotalProgramas, "DespesaTotalProgramas")
    XML_TEXTO(DespesaTotalAcoes, "DespesaTotalAcoes")
};
XML_INTERFACE(SumarioPPAAT_t)

class TXMLEntidadeOrcamentaria_t_genPPAAT : public TXMLNode {
public:
    XML_INTEIRO(Orgao, "gen:Orgao")
    XML_INTEIRO(UO, "gen:UO")
    XML_INTEIRO(UE, "gen:UE")
};
XML_INTERFACE(EntidadeOrcamentaria_t_genPPAAT)

class TXMLIndicadorAnualPPAAT_t : public TXMLNode {
public:
    XML_TEXTO(CodigoIndicador, "CodigoIndicador")
    XML_TEXTO(IndiceRecente, "IndiceRecente")
    XML_TEXTO(IndiceFuturo, "IndiceFuturo")
};
XML_INTERFACE(IndicadorAnualPPAAT_t)

class TXMLIndicadorPlurianualPPAAT_t : public TXMLIndicadorAnualPPAAT_t {
public:
    XML_TEXTO(QuantidadeAno1, "QuantidadeAno1")
    XML_TEXTO(QuantidadeAno2, "QuantidadeAno2")
    XML_TEXTO(QuantidadeAno3, "QuantidadeAno3")
    XML_TEXTO(QuantidadeAno4, "QuantidadeAno4")
};
XML_TIPO_LISTA(IndicadorPlurianualPPAAT_t)

class TXMLMFCF_t : public TXMLNode {
public:
    XML_TEXTO(QuantidadeMetaFisica, "QuantidadeMetaFisica")
    XML_TEXTO(ValorCustoFinanceiro, "ValorCustoFinanceiro")
};
XML_INTERFACE(MFCF_t)

class TXMLAcaoDoProgramaPPAAt_t : public TXMLNode {
public:
    // One action of a programme, with its budget entity and one target-and-cost node for each of
    // the plan's four years.
    XML_NO(TXMLEntidadeOrcamentaria_t_genPPAAT, EntidadeOrcamentaria, "EntidadeOrcamentaria")
    XML_TEXTO(CodigoAcao, "CodigoAcao")
    XML_NO(TXMLMFCF_t, MFCFAno1, "MFCFAno1")
    XML_NO(TXMLMFCF_t, MFCFAno2, "MFCFAno2")
    XML_NO(TXMLMFCF_t, MFCFAno3, "MFCFAno3")
    XML_NO(TXMLMFCF_t, MFCFAno4, "MFCFAno4")

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(AcaoDoProgramaPPAAt_t)

class TXMLProgramaContinuadoPPAAT_t : public TXMLNode {
public:
    // A programme with its entity and cost, plus two lists: its multi-year indicators and its
    // actions.
    XML_TEXTO(CodigoPrograma, "CodigoPrograma")
    XML_NO(TXMLEntidadeOrcamentaria_t_genPPAAT, EntidadeOrcamentaria, "EntidadeOrcamentaria")
    XML_TEXTO(CustoTotalPrograma, "CustoTotalPrograma")
    XML_LISTA(TXMLIndicadorPlurianualPPAAT_tList, IndicadorPlurianual)
    XML_LISTA(TXMLAcaoDoProgramaPPAAt_tList, AcaoDoProgramaPPA)

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(ProgramaContinuadoPPAAT_t)

class TXMLReceitaPPAAT_t : public TXMLNode {
public:
    XML_ATRIBUTO_TEXTO(Tipo)
    XML_TEXTO(Codigo, "Codigo")
};
XML_INTERFACE(ReceitaPPAAT_t)

class TXMLEstimativaReceitasPPA_t : public TXMLNode {
public:
    // One revenue line: the classified revenue node, its deduction and one value for each of the
    // four plan years.
    XML_NO(TXMLReceitaPPAAT_t, Receita, "Receita")
    XML_TEXTO(ReceitaDeducao, "ReceitaDeducao")
    XML_TEXTO(ValorAno1, "ValorAno1")
    XML_TEXTO(ValorAno2, "ValorAno2")
    XML_TEXTO(ValorAno3, "ValorAno3")
    XML_TEXTO(ValorAno4, "ValorAno4")

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(EstimativaReceitasPPA_t)

class TXMLPPAConteudoAtualizado_t : public TXMLNode {
public:
    // The body of the document: a list of laws, one summary node, and lists of programmes and
    // revenue estimates.
    XML_LISTA(TXMLLegislacaoMunicipal_t_auxPPAATList, Legislacao)
    XML_NO(TXMLSumarioPPAAT_t, SumarioPPA, "SumarioPPA")
    XML_LISTA(TXMLProgramaContinuadoPPAAT_tList, ProgramaContinuado)
    XML_LISTA(TXMLEstimativaReceitasPPA_tList, EstimativaReceitasPPA)

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(PPAConteudoAtualizado_t)

class TXMLPPAAtualizado_t : public TXMLNode {
public:
    XML_NO(TXMLDescritorPPAAtualizacao_t_gen, Descritor, "Descritor")
    XML_TEXTO(DeclaracaoNegativa, "ppl:DeclaracaoNegativa")
    XML_NO(TXMLPPAConteudoAtualizado_t, PPAConteudoAtualizado, "PPAConteudoAtualizado")

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(PPAAtualizado_t)

} // namespace ZELTRA_PPA_ATUALIZADO_2014_A
