/*
 * Registers the child factories and creates the lists of the monthly bank reconciliation tree. The
 * four adjustment lists are built in loops over one table of tags, all using the same item class.
 */
#include "bindings/ZELTRA_CONCILIACOESBANCARIASMENSAIS_2013_A.h"

namespace ZELTRA_CONCILIACOESBANCARIASMENSAIS_2013_A {

namespace {
// The four adjustment lists differ only in their item tag.
const char* const kAjustes[] = {"ValoresCredContabNaoBanco", "ValoresDebContabNaoBanco",
                                "ValoresCredBancoNaoContab", "ValoresDebBancoNaoContab"};
} // namespace

void TXMLConciliacao_t::AfterConstruction() {
    RegisterChildNode(QStringLiteral("DomicilioBancario"), &FabricaNo<TXMLContaCorrenteBancaria_t_gen>);
    // The table's order fixes each list's slot in ajustes_, which the header's accessors read as 0
    // to 3. Reordering the table would swap the lists behind those accessors.
    for (const char* tag : kAjustes)
        RegisterChildNode(QString::fromLatin1(tag), &FabricaNo<TXMLEventoAjuste_t>);
    for (size_t i = 0; i < std::size(kAjustes); ++i)
        ajustes_[i] = CreateCollection<TXMLEventoAjuste_tList>(QString::fromLatin1(kAjustes[i]));
    TXMLNode::AfterConstruction();
}

void TXMLConciliacoesBancarias_t::AfterConstruction() {
    RegisterChildNodes({{"Descritor", &FabricaNo<TXMLDescritorContabil_t_gen>},
                        {"Conciliacao", &FabricaNo<TXMLConciliacao_t>}});
    conciliacao_ = CreateCollection<TXMLConciliacao_tList>(QStringLiteral("Conciliacao"));
    TXMLNode::AfterConstruction();
}

} // namespace ZELTRA_CONCILIACOESBANCARIASMENSAIS_2013_A
