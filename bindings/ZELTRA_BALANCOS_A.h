/*
 * Declares the balances tree: a root holding a header and a list of entity blocks, each with an
 * entity code and four single summary nodes of text totals. The header reuses
 * TXMLDescritorGenerico<int> and adds one field. The list type is written out as aliases rather
 * than produced by a macro. Registrations and list creation happen in the .cpp.
 */
#pragma once
// Element tree of the balances document, root `bal:Balancos`: the header and, per reporting entity,
// the totals of the budget, financial and patrimonial balances and of the equity variations.
#include "bindings/TXMLTiposComuns.h"
#include "bindings/TXMLTiposLicitacao.h"

namespace ZELTRA_BALANCOS_A {

// The shared header with the reference year after the five children.
class TXMLDescritorType : public TXMLDescritorGenerico<int> {
public:
    // This is the only gen: member in the file; the entity and summary fields use bare tags.
    XML_INTEIRO(AnoReferencia, "gen:AnoReferencia")
};
XML_INTERFACE(DescritorType)

class TXMLBalancoOrcamentarioType : public TXMLNode {
public:
    // Amounts are read through XML_TEXTO, while EntidadeCtb uses XML_INTEIRO. None of the four
    // summary classes has node children, so none overrides AfterConstruction.
    XML_TEXTO(ReceitaPrevistaAtualizada, "ReceitaPrevistaAtualizada")
    XML_TEXTO(TotalReceitaArrecadada, "TotalReceitaArrecadada")
    XML_TEXTO(DotacaoAtualizada, "DotacaoAtualizada")
    XML_TEXTO(TotalDespesaEmpenhada, "TotalDespesaEmpenhada")
};
XML_INTERFACE(BalancoOrcamentarioType)

class TXMLBalancoFinanceiroType : public TXMLNode {
public:
    XML_TEXTO(SaldoExercAnterior, "SaldoExercAnterior")
    XML_TEXTO(TotalReceitaOrcamentaria, "TotalReceitaOrcamentaria")
    XML_TEXTO(TotalReceitaExtraOrcamentaria, "TotalReceitaExtraOrcamentaria")
    XML_TEXTO(TotalDespesaOrcamentaria, "TotalDespesaOrcamentaria")
    XML_TEXTO(TotalDespesaExtraOrcamentaria, "TotalDespesaExtraOrcamentaria")
    XML_TEXTO(SaldoExercAtual, "SaldoExercAtual")
};
XML_INTERFACE(BalancoFinanceiroType)

class TXMLBalancoPatrimonialType : public TXMLNode {
public:
    XML_TEXTO(TotalAtivoFinanceiro, "TotalAtivoFinanceiro")
    XML_TEXTO(TotalAtivoPermanente, "TotalAtivoPermanente")
    XML_TEXTO(TotalPassivoFinanceiro, "TotalPassivoFinanceiro")
    XML_TEXTO(TotalPassivoPermanente, "TotalPassivoPermanente")
};
XML_INTERFACE(BalancoPatrimonialType)

class TXMLDemVariacoesPatrimoniaisType : public TXMLNode {
public:
    XML_TEXTO(TotalVariacoesAtivas, "TotalVariacoesAtivas")
    XML_TEXTO(TotalVariacoesPassivas, "TotalVariacoesPassivas")
    XML_TEXTO(ResultadoEconomico, "ResultadoEconomico")
};
XML_INTERFACE(DemVariacoesPatrimoniaisType)

class TXMLBalancosEntidadeType : public TXMLNode {
public:
    // The four summaries are asked for under bal:, while the .cpp registers them bare.
    XML_INTEIRO(EntidadeCtb, "EntidadeCtb")
    XML_NO(TXMLBalancoOrcamentarioType, BalancoOrcamentario, "bal:BalancoOrcamentario")
    XML_NO(TXMLBalancoFinanceiroType, BalancoFinanceiro, "bal:BalancoFinanceiro")
    XML_NO(TXMLBalancoPatrimonialType, BalancoPatrimonial, "bal:BalancoPatrimonial")
    XML_NO(TXMLDemVariacoesPatrimoniaisType, DemVariacoesPatrimoniais, "bal:DemVariacoesPatrimoniais")

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(BalancosEntidadeType)
using TXMLBalancosEntidadeTypeList = TXMLNodeCollectionDe<TXMLBalancosEntidadeType>;
using IXMLBalancosEntidadeTypeList = TXMLBalancosEntidadeTypeList;

class TXMLBalancosType : public TXMLNode {
public:
    XML_NO(TXMLDescritorType, Descritor, "Descritor")
    XML_LISTA(TXMLBalancosEntidadeTypeList, BalancosEntidade)

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(BalancosType)

} // namespace ZELTRA_BALANCOS_A
