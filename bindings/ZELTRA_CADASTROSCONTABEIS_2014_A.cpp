/*
 * Sets up each node of the accounting registers tree. Each AfterConstruction registers the child
 * names it can build, creates any repeated children as collections, then calls
 * TXMLNode::AfterConstruction. Names are bare except in the individual identification, which
 * registers gen: names. Registration is per parent, so one name can map to different types, as
 * Numero does in the agreement and the contract.
 */
#include "bindings/ZELTRA_CADASTROSCONTABEIS_2014_A.h"

namespace ZELTRA_CADASTROSCONTABEIS_2014_A {

// The keys carry gen:, matching the tags its accessors use.
void TXMLIdentificacaoIndividual_t_gen::AfterConstruction() {
    RegisterChildNodes({{"gen:CNPJ", &FabricaNo<TXMLCNPJ_t_gen>},
                        {"gen:CPF", &FabricaNo<TXMLCPF_t_gen>},
                        {"gen:IdentificacaoEspecial", &FabricaNo<TXMLIdentificacaoEspecial_t_gen>}});
    TXMLNode::AfterConstruction();
}

// Identificacao is built as the individual identification, not the TXMLIdentificacao_t_gen that
// agreements and contracts use. ContaCorrente is the only repeated child, and its collection is
// created after its item type is registered.
void TXMLCredor_t::AfterConstruction() {
    RegisterChildNodes({{"Identificacao", &FabricaNo<TXMLIdentificacaoIndividual_t_gen>},
                        {"Endereco", &FabricaNo<TXMLEndereco_t_gen>},
                        {"Telefone", &FabricaNo<TXMLTelefone_t_gen>},
                        {"ContaCorrente", &FabricaNo<TXMLContaCorrenteBancaria_t_gen>}});
    contaCorrente_ = CreateCollection<TXMLContaCorrenteBancaria_t_genList>(QStringLiteral("ContaCorrente"));
    TXMLNode::AfterConstruction();
}

void TXMLInscricaoGenerica_t::AfterConstruction() {
    RegisterChildNodes({{"InscricaoGenerica", &FabricaNo<TXMLIdentificacaoInscricaoGenerica_t_gen>}});
    TXMLNode::AfterConstruction();
}

// Both numbers are TXMLNumeroAnoGenerico<int> subclasses, told apart only by their element names.
void TXMLHistoricoEmpenho_t::AfterConstruction() {
    RegisterChildNodes({{"NumeroEmpenho", &FabricaNo<TXMLNumeroEmpenho_t_gen>},
                        {"NumeroContrato", &FabricaNo<TXMLNumeroContrato_t_gen>}});
    TXMLNode::AfterConstruction();
}

// Numero is registered here as an agreement number, but TXMLContratoInicial_t registers it as a
// contract number.
void TXMLConvenioInicial_t::AfterConstruction() {
    RegisterChildNodes({{"Numero", &FabricaNo<TXMLNumeroConvenio_t_gen>},
                        {"IdentificacaoFavorecido", &FabricaNo<TXMLIdentificacao_t_gen>},
                        {"Legislacao", &FabricaNo<TXMLLegislacao_t_aux>}});
    TXMLNode::AfterConstruction();
}

// The amended agreement is identified with the same number type as the agreement itself; the
// contract amendment below does the same with the contract number.
void TXMLTermosAditivosConvenio_t::AfterConstruction() {
    RegisterChildNodes({{"NumeroConvenio", &FabricaNo<TXMLNumeroConvenio_t_gen>}});
    TXMLNode::AfterConstruction();
}

void TXMLContratoInicial_t::AfterConstruction() {
    RegisterChildNodes({{"Numero", &FabricaNo<TXMLNumeroContrato_t_gen>},
                        {"IdentificacaoContratado", &FabricaNo<TXMLIdentificacao_t_gen>},
                        {"DespesaComLicitacao", &FabricaNo<TXMLDespesaComLicitacao_t_aux>}});
    TXMLNode::AfterConstruction();
}

void TXMLTermosAditivosContrato_t::AfterConstruction() {
    RegisterChildNodes({{"NumeroContrato", &FabricaNo<TXMLNumeroContrato_t_gen>}});
    TXMLNode::AfterConstruction();
}

// Each of the nine registers is registered under its element name and then created as a collection
// under the same string, so the list tag and item tag are one name. CredorFornecedorDevedor is the
// one whose field and type names differ from its tag.
void TXMLListaCadastros_t::AfterConstruction() {
    RegisterChildNodes({{"CodigoAplicacao", &FabricaNo<TXMLCodigoAplicacao_t>},
                        {"DomicilioBancario", &FabricaNo<TXMLDomicilioBancario_t>},
                        {"CredorFornecedorDevedor", &FabricaNo<TXMLCredor_t>},
                        {"InscricaoGenerica", &FabricaNo<TXMLInscricaoGenerica_t>},
                        {"HistoricoEmpenho", &FabricaNo<TXMLHistoricoEmpenho_t>},
                        {"ConvenioInicial", &FabricaNo<TXMLConvenioInicial_t>},
                        {"TermosAditivosConvenio", &FabricaNo<TXMLTermosAditivosConvenio_t>},
                        {"ContratoInicial", &FabricaNo<TXMLContratoInicial_t>},
                        {"TermosAditivosContrato", &FabricaNo<TXMLTermosAditivosContrato_t>}});
    // The collections are created in the same order as the registrations; each pointer is null
    // until its line here runs.
    codigoAplicacao_ = CreateCollection<TXMLCodigoAplicacao_tList>(QStringLiteral("CodigoAplicacao"));
    domicilioBancario_ = CreateCollection<TXMLDomicilioBancario_tList>(QStringLiteral("DomicilioBancario"));
    credor_ = CreateCollection<TXMLCredor_tList>(QStringLiteral("CredorFornecedorDevedor"));
    inscricaoGenerica_ = CreateCollection<TXMLInscricaoGenerica_tList>(QStringLiteral("InscricaoGenerica"));
    historicoEmpenho_ = CreateCollection<TXMLHistoricoEmpenho_tList>(QStringLiteral("HistoricoEmpenho"));
    convenioInicial_ = CreateCollection<TXMLConvenioInicial_tList>(QStringLiteral("ConvenioInicial"));
    termosConvenio_ =
        CreateCollection<TXMLTermosAditivosConvenio_tList>(QStringLiteral("TermosAditivosConvenio"));
    contratoInicial_ = CreateCollection<TXMLContratoInicial_tList>(QStringLiteral("ContratoInicial"));
    termosContrato_ =
        CreateCollection<TXMLTermosAditivosContrato_tList>(QStringLiteral("TermosAditivosContrato"));
    TXMLNode::AfterConstruction();
}

// Both children are single nodes registered by bare name, the same names the header's accessors
// use.
void TXMLCadastrosContabeis_t::AfterConstruction() {
    RegisterChildNodes({{"Descritor", &FabricaNo<TXMLDescritor_t_gen>},
                        {"ListaCadastros", &FabricaNo<TXMLListaCadastros_t>}});
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA_CADASTROSCONTABEIS_2014_A
