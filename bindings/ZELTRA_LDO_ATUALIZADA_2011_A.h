/*
 * Declares the nodes of the updated LDO. The root holds a descriptor with a month text, a
 * negative-declaration text and one content node. The content node holds a repeated law list, a
 * programme count, six fiscal-goal texts and the prioritized programme codes. Single children are
 * XML_NO members; repeated ones are lists set up in the matching AfterConstruction. Element names
 * with the "gen:" and "aux:" prefixes carry the prefix inside the name string.
 */
#pragma once
// Element tree of the updated budget-guidelines document, root `LDOAtualizada`: the law and its
// amendments of the four-month period, the fiscal goals and the prioritized programmes.
#include "bindings/TXMLTiposComuns.h"
#include "bindings/TXMLTiposLicitacao.h"

namespace ZELTRA_LDO_ATUALIZADA_2011_A {

class TXMLDescritor_t_gen : public TXMLDescritorGenerico<int> {};
XML_INTERFACE(Descritor_t_gen)

class TXMLDescritorPlanejamentoAtualizacao_t_gen : public TXMLDescritor_t_gen {
public:
    // Adds the month as a text element named "gen:MesExercicio" on top of the members of the
    // generic descriptor.
    XML_TEXTO(MesExercicio, "gen:MesExercicio")
};
XML_INTERFACE(DescritorPlanejamentoAtualizacao_t_gen)

class TXMLLegislacaoMunicipal_t_auxLDOAT : public TXMLNode {
public:
    // Tipo is an XML attribute of the law element, while the law's number is the child element
    // "aux:Numero".
    XML_ATRIBUTO_TEXTO(Tipo)
    XML_TEXTO(Numero, "aux:Numero")
};
using IXMLLegislacaoMunicipal_t_auxLDOAT = TXMLLegislacaoMunicipal_t_auxLDOAT;
using TXMLLegislacaoMunicipal_t_auxLDOATList = TXMLNodeCollectionDe<TXMLLegislacaoMunicipal_t_auxLDOAT>;
using IXMLLegislacaoMunicipal_t_auxLDOATList = TXMLLegislacaoMunicipal_t_auxLDOATList;

class TXMLSumarioLDO_t : public TXMLNode {
public:
    XML_INTEIRO(QuantidadeProgramas, "QuantidadeProgramas")
};
XML_INTERFACE(SumarioLDO_t)

class TXMLMetasFiscais_t : public TXMLNode {
public:
    XML_TEXTO(MetasReceitasAnuais, "MetasReceitasAnuais")
    XML_TEXTO(MetasDespesasAnuais, "MetasDespesasAnuais")
    XML_TEXTO(ResultadoPrimario, "ResultadoPrimario")
    XML_TEXTO(ResultadoNominal, "ResultadoNominal")
    XML_TEXTO(MontanteDaDividaFlutuante, "MontanteDaDividaFlutuante")
    XML_TEXTO(MontanteDaDividaFundada, "MontanteDaDividaFundada")
};
XML_INTERFACE(MetasFiscais_t)

XML_LISTA_VALORES(CodigoProgramaList, QString)

// The prioritized programmes: a node that is itself the list of its text items `CodigoPrograma`.
class TXMLListaProgramasPriorizados_t : public TXMLNode {
public:
    // Items, Add, Insert and Count all forward to codigos_, which is nullptr until
    // AfterConstruction runs, so they may only be called on a node whose construction has
    // finished.
    QString Items(int indice) const { return codigos_->Items(indice); }
    TXMLNode* Add(const QString& codigo) { return codigos_->Add(codigo); }
    TXMLNode* Insert(int posicao, const QString& codigo) { return codigos_->Insert(posicao, codigo); }
    int Count() const { return codigos_->Count(); }

protected:
    void AfterConstruction() override;

private:
    TXMLCodigoProgramaList* codigos_ = nullptr;
};
XML_INTERFACE(ListaProgramasPriorizados_t)

class TXMLLDOConteudoAtualizado_t : public TXMLNode {
public:
    // Legislacao repeats, so it is a list created by XML_CRIA_LISTA in AfterConstruction rather
    // than a single node.
    XML_LISTA(TXMLLegislacaoMunicipal_t_auxLDOATList, Legislacao)
    XML_NO(TXMLSumarioLDO_t, SumarioLDO, "SumarioLDO")
    XML_NO(TXMLMetasFiscais_t, MetasFiscais, "MetasFiscais")
    XML_NO(TXMLListaProgramasPriorizados_t, ListaProgramasPriorizados, "ListaProgramasPriorizados")

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(LDOConteudoAtualizado_t)

class TXMLLDOAtualizada_t : public TXMLNode {
public:
    XML_NO(TXMLDescritorPlanejamentoAtualizacao_t_gen, Descritor, "Descritor")
    XML_TEXTO(DeclaracaoNegativa, "DeclaracaoNegativa")
    XML_NO(TXMLLDOConteudoAtualizado_t, LDOConteudoAtualizado, "LDOConteudoAtualizado")

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(LDOAtualizada_t)

} // namespace ZELTRA_LDO_ATUALIZADA_2011_A
