/*
 * Tells each node type of the investment-fund register which factory builds each of its nested
 * node elements. Every AfterConstruction registers its own children first and then calls its
 * base's AfterConstruction. The root also creates the two lists, inclusions and alterations, that
 * its accessors return. An inclusion adds its Fundo factory on top of the shared item
 * registrations.
 */
#include "bindings/ZELTRA_CADASTRO_FUNDOS_INVESTIMENTO_2022_A.h"

namespace ZELTRA_CADASTRO_FUNDOS_INVESTIMENTO_2022_A {

void TXMLCustodiante_t::AfterConstruction() {
    RegisterChildNode(QStringLiteral("CNPJCustodiante"), &FabricaNo<TXMLCNPJ_t_gen>);
    TXMLNode::AfterConstruction();
}
void TXMLCorretora_t::AfterConstruction() {
    RegisterChildNode(QStringLiteral("CNPJCorretora"), &FabricaNo<TXMLCNPJ_t_gen>);
    TXMLNode::AfterConstruction();
}
void TXMLConsultoria_t::AfterConstruction() {
    RegisterChildNode(QStringLiteral("CNPJConsultoria"), &FabricaNo<TXMLCNPJ_t_gen>);
    TXMLNode::AfterConstruction();
}
void TXMLGestor_t::AfterConstruction() {
    // The manager is the only party registered with two identifying children: CPFGestor and
    // CNPJGestor. Each uses its own document class.
    RegisterChildNodes(
        {{"CPFGestor", &FabricaNo<TXMLCPF_t_gen>}, {"CNPJGestor", &FabricaNo<TXMLCNPJ_t_gen>}});
    TXMLNode::AfterConstruction();
}
void TXMLAdministradora_t::AfterConstruction() {
    RegisterChildNode(QStringLiteral("CNPJAdministradora"), &FabricaNo<TXMLCNPJ_t_gen>);
    TXMLNode::AfterConstruction();
}
void TXMLDistribuidor_t::AfterConstruction() {
    RegisterChildNode(QStringLiteral("CNPJDistribuidor"), &FabricaNo<TXMLCNPJ_t_gen>);
    TXMLNode::AfterConstruction();
}
void TXMLFundo_t::AfterConstruction() {
    RegisterChildNode(QStringLiteral("CNPJFundo"), &FabricaNo<TXMLCNPJ_t_gen>);
    TXMLNode::AfterConstruction();
}

void TXMLItemFundo::AfterConstruction() {
    // The party factories are registered once in the shared base, so inclusions and alterations
    // get the same set. TXMLAlteracaoCadastroFundoInvestimento_t has no override of its own and
    // relies entirely on this one.
    RegisterChildNodes({{"Custodiante", &FabricaNo<TXMLCustodiante_t>},
                        {"Corretora", &FabricaNo<TXMLCorretora_t>},
                        {"Consultoria", &FabricaNo<TXMLConsultoria_t>},
                        {"Gestor", &FabricaNo<TXMLGestor_t>},
                        {"Administradora", &FabricaNo<TXMLAdministradora_t>},
                        {"Distribuidor", &FabricaNo<TXMLDistribuidor_t>}});
    TXMLNode::AfterConstruction();
}

void TXMLCadastroFundoInvestimento_t::AfterConstruction() {
    // Adds the one node child an inclusion has beyond the shared item, then chains to
    // TXMLItemFundo rather than TXMLNode. Calling TXMLNode directly here would skip the six party
    // registrations.
    RegisterChildNode(QStringLiteral("Fundo"), &FabricaNo<TXMLFundo_t>);
    TXMLItemFundo::AfterConstruction();
}

void TXMLCadastrosFundosInvestimento_t::AfterConstruction() {
    RegisterChildNodes(
        {{"Descritor", &FabricaNo<TXMLDescritorContabil_t_gen>},
         {"CadastroFundoInvestimento", &FabricaNo<TXMLCadastroFundoInvestimento_t>},
         {"AlteracaoCadastroFundoInvestimento", &FabricaNo<TXMLAlteracaoCadastroFundoInvestimento_t>}});
    // The two list pointers stay null until these calls. Each passes the same tag that was
    // registered above for its item type.
    inclusoes_ =
        CreateCollection<TXMLCadastroFundoInvestimento_tList>(QStringLiteral("CadastroFundoInvestimento"));
    alteracoes_ = CreateCollection<TXMLAlteracaoCadastroFundoInvestimento_tList>(
        QStringLiteral("AlteracaoCadastroFundoInvestimento"));
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA_CADASTRO_FUNDOS_INVESTIMENTO_2022_A
