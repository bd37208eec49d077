/*
 * Registers, under the name licitacoes, the writer rules for the procurement documents: the prefix
 * swaps their trees need. Each swap list is built by TrocaPrefixoXML from a list of element names,
 * and the lists are joined into one per rule. Nothing runs at load time. The bidding and contract
 * preparation functions each call the registration function once, through a function-local static.
 */
#include "bindings/RegrasEscritorLicitacoes.h"
#include "core/GravaArquivoXML.h"

namespace {

// Concatenates the lists in the order given and keeps duplicates, so a swap from an earlier list
// comes first in the rule. An empty initializer list gives an empty vector.
std::vector<TTrocaXML> Juntas(std::initializer_list<std::vector<TTrocaXML>> listas) {
    std::vector<TTrocaXML> todas;
    for (const auto& l : listas)
        todas.insert(todas.end(), l.begin(), l.end());
    return todas;
}

} // namespace

// Registered at start-up, perhaps before other statics exist: the lists are made here.
void RegistraRegrasEscritorLicitacoes() {
    // Procurement trees write these without the prefix the court's schemas expect.
    const QStringList kSemPrefixoParaNs1 = {"LoteCompostoItensSim",
                                            "TipoObraServicoEng",
                                            "LocalizacaoObra",
                                            "AssessoriasConsultoriasTecnicas",
                                            "AuditoriaObrasServicosEngenharia",
                                            "ConsertoInstalacaoManutencaoEm",
                                            "ConservacaoReparacaoManutencaoDe",
                                            "ConstrucaoReformaAmpliacaoDe",
                                            "ElaboracaoProjetoBasicoProjetoExecutivo",
                                            "EnsaiosTecnologicos",
                                            "EstudosImpactoAmbiental",
                                            "EstudosViabilidadeTecnicaEconomica",
                                            "LevantamentoAerofotogrametrico",
                                            "LevantamentosTopograficosBatimetricosGeodesicos",
                                            "Outros",
                                            "PericiasAvaliacoes",
                                            "SondagensOutrosProcedimentosInvestigacaoGeotecnica",
                                            "OrcamentoLoteSim",
                                            "OrcamentoItemSim",
                                            "ClassificacaoEconomica",
                                            "TransferenciasConveniosEstaduais",
                                            "ConvenioFederal",
                                            "OperacoesCredito",
                                            "ConvenioEstadualNum",
                                            "ConvenioFederalNum",
                                            "CPF",
                                            "CNPJ",
                                            "OutroDoc",
                                            "LicitanteLoteItens",
                                            "ClassificacaoEconomicaOutros"};
    // Four of these five names are also in the unprefixed list above, so they end up as ns1:
    // whether the tree wrote them bare or under ns3:. LicitanteSocio appears only here.
    const QStringList kNs3ParaNs1 = {"TipoObraServicoEng", "LocalizacaoObra", "ClassificacaoEconomica",
                                     "LicitanteSocio", "ClassificacaoEconomicaOutros"};
    // The one element that goes the other way, from no prefix to ns3:.
    const QStringList kSemPrefixoParaNs3 = {"PublicacaoCredenciamento"};
    const QStringList kRegNaoSemPrefixoParaNs1 = {
        "EditalPublicacao",       "CPFIntegrante",        "NomeIntegrante",   "AtribuicaoIntegrante",
        "CargoOcupadoIntegrante", "NaturezaCargoOcupado", "NumAtoDesignacao", "AnoAtoDesignacao"};
    const QStringList kRegNaoNs3ParaNs1 = {"IndiceEconomicoOutro-Tipo"};
    // The general rule, matched by its Comeca criterion on LIC_, which every kind returned by
    // TipoGravacaoLicitacao starts with. Its three swap lists are joined in this order.
    TRegraEscritorXML lic{
        TCriterioTipoXML::Comeca, QStringLiteral("LIC_"),
        Juntas({TrocaPrefixoXML(kSemPrefixoParaNs1, "", "ns1:"), TrocaPrefixoXML(kNs3ParaNs1, "ns3:", "ns1:"),
                TrocaPrefixoXML(kSemPrefixoParaNs3, "", "ns3:")})};
    // The encoding fields are set after construction because the braced initializer fills only the
    // criterion, the text and the swaps.
    lic.defineCodificacao = true;
    lic.codificacao = TCodificacaoXML::Iso88591;
    // One list of three rules: the general LIC_ rule, then one tied to the LIC_REG_NAO kind with
    // further names, then one on TERMOADITIVO that moves TAditivoOutros from ns3: to ns1:.
    RegistraRegrasEscritorXML(QStringLiteral("licitacoes"),
                              {lic,
                               {TCriterioTipoXML::Igual, QStringLiteral("LIC_REG_NAO"),
                                Juntas({TrocaPrefixoXML(kRegNaoSemPrefixoParaNs1, "", "ns1:"),
                                        TrocaPrefixoXML(kRegNaoNs3ParaNs1, "ns3:", "ns1:")})},
                               {TCriterioTipoXML::Contem, QStringLiteral("TERMOADITIVO"),
                                TrocaPrefixoXML({"TAditivoOutros"}, "ns3:", "ns1:")}});
}
