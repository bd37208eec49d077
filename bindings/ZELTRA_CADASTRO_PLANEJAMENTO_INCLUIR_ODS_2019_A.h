#pragma once
// Element tree of the planning goals register, root `CadastroPlanejamento`: the programmes of the plan
// with their links to the sustainable-development goals and the goals' targets.
#include "bindings/TXMLTiposComuns.h"
#include "bindings/TXMLTiposLicitacao.h"

namespace ZELTRA_CADASTRO_PLANEJAMENTO_INCLUIR_ODS_2019_A {

class TXMLDescritorODS_t_gen : public TXMLDescritorGenerico<int> {};
XML_INTERFACE(DescritorODS_t_gen)

class TXMLDescritorPlanejamentoODS_t_gen : public TXMLDescritorODS_t_gen {
public:
    XML_TEXTO(CicloOrcamento, "gen:CicloOrcamento")
};
XML_INTERFACE(DescritorPlanejamentoODS_t_gen)

XML_LISTA_VALORES(CodigoMetaList, QString)

// The targets of a goal: a node that is itself the list of its text items `CodigoMeta`.
class TXMLMetasOds_t : public TXMLNode {
public:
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

class TXMLOds_t : public TXMLNode {
public:
    XML_TEXTO(CodigoODS, "CodigoODS")
    XML_NO(TXMLMetasOds_t, Metas, "Metas")

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(Ods_t)

class TXMLProgramaODS_t : public TXMLNode {
public:
    XML_INTEIRO(NumeroPrograma, "NumeroPrograma")
    XML_TEXTO(NaoAtreladoODS, "NaoAtreladoODS")
    XML_LISTA(TXMLOds_tList, Ods)

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(ProgramaODS_t)

class TXMLCadastroPlanejamentoODS : public TXMLNode {
public:
    XML_NO(TXMLDescritorPlanejamentoODS_t_gen, Descritor, "Descritor")
    XML_LISTA(TXMLProgramaODS_tList, Programa)

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(CadastroPlanejamentoODS)

} // namespace ZELTRA_CADASTRO_PLANEJAMENTO_INCLUIR_ODS_2019_A
