/*
 * Maps the works-requirements document onto node classes: the root holds one header node and a
 * list of records, each keyed by a 64-bit contract code. Where an answer has details, its Sim side
 * is a node or a list of nodes and its Nao side a text leaf.
 */
#pragma once
// Element tree of the works-requirements document (exigenciasobras), root `ns1:ExigenciasObras`. Layout B:
// the document's own elements carry ns1, the header's ns3 (generico) and the licences' ns2 (tagcomum).
#include "bindings/TXMLTiposLicitacao.h"

namespace ZELTRA4_EXIGENCIASOBRAS_2021_A {

class TXMLDescritor_t_gen : public TXMLNode {
public:
    // Same header fields as the execution document, with the ns3 prefix of this layout.
    XML_INTEIRO(AnoExercicio, "ns3:AnoExercicio")
    XML_TEXTO(TipoDocumento, "ns3:TipoDocumento")
    XML_INTEIRO(Entidade, "ns3:Entidade")
    XML_TEXTO(Municipio, "ns3:Municipio")
    XML_TEXTO(DataCriacaoXML, "ns3:DataCriacaoXML")
};
XML_INTERFACE(Descritor_t_gen)

class TXMLObraRodoviariaSaneamentoSim_t : public TXMLNode {
public:
    // Element names keep their hyphens while the C++ names drop them, so match schema names by the
    // string.
    XML_TEXTO(HouveLevantamentoCondicoesFisicasAreasSelecionadas,
              "ns1:HouveLevantamentoCondicoesFisicasAreasSelecionadas")
    XML_TEXTO(AreasSelecionadasAdotadosCriteriosTecnicosArt6IXLei866693,
              "ns1:AreasSelecionadasAdotadosCriteriosTecnicos-Art-6-IX-Lei-8666-93")
};
XML_INTERFACE(ObraRodoviariaSaneamentoSim_t)

class TXMLLicencaAmbiental_t_tag : public TXMLNode {
public:
    // Licence fields carry ns2, not the record's ns1; the licensing type is an integer and the
    // number and date stay text.
    XML_INTEIRO(TipoLicenciamento, "ns2:TipoLicenciamento")
    XML_TEXTO(NumLicenca, "ns2:NumLicenca")
    XML_TEXTO(DataLicenca, "ns2:DataLicenca")
};
XML_TIPO_LISTA(LicencaAmbiental_t_tag)

class TXMLArrayExigenciasObras_t : public TXMLNode {
public:
    // The licence pair sits at the end: LicencaAmbientalNao as text, LicencaAmbientalSim as a list
    // of licences.
    XML_INTEIRO64(CodigoAjuste, "ns1:CodigoAjuste")
    XML_TEXTO(ExisteRelatorioImpactoAmbiental, "ns1:ExisteRelatorioImpactoAmbiental")
    XML_TEXTO(ObraContemplaExigenciasArtigosEstadual1126302,
              "ns1:ObraContemplaExigenciasArtigosEstadual-11263-02")
    XML_TEXTO(ConstaAlvaraConstrucaoObra, "ns1:ConstaAlvaraConstrucaoObra")
    XML_TEXTO(ObraRodoviariaSaneamentoNao, "ns1:ObraRodoviariaSaneamentoNao")
    XML_NO(TXMLObraRodoviariaSaneamentoSim_t, ObraRodoviariaSaneamentoSim, "ns1:ObraRodoviariaSaneamentoSim")
    XML_TEXTO(HouvePadronizacaoTipoClasseArt11Lei866693, "ns1:HouvePadronizacaoTipoClasse-Art-11-Lei-8666-93")
    XML_TEXTO(ExisteAnotacoesResponsabilidadeTecnicaART, "ns1:ExisteAnotacoesResponsabilidadeTecnica-ART")
    XML_TEXTO(DataEmissaoOrdemServico_Dt, "ns1:DataEmissaoOrdemServico_Dt")
    XML_TEXTO(LicencaAmbientalNao, "ns1:LicencaAmbientalNao")
    XML_LISTA(TXMLLicencaAmbiental_t_tagList, LicencaAmbientalSim)

protected:
    void AfterConstruction() override;
};
XML_TIPO_LISTA(ArrayExigenciasObras_t)

class TXMLExigenciasObras : public TXMLNode {
public:
    // Asked for with its prefix, unlike the header of the execution document.
    XML_NO(TXMLDescritor_t_gen, Descritor, "ns1:Descritor")
    XML_LISTA(TXMLArrayExigenciasObras_tList, ArrayExigenciasObras)

protected:
    void AfterConstruction() override;
};
XML_INTERFACE(ExigenciasObras)

} // namespace ZELTRA4_EXIGENCIASOBRAS_2021_A
