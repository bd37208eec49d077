// The older registers tree: registers typed by name under the list, names that change type with the
// parent, integer children, and the writer kind of the document built on it.
#include "bindings/TDocumentoReenvioEntidade.h"
#include "bindings/ZELTRA_CADASTROSCONTABEIS_2014_A.h"
#include "core/GravaArquivoXML.h"
#include <gtest/gtest.h>
#include <type_traits>

using namespace UCadastrosContabeis;

namespace {

// Opens a new re-send entity document into doc and returns its typed root. The schema passed is
// whatever SchemaReenvioEntidade gives for "2024". Each test owns its own doc, so the returned
// pointers stay valid only while that unique_ptr lives.
TXMLCadastrosContabeis_t* Abre(std::unique_ptr<TXMLDocument>& doc) {
    return AbreDocumentoReenvioEntidade(doc, SchemaReenvioEntidade(QStringLiteral("2024")));
}

TEST(ArvoreCadastrosReenvio, RegistersAreTypedByNameInAnyMix) {
    std::unique_ptr<TXMLDocument> doc;
    TXMLListaCadastros_t* lista = Abre(doc)->ListaCadastros();
    // Acrescenta appends a new child under the given name and hands it back as the requested type.
    // Two registers of one kind can therefore sit apart, with a register of another kind between
    // them.
    auto* primeiro = lista->Acrescenta<TXMLCodigoAplicacao_t>(QStringLiteral("CodigoAplicacao"));
    primeiro->SetNomeCodigoAplicacao(QStringLiteral("A"));
    lista->Acrescenta<TXMLHistoricoEmpenho_t>(QStringLiteral("HistoricoEmpenho"));
    auto* segundo = lista->Acrescenta<TXMLCodigoAplicacao_t>(QStringLiteral("CodigoAplicacao"));
    segundo->SetNomeCodigoAplicacao(QStringLiteral("B"));
    // Two appends under the same name give two distinct nodes.
    EXPECT_NE(primeiro, segundo);
    // The singular accessor CodigoAplicacao() returns the first register of that name, "A", not
    // the one added last.
    EXPECT_EQ(lista->CodigoAplicacao(), primeiro);
    const auto filhos = lista->ChildElements();
    // Children keep append order: index 0 and index 2 are the two CodigoAplicacao registers, and
    // index 1 is the HistoricoEmpenho.
    ASSERT_EQ(filhos.size(), 3u);
    EXPECT_NE(dynamic_cast<TXMLCodigoAplicacao_t*>(filhos[2]), nullptr);
    EXPECT_NE(dynamic_cast<TXMLHistoricoEmpenho_t*>(filhos[1]), nullptr);
}

TEST(ArvoreCadastrosReenvio, OneNameTakesTheTypeOfItsParent) {
    std::unique_ptr<TXMLDocument> doc;
    TXMLListaCadastros_t* lista = Abre(doc)->ListaCadastros();
    // Under the list a register; under a creditor an identification; under an identification the prefixed
    // document type.
    auto* registro = lista->Acrescenta<TXMLInscricaoGenerica_t>(QStringLiteral("InscricaoGenerica"));
    // Reading the child of a freshly appended register creates it as the identification type, not
    // as the register type that has the same name under the list.
    EXPECT_NE(dynamic_cast<TXMLIdentificacaoInscricaoGenerica_t*>(registro->InscricaoGenerica()), nullptr);
    auto* credor =
        lista->Acrescenta<TXMLCredorFornecedorDevedor_t>(QStringLiteral("CredorFornecedorDevedor"));
    EXPECT_NE(dynamic_cast<TXMLInscricaoGenericaDoc_t*>(credor->Identificacao()->InscricaoGenerica()),
              nullptr);
    // Only the third level carries the gen: prefix, so the bare name "InscricaoGenerica" alone
    // does not tell the three types apart.
    EXPECT_EQ(credor->Identificacao()->InscricaoGenerica()->NodeName(), "gen:InscricaoGenerica");
    // A creditor's accounts are a list of their own, apart from its other children.
    EXPECT_EQ(credor->ContaCorrente()->Count(), 0);
    credor->SetNome(QStringLiteral("X"));
    credor->ContaCorrente()->Add()->SetContaCorrente(QStringLiteral("1"));
    credor->ContaCorrente()->Add()->SetContaCorrente(QStringLiteral("2"));
    ASSERT_EQ(credor->ContaCorrente()->Count(), 2);
    // Items indexes from zero, so Items(1) is the second account added, "2".
    EXPECT_EQ(credor->ContaCorrente()->Items(1)->ContaCorrente(), "2");
    // Integers lose leading zeros and keep the sign; the header's year is text as given.
    auto* historico = lista->Acrescenta<TXMLHistoricoEmpenho_t>(QStringLiteral("HistoricoEmpenho"));
    // "007".toInt() gives 7 before the setter sees it, so the leading zeros are gone from the text
    // checked below.
    historico->SetUnidadeOrcamentaria(QStringLiteral("007").toInt());
    historico->SetUnidadeExecutora(-3);
    EXPECT_TRUE(doc->Texto().contains("<UnidadeOrcamentaria>7</UnidadeOrcamentaria>"));
    // A negative value is written with its minus sign, as -3.
    EXPECT_TRUE(doc->Texto().contains("<UnidadeExecutora>-3</UnidadeExecutora>"));
    auto* convenio = lista->Acrescenta<TXMLConvenioInicial_t>(QStringLiteral("ConvenioInicial"));
    // On Legislacao, Tipo is an integer that reads back as the same 2 it was set to.
    convenio->Legislacao()->SetTipo(2);
    EXPECT_EQ(convenio->Legislacao()->Tipo(), 2);
}

TEST(ArvoreCadastrosReenvio, TypesNeverMixWithTheCurrentLayout) {
    // These compile-time checks prove that the root type and the register types of this tree are
    // neither the same as, nor derived from, the current layout's classes of the same name.
    static_assert(!std::is_same_v<TXMLCadastrosContabeis_t,
                                  ZELTRA_CADASTROSCONTABEIS_2014_A::TXMLCadastrosContabeis_t>);
    static_assert(
        !std::is_base_of_v<ZELTRA_CADASTROSCONTABEIS_2014_A::TXMLCodigoAplicacao_t, TXMLCodigoAplicacao_t>);
    std::unique_ptr<TXMLDocument> doc;
    TXMLNode* lista = Abre(doc)->ListaCadastros();
    // AddChild is untyped, yet the node it creates under the list is this tree's own
    // CodigoAplicacao class.
    TXMLNode* registro = lista->AddChild(QStringLiteral("CodigoAplicacao"));
    // Casting the node to the current layout's class with ComoTipo throws TErroXML instead of
    // returning null.
    EXPECT_THROW(ComoTipo<ZELTRA_CADASTROSCONTABEIS_2014_A::TXMLCodigoAplicacao_t>(registro), TErroXML);
}

TEST(ArvoreCadastrosReenvio, OnlyThisDocumentKeepsItsCommas) {
    std::unique_ptr<TXMLDocument> doc;
    Abre(doc);
    const QStringList linhas = {QStringLiteral("<?xml version=\"1.0\"?>"),
                                QStringLiteral("<a>Rua A,100</a>")};
    // With this document's writer kind, the comma inside the text stays as written, "Rua A,100".
    EXPECT_TRUE(PreparaLinhasXML(linhas, kTipoEscritorReenvioEntidade).join('\n').contains("Rua A,100"));
    // With the default, empty writer kind, the same comma becomes a point, "Rua A.100".
    EXPECT_TRUE(PreparaLinhasXML(linhas, {}).join('\n').contains("Rua A.100"));
}

} // namespace
