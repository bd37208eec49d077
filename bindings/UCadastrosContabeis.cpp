/*
 * Fills in the child registrations of the older accounting-registers tree. Each AfterConstruction
 * pairs element names with FabricaNo for the class that a child of that name is built as.
 * TXMLCredorFornecedorDevedor_t also creates its ContaCorrente collection. Every override
 * registers and creates first, and calls TXMLNode::AfterConstruction last. Registrations belong to
 * each parent, so one name can build different classes. InscricaoGenerica under ListaCadastros
 * builds the register TXMLInscricaoGenerica_t. Under CredorFornecedorDevedor, ConvenioInicial or
 * that register itself, it builds the document TXMLIdentificacaoInscricaoGenerica_t.
 */
#include "bindings/UCadastrosContabeis.h"

namespace UCadastrosContabeis {

void TXMLCredorFornecedorDevedor_t::AfterConstruction() {
    RegisterChildNodes({{"Identificacao", &FabricaNo<TXMLIdentificacaoCadastral_t>},
                        {"InscricaoGenerica", &FabricaNo<TXMLIdentificacaoInscricaoGenerica_t>},
                        {"Endereco", &FabricaNo<TXMLEndereco_t>},
                        {"Telefone", &FabricaNo<TXMLTelefone_t>},
                        {"ContaCorrente", &FabricaNo<TXMLContaCorrenteBancaria_t>}});
    // contaCorrente_ stays null until this line runs, so ContaCorrente() gives null on a node
    // whose AfterConstruction has not run. The collection gathers the ContaCorrente children, each
    // built as the class registered above.
    contaCorrente_ = CreateCollection<TXMLContaCorrenteBancaria_tList>(QStringLiteral("ContaCorrente"));
    TXMLNode::AfterConstruction();
}

void TXMLInscricaoGenerica_t::AfterConstruction() {
    RegisterChildNodes({{"InscricaoGenerica", &FabricaNo<TXMLIdentificacaoInscricaoGenerica_t>}});
    TXMLNode::AfterConstruction();
}

void TXMLHistoricoEmpenho_t::AfterConstruction() {
    RegisterChildNodes({{"NumeroEmpenho", &FabricaNo<TXMLNumeroEmpenho_t>},
                        {"NumeroContrato", &FabricaNo<TXMLNumeroContrato_t>}});
    TXMLNode::AfterConstruction();
}

void TXMLConvenioInicial_t::AfterConstruction() {
    // Numero builds the agreement number type here, while ContratoInicial below maps the same name
    // Numero to the contract number type.
    RegisterChildNodes({{"Numero", &FabricaNo<TXMLNumeroConvenio_t>},
                        {"IdentificacaoFavorecido", &FabricaNo<TXMLIdentificacaoCadastral_t>},
                        {"InscricaoGenerica", &FabricaNo<TXMLIdentificacaoInscricaoGenerica_t>},
                        {"Legislacao", &FabricaNo<TXMLLegislacao_t>}});
    TXMLNode::AfterConstruction();
}

void TXMLTermosAditivosConvenio_t::AfterConstruction() {
    RegisterChildNodes({{"NumeroConvenio", &FabricaNo<TXMLNumeroConvenio_t>}});
    TXMLNode::AfterConstruction();
}

void TXMLContratoInicial_t::AfterConstruction() {
    RegisterChildNodes({{"Numero", &FabricaNo<TXMLNumeroContrato_t>},
                        {"IdentificacaoContratado", &FabricaNo<TXMLIdentificacaoCadastral_t>}});
    TXMLNode::AfterConstruction();
}

void TXMLTermosAditivosContrato_t::AfterConstruction() {
    RegisterChildNodes({{"NumeroContrato", &FabricaNo<TXMLNumeroContrato_t>}});
    TXMLNode::AfterConstruction();
}

void TXMLListaCadastros_t::AfterConstruction() {
    // Each of the nine register names maps to its own class, under the same names that the
    // header's XML_NO accessors declare.
    RegisterChildNodes({{"CodigoAplicacao", &FabricaNo<TXMLCodigoAplicacao_t>},
                        {"DomicilioBancario", &FabricaNo<TXMLDomicilioBancario_t>},
                        {"CredorFornecedorDevedor", &FabricaNo<TXMLCredorFornecedorDevedor_t>},
                        {"InscricaoGenerica", &FabricaNo<TXMLInscricaoGenerica_t>},
                        {"HistoricoEmpenho", &FabricaNo<TXMLHistoricoEmpenho_t>},
                        {"ConvenioInicial", &FabricaNo<TXMLConvenioInicial_t>},
                        {"TermosAditivosConvenio", &FabricaNo<TXMLTermosAditivosConvenio_t>},
                        {"ContratoInicial", &FabricaNo<TXMLContratoInicial_t>},
                        {"TermosAditivosContrato", &FabricaNo<TXMLTermosAditivosContrato_t>}});
    TXMLNode::AfterConstruction();
}

void TXMLCadastrosContabeis_t::AfterConstruction() {
    RegisterChildNodes(
        {{"Descritor", &FabricaNo<TXMLDescritor_t>}, {"ListaCadastros", &FabricaNo<TXMLListaCadastros_t>}});
    TXMLNode::AfterConstruction();
}

} // namespace UCadastrosContabeis
