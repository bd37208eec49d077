/*
 * Declares the node classes of the planning register. Repeated children are declared with
 * XML_LISTA in the parent and take their list type from the XML_TIPO_LISTA placed after each item
 * class. The matching list is created in the parent's AfterConstruction. Members of the
 * descriptor, action and legislation types use tags prefixed gen: or aux:, while the register's
 * own elements are unprefixed.
 */
#pragma once
// Element tree of the planning-registers document, root `CadastroPlanejamento`: the laws and decrees
// of the plan, its programmes with their indicators and ODS links, the actions and the indicator
// registers of programmes.
#include "bindings/TXMLTiposComuns.h"
#include "bindings/TXMLTiposLicitacao.h"

namespace ZELTRA_CADASTRO_PLANEJAMENTO_2021_A {

class TXMLDescritor_t_gen : public TXMLDescritorGenerico<int> {};
XML_INTERFACE(Descritor_t_gen)

class TXMLDescritorPlanejamento_t_gen : public TXMLDescritor_t_gen {
public:
    // Adds CicloOrcamento to the plain descriptor under a gen:-prefixed tag. The root's Descritor
    // uses this extended type.
    XML_TEXTO(CicloOrcamento, "gen:CicloOrcamento")
};
XML_INTERFACE(DescritorPlanejamento_t_gen)

class TXMLLegislacaoMunicipal_t_aux : public TXMLNode {
public:
    // Tipo is declared as an attribute rather than a child element. Numero sits under the aux:
    // prefix.
    XML_ATRIBUTO_TEXTO(Tipo)
    XML_TEXTO(Numero, "aux:Numero")
};
XML_INTERFACE(LegislacaoMunicipal_t_aux)

class TXMLLegislacaoMunicipalComDatas_t_aux : public TXMLLegislacaoMunicipal_t_aux {
public:
    // Extends the base legislation with two dates, both kept as text. LeisDecretos nests this
    // extended form.
    XML_TEXTO(DataPublicacao, "aux:DataPublicacao")
    XML_TEXTO(DataVigencia, "aux:DataVigencia")
};
XML_INTERFACE(LegislacaoMunicipalComDatas_t_aux)

class TXMLLeisDecretos_t : public TXMLNode {
public:
    XML_NO(TXMLLegislacaoMunicipalComDatas_t_aux, Legislacao, "Legislacao")
    XML_TEXTO(Descricao, "Descricao")

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(LeisDecretos_t)

class TXMLIndicador_t : public TXMLNode {
public:
    // Shared by Programa and CadastroIndicadores. Only the code is an integer; name and unit are
    // text.
    XML_INTEIRO(CodigoIndicador, "CodigoIndicador")
    XML_TEXTO(NomeIndicador, "NomeIndicador")
    XML_TEXTO(UnidadeMedida, "UnidadeMedida")
};
XML_TIPO_LISTA(Indicador_t)

XML_LISTA_VALORES(CodigoMetaList, QString)

// The ODS goals of a link: a node that is itself the list of its text items `CodigoMeta`.
class TXMLMetasOds_t : public TXMLNode {
public:
    // Every forwarder dereferences codigos_, so none may be called before AfterConstruction has
    // created the list.
    QString Items(int indice) const { return codigos_->Items(indice); }
    TXMLNode* Add(const QString& codigo) { return codigos_->Add(codigo); }
    TXMLNode* Insert(int posicao, const QString& codigo) { return codigos_->Insert(posicao, codigo); }
    int Count() const { return codigos_->Count(); }

protected:
    void AfterConstruction() override;

private:
    TXMLCodigoMetaList* codigos_ = nullptr;
};
XML_INTERFACE(MetasOds_t)

class TXMLOdsCad_t : public TXMLNode {
public:
    // CodigoODS is text, and the link's targets nest one level down in the Metas node.
    XML_TEXTO(CodigoODS, "CodigoODS")
    XML_NO(TXMLMetasOds_t, Metas, "Metas")

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(OdsCad_t)

class TXMLPrograma_t : public TXMLNode {
public:
    // NumeroPrograma is text here, while the programme of the ODS register declares it as an
    // integer.
    XML_TEXTO(NumeroPrograma, "NumeroPrograma")
    XML_TEXTO(TipoPrograma, "TipoPrograma")
    XML_TEXTO(ClassificacaoPrograma, "ClassificacaoPrograma")
    XML_TEXTO(NomePrograma, "NomePrograma")
    XML_TEXTO(ObjetivoPrograma, "ObjetivoPrograma")
    XML_TEXTO(JustificativaPrograma, "JustificativaPrograma")
    XML_LISTA(TXMLIndicador_tList, Indicador)
    XML_TEXTO(NaoAtreladoODS, "NaoAtreladoODS")
    XML_LISTA(TXMLOdsCad_tList, Ods)

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(Programa_t)

class TXMLAcaoGoverno_t_gen : public TXMLNode {
public:
    XML_INTEIRO(NumeroAcao, "gen:NumeroAcao")
    XML_TEXTO(TipoAcao, "gen:TipoAcao")
};
XML_INTERFACE(AcaoGoverno_t_gen)

class TXMLAcaoCad_t : public TXMLNode {
public:
    // The action's number and type live in the nested gen:-prefixed node. Name, target and unit
    // are the action's own text members.
    XML_NO(TXMLAcaoGoverno_t_gen, AcaoGoverno, "AcaoGoverno")
    XML_TEXTO(NomeAcao, "NomeAcao")
    XML_TEXTO(MetaAcao, "MetaAcao")
    XML_TEXTO(UnidadeMedidaAcao, "UnidadeMedidaAcao")

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(AcaoCad_t)

class TXMLCadastroIndicadores_t : public TXMLNode {
public:
    // Pairs a programme number, as text, with an indicator list of its own, separate from the
    // indicators nested in Programa.
    XML_TEXTO(NumeroPrograma, "NumeroPrograma")
    XML_LISTA(TXMLIndicador_tList, Indicador)

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(CadastroIndicadores_t)

class TXMLCadastroPlanejamento : public TXMLNode {
public:
    XML_NO(TXMLDescritorPlanejamento_t_gen, Descritor, "Descritor")
    XML_LISTA(TXMLLeisDecretos_tList, LeisDecretos)
    XML_LISTA(TXMLPrograma_tList, Programa)
    XML_LISTA(TXMLAcaoCad_tList, Acao)
    XML_LISTA(TXMLCadastroIndicadores_tList, CadastroIndicadores)

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(CadastroPlanejamento)

} // namespace ZELTRA_CADASTRO_PLANEJAMENTO_2021_A
