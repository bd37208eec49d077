/*
 * Construction hooks of the bidding-process classes. Each pairs child element names with the
 * FabricaNo instantiation for their class, creates the list members for repeated children, and
 * only then chains to TXMLNode::AfterConstruction. The template classes in the header carry their
 * hooks inline in the same order.
 */
#include "bindings/ZELTRA4_LIC_REG_NAO1_2017_A.h"

namespace ZELTRA4_LIC_REG_NAO1_2017_A {

void TXMLLicitanteLista::AfterConstruction() {
    // All three bidder kinds are registered by bare name, and each becomes its own ns3-prefixed
    // list, so CPF, CNPJ and Estrangeiro bidders are kept apart.
    RegisterChildNodes({{"LicitanteCPF", &FabricaNo<TXMLLicitanteCPF_t_tag>},
                        {"LicitanteCNPJ", &FabricaNo<TXMLLicitanteCNPJ_t_tag>},
                        {"LicitanteEstrangeiro", &FabricaNo<TXMLLicitanteEstrangeiro_t_tag>}});
    XML_CRIA_LISTA(LicitanteCPF, "ns3:LicitanteCPF");
    XML_CRIA_LISTA(LicitanteCNPJ, "ns3:LicitanteCNPJ");
    XML_CRIA_LISTA(LicitanteEstrangeiro, "ns3:LicitanteEstrangeiro");
    TXMLNode::AfterConstruction();
}

void TXMLLicitanteConvite::AfterConstruction() {
    // Same shape as the plain bidder list, built from the invitation classes that add
    // IdentificacaoLicitante.
    RegisterChildNodes({{"LicitanteConviteCPF", &FabricaNo<TXMLLicitanteConviteCPF_t_tag>},
                        {"LicitanteConviteCNPJ", &FabricaNo<TXMLLicitanteConviteCNPJ_t_tag>},
                        {"LicitanteConviteEstrangeiro", &FabricaNo<TXMLLicitanteConviteEstrangeiro_t_tag>}});
    XML_CRIA_LISTA(LicitanteConviteCPF, "ns3:LicitanteConviteCPF");
    XML_CRIA_LISTA(LicitanteConviteCNPJ, "ns3:LicitanteConviteCNPJ");
    XML_CRIA_LISTA(LicitanteConviteEstrangeiro, "ns3:LicitanteConviteEstrangeiro");
    TXMLNode::AfterConstruction();
}

void TXMLEdital_t_tag::AfterConstruction() {
    RegisterChildNode(QStringLiteral("EditalPublicacao"), &FabricaNo<TXMLPublicacao_t_tag>);
    // Registration and list creation use the same bare name, EditalPublicacao.
    XML_CRIA_LISTA(EditalPublicacao, "EditalPublicacao");
    TXMLNode::AfterConstruction();
}

void TXMLComissaoLicitacao_t_tag::AfterConstruction() {
    // No child node is registered here; all seven repeated elements, including the two
    // designation-act lists, are only created as lists under their bare names.
    XML_CRIA_LISTA(CPFIntegrante, "CPFIntegrante");
    XML_CRIA_LISTA(NomeIntegrante, "NomeIntegrante");
    XML_CRIA_LISTA(AtribuicaoIntegrante, "AtribuicaoIntegrante");
    XML_CRIA_LISTA(CargoOcupadoIntegrante, "CargoOcupadoIntegrante");
    XML_CRIA_LISTA(NaturezaCargoOcupado, "NaturezaCargoOcupado");
    XML_CRIA_LISTA(NumAtoDesignacao, "NumAtoDesignacao");
    XML_CRIA_LISTA(AnoAtoDesignacao, "AnoAtoDesignacao");
    TXMLNode::AfterConstruction();
}

void TXMLIndiceEconomico_t_tag::AfterConstruction() {
    // The registered string keeps its hyphen and matches the element name given in the header's
    // XML_NO, not the C++ member name.
    RegisterChildNode(QStringLiteral("IndiceEconomicoOutro-Tipo"),
                      &FabricaNo<TXMLTipoIndiceEconomicoOutro_t_tag>);
    TXMLNode::AfterConstruction();
}

void TXMLJulgamentoSemInversao_t_tag::AfterConstruction() {
    // Each of the four Existe answers is built as the same SimData class; the Nao answers are text
    // leaves and need no registration.
    RegisterChildNodes({{"ExisteAtaAberturaDocumentosHabilitacao", &FabricaNo<TXMLSimData_t_tag>},
                        {"ExisteAtaJulgamentoDocumentosHabilitacao", &FabricaNo<TXMLSimData_t_tag>},
                        {"ExisteAtaAberturaJulgamentoPropostas", &FabricaNo<TXMLSimData_t_tag>},
                        {"ExisteAtaJulgamentoPropostas", &FabricaNo<TXMLSimData_t_tag>}});
    TXMLNode::AfterConstruction();
}

void TXMLJulgamentoComInversao_t_tag::AfterConstruction() {
    // Three answers here in proposals-first order; the class has no member for judging the
    // qualification documents, so nothing is registered for it.
    RegisterChildNodes({{"ExisteAtaAberturaJulgamentoPropostas", &FabricaNo<TXMLSimData_t_tag>},
                        {"ExisteAtaJulgamentoPropostas", &FabricaNo<TXMLSimData_t_tag>},
                        {"ExisteAtaAberturaJulgamentoDocumentosHabilitacao", &FabricaNo<TXMLSimData_t_tag>}});
    TXMLNode::AfterConstruction();
}

void TXMLExisteComprovacaoPublicacaoHomologacaoPreQualificacaoSim_t_tag::AfterConstruction() {
    // The registered name keeps the hyphen and lower-case q of the element, unlike the C++ member
    // name.
    RegisterChildNode(QStringLiteral("HouvePublicacaoHomologacaoPre-qualificacaoSim"),
                      &FabricaNo<TXMLPublicacao_t_tag>);
    XML_CRIA_LISTA(HouvePublicacaoHomologacaoPreQualificacaoSim,
                   "HouvePublicacaoHomologacaoPre-qualificacaoSim");
    // The dates list is created but not registered, since its items are QString values rather than
    // nodes.
    XML_CRIA_LISTA(HomologacaoPreDt, "HomologacaoPreDt");
    TXMLNode::AfterConstruction();
}

// The proof of ratification is an ns1 child of an ns3 block: registered under its prefixed name, so
// that it gets its type in the common-tags namespace.
void TXMLPreQualificacaoSim_t_tag::AfterConstruction() {
    // ParticipanteQualificado and ParticipanteNaoQualificado share one class, as do both
    // publication entries; all but the last are registered by bare name.
    RegisterChildNodes({{"PublicacaoOficialPre", &FabricaNo<TXMLPublicacao_t_tag>},
                        {"GarantiaPre", &FabricaNo<TXMLGarantia_t_tag>},
                        {"IndiceEconomicoPre", &FabricaNo<TXMLIndiceEconomico_t_tag>},
                        {"ParticipanteQualificado", &FabricaNo<TXMLParticipante_t_tag>},
                        {"ParticipanteNaoQualificado", &FabricaNo<TXMLParticipante_t_tag>},
                        {"PublicacaoJulgamentoPre", &FabricaNo<TXMLPublicacao_t_tag>},
                        {"Recurso", &FabricaNo<TXMLRecurso_t_tag>},
                        {"ns1:ExisteComprovacaoPublicacaoHomologacaoPreQualificacaoSim",
                         &FabricaNo<TXMLExisteComprovacaoPublicacaoHomologacaoPreQualificacaoSim_t_tag>}});
    // Seven of the eight registered children become lists; the proof-of-ratification block is a
    // single node, so it gets none.
    XML_CRIA_LISTA(PublicacaoOficialPre, "PublicacaoOficialPre");
    XML_CRIA_LISTA(GarantiaPre, "GarantiaPre");
    XML_CRIA_LISTA(IndiceEconomicoPre, "IndiceEconomicoPre");
    XML_CRIA_LISTA(ParticipanteQualificado, "ParticipanteQualificado");
    XML_CRIA_LISTA(ParticipanteNaoQualificado, "ParticipanteNaoQualificado");
    XML_CRIA_LISTA(PublicacaoJulgamentoPre, "PublicacaoJulgamentoPre");
    XML_CRIA_LISTA(Recurso, "Recurso");
    TXMLNode::AfterConstruction();
}

void TXMLRegistroPrecosNao1_t::AfterConstruction() {
    // Twenty children are registered by bare name, each matching the string in the header's XML_NO
    // as spelled there; TomadaPrecos, for one, is built as TXMLTomadaPreco_t.
    RegisterChildNodes({{"ExistenciaRecursosSim", &FabricaNo<TXMLExistenciaRecursosSim_t_tag>},
                        {"ComprasServicosTI", &FabricaNo<TXMLComprasServicosTI_t>},
                        {"ComprasServicos", &FabricaNo<TXMLComprasServicos_t>},
                        {"ObrasServicosEngenharia", &FabricaNo<TXMLObrasServicosEngenharia_t>},
                        {"Concorrencia", &FabricaNo<TXMLConcorrencia_t>},
                        {"TomadaPrecos", &FabricaNo<TXMLTomadaPreco_t>},
                        {"Convite", &FabricaNo<TXMLConvite_t>},
                        {"PregaoEletronico", &FabricaNo<TXMLPregaoEletronico_t>},
                        {"PregaoPresencial", &FabricaNo<TXMLPregaoPresencial_t>},
                        {"ContrratacaoRDC", &FabricaNo<TXMLContrratacaoRDC_t>},
                        {"Outras", &FabricaNo<TXMLOutras_t>},
                        {"LRFArtigo16", &FabricaNo<TXMLArtigo16_t_tag>},
                        {"LRFArtigo17", &FabricaNo<TXMLArtigo17_t_tag>},
                        {"ComissaoLicitacao", &FabricaNo<TXMLComissaoLicitacao_t_tag>},
                        {"AtestadoDesempenho", &FabricaNo<TXMLAtestadoDesempenho_t_tag>},
                        {"IndiceEconomico", &FabricaNo<TXMLIndiceEconomico_t_tag>},
                        {"JulgamentoSemInversao", &FabricaNo<TXMLJulgamentoSemInversao_t_tag>},
                        {"JulgamentoComInversao", &FabricaNo<TXMLJulgamentoComInversao_t_tag>},
                        {"Recurso", &FabricaNo<TXMLRecurso_t_tag>},
                        {"Autorizacao", &FabricaNo<TXMLAutorizacao_t_tag>}});
    // Only three children repeat at record level, and their lists take the ns3 prefix, unlike the
    // bare names they were registered under.
    XML_CRIA_LISTA(AtestadoDesempenho, "ns3:AtestadoDesempenho");
    XML_CRIA_LISTA(IndiceEconomico, "ns3:IndiceEconomico");
    XML_CRIA_LISTA(Recurso, "ns3:Recurso");
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA4_LIC_REG_NAO1_2017_A
