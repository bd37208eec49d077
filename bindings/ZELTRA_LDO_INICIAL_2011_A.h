/*
 * Declares the nodes of the initial LDO. The root holds a plain descriptor and one content node.
 * The content node holds a repeated law list, a programme count, six fiscal-goal texts and the
 * prioritized programme codes. Nested single nodes are reached through the XML_NO accessors, while
 * the repeated ones are lists created in the matching AfterConstruction.
 */
#pragma once
// Element tree of the initial budget-guidelines document, root `LDOInicial`: the law, the number of
// prioritized programmes, the fiscal goals of the year and the prioritized programmes' codes.
#include "bindings/TXMLTiposComuns.h"
#include "bindings/TXMLTiposLicitacao.h"

namespace ZELTRA_LDO_INICIAL_2011_A {

class TXMLDescritor_t_gen : public TXMLDescritorGenerico<int> {};
XML_INTERFACE(Descritor_t_gen)

class TXMLLegislacaoMunicipal_t_auxLDO : public TXMLNode {
public:
    // Tipo is an attribute of the law element; its number is the child element "aux:Numero".
    XML_ATRIBUTO_TEXTO(Tipo)
    XML_TEXTO(Numero, "aux:Numero")
};
using IXMLLegislacaoMunicipal_t_auxLDO = TXMLLegislacaoMunicipal_t_auxLDO;
using TXMLLegislacaoMunicipal_t_auxListLDO = TXMLNodeCollectionDe<TXMLLegislacaoMunicipal_t_auxLDO>;
using IXMLLegislacaoMunicipal_t_auxListLDO = TXMLLegislacaoMunicipal_t_auxListLDO;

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
    // Each of these four calls forwards to codigos_, which starts as nullptr and is only set in
    // AfterConstruction, so the node must be fully constructed before use.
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

class TXMLLDOConteudo_t : public TXMLNode {
public:
    // Laws repeat, so Legislacao is a list built by XML_CRIA_LISTA in AfterConstruction, unlike
    // the three single nodes below it.
    XML_LISTA(TXMLLegislacaoMunicipal_t_auxListLDO, Legislacao)
    XML_NO(TXMLSumarioLDO_t, SumarioLDO, "SumarioLDO")
    XML_NO(TXMLMetasFiscais_t, MetasFiscais, "MetasFiscais")
    XML_NO(TXMLListaProgramasPriorizados_t, ListaProgramasPriorizados, "ListaProgramasPriorizados")

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(LDOConteudo_t)

class TXMLLDOInicial_t : public TXMLNode {
public:
    XML_NO(TXMLDescritor_t_gen, Descritor, "Descritor")
    XML_NO(TXMLLDOConteudo_t, LDOConteudo, "LDOConteudo")

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(LDOInicial_t)

} // namespace ZELTRA_LDO_INICIAL_2011_A
