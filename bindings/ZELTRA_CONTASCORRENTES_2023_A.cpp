/*
 * Answers questions about the record kinds by scanning kRegistrosCC, and supplies the construction
 * step of the three container levels. A record registers factories only for its node children,
 * which FabricaFilhoCC finds by name. The list container registers every kind's element and
 * creates one list per kind in table order, so slot i of listas_ belongs to kRegistrosCC[i]. The
 * root registers its descriptor and the ContasCorrentes collection.
 */
#include "bindings/ZELTRA_CONTASCORRENTES_2023_A.h"
#include <algorithm>

namespace ZELTRA_CONTASCORRENTES_2023_A {

namespace {

// The class of each node child a record may have; every other child is a value.
TFabricaNo FabricaFilhoCC(const char* nome, bool credorCNPJ) {
    struct No {
        const char* nome;
        TFabricaNo fabrica;
    };
    static const No nos[] = {
        {"MovimentoContabil", &FabricaNo<TXMLMovimentoContabil_t>},
        {"EntidadeOrcamentaria", &FabricaNo<TXMLCCEntidadeOrcamentaria_t_gen>},
        {"NumeroEmpenho", &FabricaNo<TXMLCCNumeroEmpenho_t_gen>},
        {"NumeroConvenio", &FabricaNo<TXMLCCNumeroConvenio_t_gen>},
        {"NumeroContrato", &FabricaNo<TXMLCCNumeroContrato_t_gen>},
        {"NumeroContratoGestao", &FabricaNo<TXMLCCNumeroContrato_t_gen>},
        {"Ato", &FabricaNo<TXMLCCLegislacaoMunicipal_t_aux>},
        {"DespesaComLicitacao", &FabricaNo<TXMLCCDespesaComLicitacao_t_aux>},
    };
    // Credor is resolved before the table. Only kinds 37 and 38 set credorCNPJ, so their Credor is
    // built as a CNPJ and every other kind's Credor as an identification.
    if (MesmoNome(nome, "Credor"))
        return credorCNPJ ? &FabricaNo<TXMLCNPJ_t_gen> : &FabricaNo<TXMLIdentificacao_t_gen>;
    for (const No& n : nos)
        if (MesmoNome(n.nome, nome))
            return n.fabrica;
    // Value children such as Banco or Mes end here, and the caller then registers nothing for
    // them.
    return nullptr;
}

QString Texto(const char* nome) {
    // Every call in this file passes an element name or a staging-table name.
    return QString::fromLatin1(nome);
}

} // namespace

std::vector<const TRegistroCC*> RegistrosDaParte(int parte) {
    std::vector<const TRegistroCC*> r;
    for (const TLinhaCC& linha : kRegistrosCC)
        if (linha.tipo->parte == parte)
            r.push_back(linha.tipo);
    return r;
}

const TRegistroCC* RegistroDaTag(int tag) {
    for (const TLinhaCC& linha : kRegistrosCC)
        if (linha.tipo->tag == tag)
            return linha.tipo;
    return nullptr;
}

QStringList ElementosRenomeados14() {
    QStringList r;
    for (const TLinhaCC& linha : kRegistrosCC)
        if (linha.tipo->renomeia14)
            r << Texto(linha.tipo->elemento);
    return r;
}

QStringList TabelasFechamento() {
    // Kind 36 has place 0 and is left out, which gives 36 tables. Sorting departs from tag order:
    // tags 22, 20, 21 and 19 carry places 18, 19, 20 and 21, so ADP_CCR_CONCESSAOCONVENIO follows
    // ADP_CCR_ARRECADACAODIARIA directly. The nonzero places are distinct, so the unstable sort
    // still has one result.
    std::vector<const TRegistroCC*> lidos;
    for (const TLinhaCC& linha : kRegistrosCC)
        if (linha.tipo->ordemFechamento > 0)
            lidos.push_back(linha.tipo);
    std::sort(lidos.begin(), lidos.end(), [](const TRegistroCC* a, const TRegistroCC* b) {
        return a->ordemFechamento < b->ordemFechamento;
    });
    QStringList r;
    for (const TRegistroCC* t : lidos)
        r << Texto(t->tabela);
    return r;
}

void TXMLCC_Registro::AfterConstruction() {
    // All 19 slots are walked. The null slots past the last child are skipped, and value children
    // yield no factory.
    for (const char* filho : tipo_->filhos)
        if (filho)
            if (TFabricaNo fabrica = FabricaFilhoCC(filho, tipo_->credorCNPJ))
                RegisterChildNode(Texto(filho), fabrica);
    TXMLNode::AfterConstruction();
}

void TXMLCCListaContasCorrentes_t::AfterConstruction() {
    for (const TLinhaCC& linha : kRegistrosCC)
        RegisterChildNode(Texto(linha.tipo->elemento), linha.fabrica);
    // The index i ties each list to its kind, and the generated accessors use IndiceCC to find it
    // again.
    for (size_t i = 0; i < std::size(kRegistrosCC); ++i) {
        const QString tag = Texto(kRegistrosCC[i].tipo->elemento);
        listas_[i] = GuardaLista(kRegistrosCC[i].criaLista(this, tag));
    }
    TXMLNode::AfterConstruction();
}

void TXMLCCDetalheMovimentoMensal_t::AfterConstruction() {
    RegisterChildNodes({{"Descritor", &FabricaNo<TXMLCCDescritorContabil_t_gen>},
                        {"ContasCorrentes", &FabricaNo<TXMLCCListaContasCorrentes_t>}});
    contasCorrentes_ = CreateCollection<TXMLCCListaContasCorrentes_tList>(QStringLiteral("ContasCorrentes"));
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA_CONTASCORRENTES_2023_A
