/*
 * Declares the nodes of the updated LOA. The root holds a descriptor with a month text, a
 * negative-declaration text and one content node. The content node holds repeated laws, a summary,
 * two repeated programme kinds that share one base type, and the alteration table with its rows
 * and totals. Single children are XML_NO members, and repeated ones are XML_LISTA members created
 * in AfterConstruction.
 */
#pragma once
// Element tree of the updated annual budget document, root `LOAAtualizada`: the laws and decrees in
// force, the programmes with their indicators and actions, and the budget alterations by decree.
#include "bindings/TXMLTiposComuns.h"
#include "bindings/TXMLTiposLicitacao.h"

namespace ZELTRA_LOA_ATUALIZADA_2011_A {

class TXMLDescritor_t_gen : public TXMLDescritorGenerico<int> {};
XML_INTERFACE(Descritor_t_gen)

class TXMLDescritorPlanejamentoAtualizacao_t_gen : public TXMLDescritor_t_gen {
public:
    // The month is a text element under the "gen:" prefix, added on top of the generic descriptor.
    XML_TEXTO(MesExercicio, "gen:MesExercicio")
};
XML_INTERFACE(DescritorPlanejamentoAtualizacao_t_gen)

class TXMLLegislacaoMunicipal_t_auxLOAAT : public TXMLNode {
public:
    XML_ATRIBUTO_TEXTO(Tipo)
    XML_TEXTO(Numero, "aux:Numero")
};
using IXMLLegislacaoMunicipal_t_auxLOAAT = TXMLLegislacaoMunicipal_t_auxLOAAT;
using TXMLLegislacaoMunicipal_t_auxLOAATList = TXMLNodeCollectionDe<TXMLLegislacaoMunicipal_t_auxLOAAT>;
using IXMLLegislacaoMunicipal_t_auxLOAATList = TXMLLegislacaoMunicipal_t_auxLOAATList;

// QuantidadeProgramas is read as an integer, while the two expense totals are text.
class TXMLSumarioLOA_t : public TXMLNode {
public:
    XML_INTEIRO(QuantidadeProgramas, "QuantidadeProgramas")
    XML_TEXTO(DespesaTotalProgramas, "DespesaTotalProgramas")
    XML_TEXTO(DespesaTotalAcoes, "DespesaTotalAcoes")
};
XML_INTERFACE(SumarioLOA_t)

class TXMLEntidadeOrcamentaria_t_gen : public TXMLNode {
public:
    // Orgao, UO and UE are integers under element names with the "gen:" prefix. The same type
    // serves both programmes and actions.
    XML_INTEIRO(Orgao, "gen:Orgao")
    XML_INTEIRO(UO, "gen:UO")
    XML_INTEIRO(UE, "gen:UE")
};
XML_INTERFACE(EntidadeOrcamentaria_t_gen)

class TXMLIndicadorAnualLOAAT_t : public TXMLNode {
public:
    XML_TEXTO(CodigoIndicador, "CodigoIndicador")
    XML_TEXTO(IndiceRecente, "IndiceRecente")
    XML_TEXTO(IndiceFuturo, "IndiceFuturo")
};
// Provides the TXMLIndicadorAnualLOAAT_tList name that the programme's IndicadorAnual list uses
// below.
XML_TIPO_LISTA(IndicadorAnualLOAAT_t)

class TXMLMFCFLOAAT_t : public TXMLNode {
public:
    XML_TEXTO(QuantidadeMetaFisica, "QuantidadeMetaFisica")
    XML_TEXTO(ValorCustoFinanceiro, "ValorCustoFinanceiro")
};
XML_INTERFACE(MFCFLOAAT_t)

class TXMLAcaoDoProgramaLOA_t : public TXMLNode {
public:
    // An action carries one entity, three code texts and a single MFCFAno pair of quantity and
    // cost.
    XML_NO(TXMLEntidadeOrcamentaria_t_gen, EntidadeOrcamentaria, "EntidadeOrcamentaria")
    XML_TEXTO(FuncaoGoverno, "FuncaoGoverno")
    XML_TEXTO(SubfuncaoGoverno, "SubfuncaoGoverno")
    XML_TEXTO(CodigoAcao, "CodigoAcao")
    XML_NO(TXMLMFCFLOAAT_t, MFCFAno, "MFCFAno")

protected:
    void AfterConstruction() override;
};
using IXMLAcaoDoProgramaLOAAtual_t = TXMLAcaoDoProgramaLOA_t;
using TXMLAcaoDoProgramaLOA_tList = TXMLNodeCollectionDe<TXMLAcaoDoProgramaLOA_t>;
using IXMLAcaoDoProgramaLOAAtual_tList = TXMLAcaoDoProgramaLOA_tList;

// A programme of the updated budget, continued from the plan or not: the same children in both.
class TXMLProgramaLOAAT : public TXMLNode {
public:
    XML_TEXTO(CodigoPrograma, "CodigoPrograma")
    XML_NO(TXMLEntidadeOrcamentaria_t_gen, EntidadeOrcamentaria, "EntidadeOrcamentaria")
    XML_TEXTO(CustoAnualPrograma, "CustoAnualPrograma")
    XML_LISTA(TXMLIndicadorAnualLOAAT_tList, IndicadorAnual)
    XML_LISTA(TXMLAcaoDoProgramaLOA_tList, AcaoDoProgramaLOA)

protected:
    void AfterConstruction() override;
};

// The two subclasses add nothing of their own. They exist as distinct types so that each repeated
// element gets its own factory and list type, while both share the base's children and
// AfterConstruction.
class TXMLProgramaContinuadoAnualLOAAT_t : public TXMLProgramaLOAAT {};
XML_TIPO_LISTA(ProgramaContinuadoAnualLOAAT_t)
class TXMLProgramaNaoContinuadoLOAAT_t : public TXMLProgramaLOAAT {};
XML_TIPO_LISTA(ProgramaNaoContinuadoLOAAT_t)

class TXMLDemonstrativoAltOrcam_t : public TXMLNode {
public:
    // Each alteration row carries one law node and six amount texts: three for supplementation and
    // three for special credit.
    XML_NO(TXMLLegislacaoMunicipal_t_auxLOAAT, Legislacao, "Legislacao")
    XML_TEXTO(Finalidade, "Finalidade")
    XML_TEXTO(SuplementacaoAnulacao, "SuplementacaoAnulacao")
    XML_TEXTO(SuplementacaoExcesso, "SuplementacaoExcesso")
    XML_TEXTO(SuplementacaoSuperavit, "SuplementacaoSuperavit")
    XML_TEXTO(EspecialAnulacao, "EspecialAnulacao")
    XML_TEXTO(EspecialExcesso, "EspecialExcesso")
    XML_TEXTO(EspecialSuperavit, "EspecialSuperavit")

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(DemonstrativoAltOrcam_t)

class TXMLQuadroAnexo18_t : public TXMLNode {
public:
    // The six totals are separate text elements that the writer sets. Nothing here adds up the
    // amounts of the DemonstrativoAltOrcam rows.
    XML_TEXTO(ReceitaPrevista, "ReceitaPrevista")
    XML_TEXTO(PercentualAutorizadoSuplementacao, "PercentualAutorizadoSuplementacao")
    XML_LISTA(TXMLDemonstrativoAltOrcam_tList, DemonstrativoAltOrcam)
    XML_TEXTO(TotalSuplementacaoAnulacao, "TotalSuplementacaoAnulacao")
    XML_TEXTO(TotalSuplementacaoExcesso, "TotalSuplementacaoExcesso")
    XML_TEXTO(TotalSuplementacaoSuperavit, "TotalSuplementacaoSuperavit")
    XML_TEXTO(TotalEspecialAnulacao, "TotalEspecialAnulacao")
    XML_TEXTO(TotalEspecialExcesso, "TotalEspecialExcesso")
    XML_TEXTO(TotalEspecialSuperavit, "TotalEspecialSuperavit")

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(QuadroAnexo18_t)

class TXMLLOAConteudoAtualizado_t : public TXMLNode {
public:
    XML_LISTA(TXMLLegislacaoMunicipal_t_auxLOAATList, Legislacao)
    XML_NO(TXMLSumarioLOA_t, SumarioLOA, "SumarioLOA")
    XML_LISTA(TXMLProgramaContinuadoAnualLOAAT_tList, ProgramaContinuadoAnual)
    XML_LISTA(TXMLProgramaNaoContinuadoLOAAT_tList, ProgramaNaoContinuado)
    XML_NO(TXMLQuadroAnexo18_t, QuadroAnexo18, "QuadroAnexo18")

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(LOAConteudoAtualizado_t)

class TXMLLOAAtualizada_t : public TXMLNode {
public:
    // The root descriptor is the planning-update type, so it carries the month text.
    XML_NO(TXMLDescritorPlanejamentoAtualizacao_t_gen, Descritor, "Descritor")
    XML_TEXTO(DeclaracaoNegativa, "DeclaracaoNegativa")
    XML_NO(TXMLLOAConteudoAtualizado_t, LOAConteudoAtualizado, "LOAConteudoAtualizado")

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(LOAAtualizada_t)

} // namespace ZELTRA_LOA_ATUALIZADA_2011_A
