/*
 * Tests an XML binding layer in which a TXMLDocument holds a TRaiz root that creates TNoPai
 * parents. The parents' macro accessors and collections create, find, type and lay out child
 * elements. The fixture builds a fresh document per test, declares a default namespace and the
 * prefixes p2 and p3 on the root, and turns on auto-create and auto-indent. A TNoPai reads its
 * child registrations from the shared list RegistrosDoPai while it is being constructed, so that
 * list must be set before Pai() runs. Table-driven tests loop over case structs under
 * SCOPED_TRACE, and each row adds a new Pai to the same document. The streaming test checks the
 * lines written while the document grows against the lines of a tree built in memory.
 */
#include "bindings/TXMLDocument.h"
#include "tests/bindings/ImpressaoQt.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Registrations the next constructed TNoPai makes, so one test class serves every row.
std::vector<std::pair<QString, TFabricaNo>>& RegistrosDoPai() {
    // A function-local static is shared by every test in the process; SetUp reassigns it, so
    // registrations from an earlier test or row do not carry over.
    static std::vector<std::pair<QString, TFabricaNo>> registros;
    return registros;
}

// The element type of the Item and Outro lists and of the Filho child; its single text child Valor
// lets tests put a value in an item or give Filho element children.
class TNoFilho : public TXMLNode {
public:
    XML_TEXTO(Valor, "Valor")
};
// Has no members of its own; a distinct type lets dynamic_cast tell whether its factory built a
// child.
class TNoOutro : public TXMLNode {};

// The parent under test: Texto, Numero and Filho accessors, plus two lists of TNoFilho. Its
// registrations are fixed when it is constructed.
class TNoPai : public TXMLNode {
public:
    XML_TEXTO(Texto, "Texto")
    XML_INTEIRO(Numero, "Numero")
    XML_NO(TNoFilho, Filho, "Filho")
    TXMLNodeCollectionDe<TNoFilho>* Itens() const { return itens_; }
    TXMLNodeCollectionDe<TNoFilho>* Outros() const { return outros_; }

protected:
    // Copies the current RegistrosDoPai into this node, creates the two lists and then runs the
    // base step. Changing RegistrosDoPai after a Pai exists does not change how that Pai types its
    // children.
    void AfterConstruction() override {
        for (const auto& [tag, fabrica] : RegistrosDoPai())
            RegisterChildNode(tag, fabrica);
        // Each list is keyed by its tag. The tests show that items interleave with other children
        // in call order and that each list counts only its own tag.
        itens_ = CreateCollection<TXMLNodeCollectionDe<TNoFilho>>(QStringLiteral("Item"));
        outros_ = CreateCollection<TXMLNodeCollectionDe<TNoFilho>>(QStringLiteral("Outro"));
        TXMLNode::AfterConstruction();
    }

private:
    // Both stay null until AfterConstruction runs; Itens() and Outros() return them without a
    // check.
    TXMLNodeCollectionDe<TNoFilho>* itens_ = nullptr;
    TXMLNodeCollectionDe<TNoFilho>* outros_ = nullptr;
};

// Root `Raiz` declaring p1, p2 and p3; the parent under test is created below it.
class TRaiz : public TXMLNode {
protected:
    // Registering Pai with the TNoPai factory is what lets ComoTipo<TNoPai> accept the result of
    // AddChild, both for `Pai` and for `p3:Pai`.
    void AfterConstruction() override {
        RegisterChildNodes({{"Pai", &FabricaNo<TNoPai>}});
        TXMLNode::AfterConstruction();
    }
};

// kN1 becomes the root's default namespace and kN2 and kN3 are bound to p2 and p3; each appears as
// an xmlns attribute on the serialized root line.
const QString kN1 = QStringLiteral("urn:um");
const QString kN2 = QStringLiteral("urn:dois");
const QString kN3 = QStringLiteral("urn:tres");

class ArvoreTeste : public ::testing::Test {
protected:
    // Resets the registrations before any Pai is built: Filho, Item and Outro all map to TNoFilho.
    void SetUp() override {
        RegistrosDoPai() = {{QStringLiteral("Filho"), &FabricaNo<TNoFilho>},
                            {QStringLiteral("Item"), &FabricaNo<TNoFilho>},
                            {QStringLiteral("Outro"), &FabricaNo<TNoFilho>}};
        // Creates the root element `Raiz` typed as TRaiz; the options below are set after the
        // binding exists.
        raiz = doc.GetDocBinding<TRaiz>(QStringLiteral("Raiz"));
        // Without doNodeAutoCreate, reading an absent child throws "Node \"Texto\" not found"
        // instead of creating it. doNodeAutoIndent produces the two-space layout in the expected
        // texts.
        doc.SetOptions(doNodeAutoCreate | doNodeAutoIndent);
        raiz->DeclareNamespace({}, kN1);
        raiz->DeclareNamespace(QStringLiteral("p2"), kN2);
        raiz->DeclareNamespace(QStringLiteral("p3"), kN3);
    }
    // The parent under test: `Pai` without a namespace, or `p3:Pai` in the p3 namespace.
    TNoPai* Pai(bool comNamespace = false) {
        // Each call appends a new Pai under the root, so every table row gets an empty parent
        // while earlier rows' parents stay in the document.
        return ComoTipo<TNoPai>(
            raiz->AddChild(comNamespace ? QStringLiteral("p3:Pai") : QStringLiteral("Pai")));
    }
    // Lists only element children in document order; the whitespace children that indentation
    // creates are not listed.
    QStringList Nomes(TXMLNode* no) const {
        QStringList nomes;
        for (TXMLNode* f : no->ChildElements())
            nomes << f->NodeName();
        return nomes;
    }
    // Drops the line before the `<Raiz>` line (XML().at(1) is the root line) and joins the rest
    // with line breaks.
    QString Texto() const { return doc.XML().mid(1).join(QLatin1Char('\n')); }

    // The document owns the tree; raiz points into it and is valid only while doc lives.
    TXMLDocument doc;
    TRaiz* raiz = nullptr;
};

// The second SetTexto rewrites the Texto element created by the first, so it keeps its place ahead
// of Numero.
TEST_F(ArvoreTeste, WritingAChildTwiceKeepsOneElementAtTheFirstPlaceWithTheSecondValue) {
    TNoPai* pai = Pai();
    pai->SetTexto(QStringLiteral("um"));
    pai->SetNumero(3);
    pai->SetTexto(QStringLiteral("dois"));
    EXPECT_EQ(Nomes(pai), QStringList({"Texto", "Numero"}));
    EXPECT_EQ(pai->Texto(), QStringLiteral("dois"));
}

// The order of children follows the first access, not the order of the macros, which declare Texto
// before Numero.
TEST_F(ArvoreTeste, FirstTouchFixesTheOrderWhateverTheDeclaration) {
    TNoPai* pai = Pai();
    pai->SetNumero(3);
    pai->SetTexto(QStringLiteral("a"));
    EXPECT_EQ(Nomes(pai), QStringList({"Numero", "Texto"}));
}

// One Numero element is rewritten for every case; 2147483647 is the largest 32-bit signed value
// and must round-trip as plain digits.
TEST_F(ArvoreTeste, WholeNumbersAreWrittenInPlainDigits) {
    TNoPai* pai = Pai();
    const std::pair<int, const char*> casos[] = {
        {3, "3"}, {12, "12"}, {0, "0"}, {-1, "-1"}, {2147483647, "2147483647"}};
    for (const auto& [valor, texto] : casos) {
        pai->SetNumero(valor);
        EXPECT_EQ(pai->ChildNode(QStringLiteral("Numero"))->Text(), QString::fromLatin1(texto));
        EXPECT_EQ(pai->Numero(), valor);
    }
}

// Reading Filho() creates an empty `<Filho/>`, and reading the absent Texto creates it and returns
// an empty QString. That read leaves `<Texto></Texto>` rather than `<Texto/>`, and writing an
// empty string afterwards returns the document to that same text.
TEST_F(ArvoreTeste, ReadingCreatesTheChildEmptyAndAValueReadLeavesAnEmptyText) {
    TNoPai* pai = Pai();
    pai->Filho();
    EXPECT_EQ(pai->Texto(), QString());
    EXPECT_EQ(Nomes(pai), QStringList({"Filho", "Texto"}));
    const QString antes = Texto();
    pai->SetTexto(QStringLiteral("lido e depois escrito"));
    EXPECT_EQ(pai->Texto(), QStringLiteral("lido e depois escrito"));
    pai->SetTexto(QString());
    EXPECT_EQ(Texto(), antes);
    EXPECT_EQ(Texto(), QStringLiteral("<Raiz xmlns=\"urn:um\" xmlns:p2=\"urn:dois\" xmlns:p3=\"urn:tres\">\n"
                                      "  <Pai>\n"
                                      "    <Filho/>\n"
                                      "    <Texto></Texto>\n"
                                      "  </Pai>\n"
                                      "</Raiz>"));
}

// The element text escapes & < >, and the attribute escapes the quote and &. Reading either back
// returns the original characters.
TEST_F(ArvoreTeste, TextAndAttributesAreEscapedAndKeepTheirCharacters) {
    TNoPai* pai = Pai();
    pai->SetTexto(QStringLiteral("Conciliações & <ajustes>"));
    pai->SetAttribute(QStringLiteral("Tipo"), QStringLiteral("a\"b&c"));
    EXPECT_EQ(doc.XML().at(2), QStringLiteral("  <Pai Tipo=\"a&quot;b&amp;c\">"));
    EXPECT_EQ(doc.XML().at(3), QStringLiteral("    <Texto>Conciliações &amp; &lt;ajustes&gt;</Texto>"));
    EXPECT_EQ(pai->Texto(), QStringLiteral("Conciliações & <ajustes>"));
    EXPECT_EQ(pai->Attribute(QStringLiteral("Tipo")), QStringLiteral("a\"b&c"));
}

// One failure row: a name for the trace, the action to run, and the exact text expected from
// TErroXML::mensagem().
struct CasoErro {
    const char* nome;
    std::function<void(TNoPai*, TXMLDocument&)> acao;
    const char* mensagem;
};

// Each row must throw TErroXML; an action that returns normally records "no error". Only TErroXML
// is caught, so any other exception type escapes the test.
TEST_F(ArvoreTeste, FailuresCarryTheRuntimeTexts) {
    const CasoErro casos[] = {
        {"empty whole number", [](TNoPai* p, TXMLDocument&) { p->Numero(); },
         "Could not convert variant of type (Null) into type (Integer)"},
        {"text read as a whole number",
         [](TNoPai* p, TXMLDocument&) {
             // "12a" is text that is not a whole number, so the read fails with the
             // String-to-Integer message rather than the Null one.
             p->ChildNode(QStringLiteral("Numero"))->SetText(QStringLiteral("12a"));
             p->Numero();
         },
         "Could not convert variant of type (String) into type (Integer)"},
        {"whole number beyond 32 bits",
         [](TNoPai* p, TXMLDocument&) {
             // 2147483648 is one past the 32-bit signed maximum; it gets the same message as
             // non-numeric text.
             p->ChildNode(QStringLiteral("Numero"))->SetText(QStringLiteral("2147483648"));
             p->Numero();
         },
         "Could not convert variant of type (String) into type (Integer)"},
        {"value on an element with children",
         [](TNoPai* p, TXMLDocument&) {
             // SetValor creates a Valor element inside Filho, so Filho no longer holds a single
             // text node and SetText refuses it.
             p->Filho()->SetValor(QStringLiteral("x"));
             p->ChildNode(QStringLiteral("Filho"))->SetText(QStringLiteral("y"));
         },
         "Element \"Filho\" does not contain a single text node"},
        {"text of an element with children",
         [](TNoPai* p, TXMLDocument&) {
             p->Filho()->SetValor(QStringLiteral("x"));
             p->ChildNode(QStringLiteral("Filho"))->Text();
         },
         "Element \"Filho\" does not contain a single text node"},
        {"unregistered child taken as a type",
         [](TNoPai* p, TXMLDocument&) { ComoTipo<TNoFilho>(p->ChildNode(QStringLiteral("Solto"))); },
         "Interface not supported"},
        {"item past the end", [](TNoPai* p, TXMLDocument&) { p->Itens()->Items(0); },
         "List index out of bounds (0)"},
        {"negative item", [](TNoPai* p, TXMLDocument&) { p->Itens()->Nodes(-1); },
         "List index out of bounds (-1)"},
        {"missing child without auto-create",
         [](TNoPai* p, TXMLDocument& d) {
             // The option change stays on the document for the rows after it, which is why the
             // loop resets the options for every row.
             d.SetOptions(doNodeAutoIndent);
             p->Texto();
         },
         "Node \"Texto\" not found"},
    };
    for (const CasoErro& c : casos) {
        SCOPED_TRACE(c.nome);
        // Restores auto-create and indent, which the last row turns off, before building this
        // row's parent.
        doc.SetOptions(doNodeAutoCreate | doNodeAutoIndent);
        TNoPai* pai = Pai();
        try {
            c.acao(pai, doc);
            ADD_FAILURE() << "no error";
        } catch (const TErroXML& e) {
            // The messages must match exactly, including quotes and the index in parentheses.
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
}

// Which node type a new child gets: the first registration whose name is the child's name or local
// name, taken against the namespace the parent had when it registered.
struct CasoRegistro {
    // Text shown by SCOPED_TRACE for the row.
    const char* nome;
    // True builds the parent as `p3:Pai`, so bare names are taken in kN3.
    bool paiComNamespace;
    // Name given to the TNoOutro factory for this row.
    const char* registrado;
    // Name passed to ChildNode, which creates the child because auto-create is on.
    const char* tag;
    // Whether the created child must be a TNoOutro.
    bool tipado;
};

// Example: with a p3 parent, a `CNPJ` registration is taken in kN3. The tag `p3:CNPJ` resolves to
// kN3 and matches it, while `p2:CNPJ` resolves to kN2 and stays a plain node.
TEST_F(ArvoreTeste, RegisteredNamesGiveTheChildItsType) {
    const CasoRegistro casos[] = {
        {"local registration matches a prefixed child", false, "CNPJ", "p2:CNPJ", true},
        {"prefixed registration matches the prefixed child", false, "p2:CNPJ", "p2:CNPJ", true},
        {"prefixed registration does not match a bare child", false, "p2:CNPJ", "CNPJ", false},
        {"bare registration matches the bare child", false, "CNPJ", "CNPJ", true},
        {"names compare with case", false, "cnpj", "CNPJ", false},
        {"registration in the parent's namespace matches a child in it", true, "CNPJ", "CNPJ", true},
        {"registration in the parent's namespace matches a prefixed child in it", true, "CNPJ", "p3:CNPJ",
         true},
        {"registration in the parent's namespace rejects another namespace", true, "CNPJ", "p2:CNPJ", false},
        {"an unregistered name stays a plain node", false, "Outro", "CNPJ", false},
    };
    for (const CasoRegistro& c : casos) {
        SCOPED_TRACE(c.nome);
        // Must run before Pai(), because the new TNoPai copies the registrations while it is
        // constructed.
        RegistrosDoPai() = {{QString::fromLatin1(c.registrado), &FabricaNo<TNoOutro>}};
        TNoPai* pai = Pai(c.paiComNamespace);
        TXMLNode* filho = pai->ChildNode(QString::fromLatin1(c.tag));
        // Only TNoOutro is registered in this row, so any other outcome means no registration
        // matched.
        EXPECT_EQ(dynamic_cast<TNoOutro*>(filho) != nullptr, c.tipado);
    }
}

// Both registrations could match `p2:X` by its local name, and the first in the list, `p2:X` to
// TNoOutro, wins. The bare `X` does not match the prefixed registration, so AddChild gets TNoFilho
// from the second one.
TEST_F(ArvoreTeste, TheFirstMatchingRegistrationWins) {
    RegistrosDoPai() = {{QStringLiteral("p2:X"), &FabricaNo<TNoOutro>},
                        {QStringLiteral("X"), &FabricaNo<TNoFilho>}};
    TNoPai* pai = Pai();
    // ChildNode creates `p2:X` here because auto-create is on.
    EXPECT_NE(dynamic_cast<TNoOutro*>(pai->ChildNode(QStringLiteral("p2:X"))), nullptr);
    // AddChild always appends, so this is a second child after `p2:X`.
    EXPECT_NE(dynamic_cast<TNoFilho*>(pai->AddChild(QStringLiteral("X"))), nullptr);
    // A bare tag finds the prefixed child by its local name under a parent without a namespace.
    EXPECT_EQ(pai->ChildNode(QStringLiteral("X"))->NodeName(), QStringLiteral("p2:X"));
}

// Name and namespace of the children that a sequence of accesses leaves under the parent.
struct CasoBusca {
    // Text shown by SCOPED_TRACE for the row.
    const char* nome;
    // True builds the parent as `p3:Pai`.
    bool paiComNamespace;
    // Tags passed to ChildNode in order; a repeated tag must find the existing child rather than
    // add one.
    QStringList acessos;
    // Expected NodeName of each element child afterwards.
    QStringList nomes;
    // Expected NamespaceURI of each element child, in the same order; "" means none.
    QStringList namespaces;
};

// Example from the last row: under `p3:Pai`, `p2:A` creates a child in kN2. Then `A` becomes
// `p3:A` in kN3, does not match the kN2 child, and adds a second child. The undeclared `zz` prefix
// gives an empty namespace, and the same tag still finds its child again.
TEST_F(ArvoreTeste, ChildLookupByQualifiedName) {
    const CasoBusca casos[] = {
        {"a bare tag under a bare parent stays bare, without namespace", false, {"A", "A"}, {"A"}, {""}},
        {"a prefixed tag takes the namespace of its prefix", false, {"p2:A"}, {"p2:A"}, {kN2}},
        {"the prefixed header child written twice is one element",
         false,
         {"p2:AnoExercicio", "p2:TipoDocumento", "p2:AnoExercicio"},
         {"p2:AnoExercicio", "p2:TipoDocumento"},
         {kN2, kN2}},
        {"a bare tag takes the parent's prefix and namespace", true, {"A"}, {"p3:A"}, {kN3}},
        {"the bare and the prefixed tag reach the same child", true, {"A", "p3:A", "A"}, {"p3:A"}, {kN3}},
        {"a prefixed child of another namespace is found again", true, {"p2:A", "p2:A"}, {"p2:A"}, {kN2}},
        {"an undeclared prefix gives no namespace and is found again",
         true,
         {"zz:A", "zz:A"},
         {"zz:A"},
         {""}},
        {"a bare tag does not find a child of another namespace",
         true,
         {"p2:A", "A"},
         {"p2:A", "p3:A"},
         {kN2, kN3}},
    };
    for (const CasoBusca& c : casos) {
        SCOPED_TRACE(c.nome);
        TNoPai* pai = Pai(c.paiComNamespace);
        for (const QString& tag : c.acessos)
            pai->ChildNode(tag);
        QStringList namespaces;
        // Collected in the same order as Nomes so the two lists line up.
        for (TXMLNode* f : pai->ChildElements())
            namespaces << f->NamespaceURI();
        EXPECT_EQ(Nomes(pai), c.nomes);
        EXPECT_EQ(namespaces, c.namespaces);
    }
}

// Unlike ChildNode, AddChild never reuses a child. A bare name takes the parent's p3 prefix; a
// prefixed name keeps its own.
TEST_F(ArvoreTeste, AddChildAlwaysAppendsAndTakesTheParentsPrefix) {
    TNoPai* pai = Pai(true);
    pai->AddChild(QStringLiteral("A"));
    pai->AddChild(QStringLiteral("A"));
    pai->AddChild(QStringLiteral("p2:B"));
    EXPECT_EQ(Nomes(pai), QStringList({"p3:A", "p3:A", "p2:B"}));
}

// Add appends at the end of the parent's children rather than next to earlier items. Count counts
// only the list's own tag, so Texto and Outro are not included.
TEST_F(ArvoreTeste, ListItemsInterleaveWithOtherChildrenInTheOrderOfTheCalls) {
    TNoPai* pai = Pai();
    pai->Itens()->Add()->SetValor(QStringLiteral("1"));
    pai->SetTexto(QStringLiteral("t"));
    pai->Outros()->Add();
    pai->Itens()->Add()->SetValor(QStringLiteral("2"));
    EXPECT_EQ(Nomes(pai), QStringList({"Item", "Texto", "Outro", "Item"}));
    EXPECT_EQ(pai->Itens()->Count(), 2);
    EXPECT_EQ(pai->Outros()->Count(), 1);
    EXPECT_EQ(pai->Itens()->Items(1)->Valor(), QStringLiteral("2"));
}

// A list created at construction writes nothing until an item is added, so the parent serializes
// as `<Pai/>`.
TEST_F(ArvoreTeste, AListWithoutItemsLeavesNoElement) {
    TNoPai* pai = Pai();
    EXPECT_EQ(pai->Itens()->Count(), 0);
    EXPECT_EQ(Nomes(pai), QStringList());
    EXPECT_EQ(Texto(), QStringLiteral("<Raiz xmlns=\"urn:um\" xmlns:p2=\"urn:dois\" xmlns:p3=\"urn:tres\">\n"
                                      "  <Pai/>\n"
                                      "</Raiz>"));
}

// ChildNode("Item") under a p3 parent creates `p3:Item`, while the list's Add keeps the bare name
// `Item` and is still in kN3.
TEST_F(ArvoreTeste, ItemsOfAPrefixedParentKeepTheirBareNameInTheParentsNamespace) {
    TNoPai* pai = Pai(true);
    pai->ChildNode(QStringLiteral("Item"));
    TNoFilho* item = pai->Itens()->Add();
    EXPECT_EQ(item->NodeName(), QStringLiteral("Item"));
    EXPECT_EQ(item->NamespaceURI(), kN3);
    EXPECT_EQ(Nomes(pai), QStringList({"p3:Item", "Item"}));
    // Both are items: the match is by local name and namespace once a prefix is involved.
    EXPECT_EQ(pai->Itens()->Count(), 2);
}

// Insert's index counts every child node, including the indentation's whitespace children. Index 1
// therefore lands before Texto, and the new item becomes Items(0).
TEST_F(ArvoreTeste, InsertCountsEveryChildNodeAndDeleteKeepsTheLayout) {
    TNoPai* pai = Pai();
    pai->SetTexto(QStringLiteral("t"));
    pai->Itens()->Add()->SetValor(QStringLiteral("fim"));
    pai->Itens()->Insert(1)->SetValor(QStringLiteral("inicio"));
    EXPECT_EQ(Nomes(pai), QStringList({"Item", "Texto", "Item"}));
    EXPECT_EQ(pai->Itens()->Items(0)->Valor(), QStringLiteral("inicio"));
    // A negative index does not throw here, unlike Nodes(-1) in the failure table; the count
    // simply grows to 3.
    pai->Itens()->Insert(-1)->SetValor(QStringLiteral("depois"));
    EXPECT_EQ(pai->Itens()->Count(), 3);

    pai->Itens()->Delete(0);
    TNoFilho* segundo = pai->Itens()->Items(1);
    // Remove returns the item's list index when it finds the item and -1 once the item is gone.
    EXPECT_EQ(pai->Itens()->Remove(segundo), 1);
    EXPECT_EQ(pai->Itens()->Remove(segundo), -1);
    // After the deletions, no blank lines are left where items were.
    EXPECT_EQ(Texto(), QStringLiteral("<Raiz xmlns=\"urn:um\" xmlns:p2=\"urn:dois\" xmlns:p3=\"urn:tres\">\n"
                                      "  <Pai>\n"
                                      "    <Texto>t</Texto>\n"
                                      "    <Item>\n"
                                      "      <Valor>fim</Valor>\n"
                                      "    </Item>\n"
                                      "  </Pai>\n"
                                      "</Raiz>"));
    // Clear removes only this list's items; Texto stays.
    pai->Itens()->Clear();
    EXPECT_EQ(pai->Itens()->Count(), 0);
    EXPECT_EQ(Nomes(pai), QStringList({"Texto"}));
}

// A list written as it grows gives the lines of the whole tree in every layout, and the items
// written are gone from the tree.
TEST_F(ArvoreTeste, AListWrittenAsItGrowsGivesTheLinesOfTheTree) {
    // One layout to build twice, once in memory and once streamed.
    struct Caso {
        const char* nome;
        // Options given to SetOptions for the row.
        int opcoes;
        bool insere; // an insert lays the parent's whitespace down as text children
        bool depois; // a sibling of the parent after the list
        // Number of items added after streaming begins.
        int itens;
    };
    const Caso casos[] = {
        {"indented", doNodeAutoCreate | doNodeAutoIndent, false, false, 3},
        {"indented, whitespace stored by an insert", doNodeAutoCreate | doNodeAutoIndent, true, false, 3},
        {"one line", doNodeAutoCreate, false, false, 3},
        {"a sibling after the list's parent", doNodeAutoCreate | doNodeAutoIndent, false, true, 3},
        {"one item", doNodeAutoCreate | doNodeAutoIndent, false, false, 1},
        {"no item", doNodeAutoCreate | doNodeAutoIndent, false, false, 0},
    };
    // Both documents in a row run the same steps, so only streaming can make their lines differ.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Builds the document; `emFluxo` gets the list's parent before the first item.
        const auto constroi = [&](TXMLDocument& d, const std::function<void(TXMLNode*)>& emFluxo) {
            TRaiz* r = d.GetDocBinding<TRaiz>(QStringLiteral("Raiz"));
            d.SetOptions(c.opcoes);
            r->DeclareNamespace({}, kN1);
            auto* pai = ComoTipo<TNoPai>(r->AddChild(QStringLiteral("Pai")));
            pai->SetTexto(QStringLiteral("t & <u>"));
            if (c.insere)
                pai->Itens()->Insert(0)->SetValor(QStringLiteral("primeiro"));
            emFluxo(pai);
            // While streaming, items already written leave the tree and the last one waits for the
            // next, so Count is min(i + 1, 2): for i = 2 it is 2, not 3. The in-memory tree counts
            // i + 1, plus 1 for `primeiro` when the row inserts it.
            for (int i = 0; i < c.itens; ++i) {
                pai->Itens()->Add()->SetValor(QString::number(i));
                // Written items leave the tree: the last one waits for the next.
                EXPECT_EQ(pai->Itens()->Count(), d.EmFluxo() ? std::min(i + 1, 2) : i + 1 + int(c.insere));
            }
            if (c.depois)
                r->AddChild(QStringLiteral("Fim"))->SetText(QStringLiteral("f"));
        };
        // Built with a no-op callback; its XML() is the reference.
        TXMLDocument arvore;
        constroi(arvore, [](TXMLNode*) {});
        TXMLDocument fluxo;
        QStringList linhas;
        // Every line the streamed document produces is appended to linhas.
        constroi(fluxo,
                 [&](TXMLNode* pai) { fluxo.EscreveEmFluxo(pai, [&](const QString& l) { linhas << l; }); });
        // While streaming, XML() on that document throws TErroXML; ConcluiFluxo must then emit the
        // rest of the lines.
        EXPECT_THROW(fluxo.XML(), TErroXML);
        fluxo.ConcluiFluxo();
        // Compared with every line of the reference, including the line before the root.
        EXPECT_EQ(linhas, arvore.XML());
    }
}

// Without indentation no whitespace children are written, so the whole tree is a single line.
TEST_F(ArvoreTeste, WithoutIndentTheDocumentIsOneLine) {
    doc.SetOptions(doNodeAutoCreate);
    Pai()->SetTexto(QStringLiteral("t"));
    EXPECT_EQ(Texto(), QStringLiteral("<Raiz xmlns=\"urn:um\" xmlns:p2=\"urn:dois\" "
                                      "xmlns:p3=\"urn:tres\"><Pai><Texto>t</Texto></Pai></Raiz>"));
}

// Setting the same namespaced attribute twice adds one `xmlns:xsi` declaration, and the second
// value replaces the first. The root has no children here, so it closes itself.
TEST_F(ArvoreTeste, SchemaLocationDeclaresItsPrefixOnce) {
    raiz->SetAttributeNS(QStringLiteral("xsi:schemaLocation"), QStringLiteral("urn:xsi"),
                         QStringLiteral("a b"));
    raiz->SetAttributeNS(QStringLiteral("xsi:schemaLocation"), QStringLiteral("urn:xsi"),
                         QStringLiteral("c d"));
    EXPECT_EQ(doc.XML().at(1),
              QStringLiteral("<Raiz xmlns=\"urn:um\" xmlns:p2=\"urn:dois\" xmlns:p3=\"urn:tres\" "
                             "xmlns:xsi=\"urn:xsi\" xsi:schemaLocation=\"c d\"/>"));
}

// A node with two value lists: whole numbers under the CPF tag and texts under CNPJ.
class TNoValores : public TXMLNode {
public:
    TXMLListaValores<int>* Inteiros() const { return inteiros_; }
    TXMLListaValores<QString>* Textos() const { return textos_; }

protected:
    void AfterConstruction() override {
        inteiros_ = CreateCollection<TXMLListaValores<int>>(QStringLiteral("CPF"));
        textos_ = CreateCollection<TXMLListaValores<QString>>(QStringLiteral("CNPJ"));
        TXMLNode::AfterConstruction();
    }

private:
    TXMLListaValores<int>* inteiros_ = nullptr;
    TXMLListaValores<QString>* textos_ = nullptr;
};

// Example: adding -1, an empty text and 7 gives an int count of 2, because the CNPJ element is not
// counted. Items(2) is past the end and throws, and reading back the text item written from an
// empty QString also throws TErroXML.
TEST(ListaValores, ItemsAreBareValuesCountedByTheirOwnTag) {
    TXMLDocument doc;
    // The TNoValores binding becomes the root `Socio`; options are set before any Add.
    auto* no = doc.GetDocBinding<TNoValores>(QStringLiteral("Socio"));
    doc.SetOptions(doNodeAutoCreate | doNodeAutoIndent);
    no->Inteiros()->Add(-1);
    no->Textos()->Add(QString());
    no->Inteiros()->Add(7);
    EXPECT_EQ(no->Inteiros()->Count(), 2);
    EXPECT_EQ(no->Inteiros()->Items(0), -1);
    EXPECT_EQ(no->Inteiros()->Items(1), 7);
    // XML().at(1) is the root line, so at(2) is its first child.
    EXPECT_EQ(doc.XML().at(2), QStringLiteral("  <CPF>-1</CPF>"));
    EXPECT_THROW(no->Inteiros()->Items(2), TErroXML);
    EXPECT_THROW(no->Textos()->Items(0), TErroXML);
}

// What the writer makes of the characters of each piece: texts break lines, values and names do not,
// a byte-order mark leading a piece is dropped while one inside it stays.
TEST_F(ArvoreTeste, WriterKeepsTheCharactersOfEveryPiece) {
    // U+FEFF, the byte-order mark character.
    const QChar bom(0xFEFF);
    TNoPai* pai = Pai(true);
    // Line breaks in element text are kept, so the expected list shows Texto over three lines. The
    // double quote is not escaped in text, unlike in attributes.
    pai->SetTexto(QStringLiteral("um\n<dois> & \"tr\u00EAs\"\n") + bom + QStringLiteral("quatro"));
    // The newline in the attribute value stays inside one line of XML(); the expected list has it
    // within a single entry.
    pai->SetAttribute(QStringLiteral("Tipo"), QStringLiteral("a\nb<\"c\">"));
    // The leading BOM of the text is dropped and the trailing one is kept, so reading it back
    // gives "x" followed by the BOM.
    pai->ChildNode(QStringLiteral("p2:Marca"))->SetText(bom + QStringLiteral("x") + bom);
    // Rewriting with a shorter value, and below with a longer one, leaves only the last value in
    // both cases.
    pai->ChildNode(QStringLiteral("Longo"))->SetText(QStringLiteral("um valor de mais de quinze bytes"));
    pai->ChildNode(QStringLiteral("Longo"))->SetText(QStringLiteral("curto"));
    pai->ChildNode(QStringLiteral("Curto"))->SetText(QStringLiteral("curto"));
    pai->ChildNode(QStringLiteral("Curto"))->SetText(QStringLiteral("agora com mais de quinze bytes"));
    QStringList linhas = doc.XML().mid(1);
    // Replaces the BOM with a visible marker so that a failure prints readable lines.
    linhas.replaceInStrings(bom, QStringLiteral("[BOM]"));
    EXPECT_EQ(linhas, QStringList({
                          "<Raiz xmlns=\"urn:um\" xmlns:p2=\"urn:dois\" xmlns:p3=\"urn:tres\">",
                          "  <p3:Pai Tipo=\"a\nb&lt;&quot;c&quot;&gt;\">",
                          "    <p3:Texto>um",
                          "&lt;dois&gt; &amp; \"três\"",
                          "[BOM]quatro</p3:Texto>",
                          "    <p2:Marca>x[BOM]</p2:Marca>",
                          "    <p3:Longo>curto</p3:Longo>",
                          "    <p3:Curto>agora com mais de quinze bytes</p3:Curto>",
                          "  </p3:Pai>",
                          "</Raiz>",
                      }));
    EXPECT_EQ(pai->ChildNode(QStringLiteral("p2:Marca"))->Text(), QStringLiteral("x") + bom);
}

// Layouts that follow from the indentation being whitespace children: an insert position counts
// them, a delete takes the blanks around the element, a text or a child meets what is left.
struct CasoLeiaute {
    // Text shown by SCOPED_TRACE for the row.
    const char* nome;
    // Steps run on a fresh Pai; the document is passed so a row can switch options part way
    // through.
    std::function<void(TNoPai*, TXMLDocument&)> acao;
    // Expected document from the `<Raiz>` line on; no namespaces are declared in these documents.
    const char* texto;
};

// Each row builds its own document, so one row's whitespace children cannot affect another row.
TEST_F(ArvoreTeste, IndentationBehavesAsWhitespaceChildren) {
    // Appends one item with the given value through the list's Add.
    const auto item = [](TNoPai* p, const char* v) { p->Itens()->Add()->SetValor(QString::fromLatin1(v)); };
    const CasoLeiaute casos[] = {
        {"insert before the leading line break",
         [&](TNoPai* p, TXMLDocument&) {
             p->SetTexto(QStringLiteral("t"));
             // Index 0 comes before the leading whitespace child, so the new item sits on the
             // `<Pai>` line and that whitespace is left as its own "  " line before Texto.
             p->Itens()->Insert(0)->SetValor(QStringLiteral("x"));
         },
         "<Raiz>\n"
         "  <Pai>  <Item>\n"
         "      <Valor>x</Valor>\n"
         "    </Item>\n"
         "  \n"
         "    <Texto>t</Texto>\n"
         "  </Pai>\n"
         "</Raiz>"},
        {"insert before an element",
         [&](TNoPai* p, TXMLDocument&) {
             p->SetTexto(QStringLiteral("t"));
             item(p, "a");
             // Index 2 counts whitespace children as well as elements; the expected text puts the
             // new item ahead of Texto.
             p->Itens()->Insert(2)->SetValor(QStringLiteral("x"));
         },
         "<Raiz>\n"
         "  <Pai>\n"
         "      <Item>\n"
         "      <Valor>x</Valor>\n"
         "    </Item>\n"
         "  <Texto>t</Texto>\n"
         "    <Item>\n"
         "      <Valor>a</Valor>\n"
         "    </Item>\n"
         "  </Pai>\n"
         "</Raiz>"},
        {"insert past the end appends",
         [&](TNoPai* p, TXMLDocument&) {
             item(p, "a");
             // An index beyond the children appends, so x follows a and b follows x.
             p->Itens()->Insert(1000)->SetValor(QStringLiteral("x"));
             item(p, "b");
         },
         "<Raiz>\n"
         "  <Pai>\n"
         "    <Item>\n"
         "      <Valor>a</Valor>\n"
         "    </Item>\n"
         "    <Item>\n"
         "      <Valor>x</Valor>\n"
         "    </Item>\n"
         "    <Item>\n"
         "      <Valor>b</Valor>\n"
         "    </Item>\n"
         "  </Pai>\n"
         "</Raiz>"},
        {"deleting the only item leaves the line break",
         [&](TNoPai* p, TXMLDocument&) {
             item(p, "a");
             // Delete removes the element with the blanks around it but keeps the break before
             // `</Pai>`.
             p->Itens()->Delete(0);
         },
         "<Raiz>\n"
         "  <Pai>\n"
         "  </Pai>\n"
         "</Raiz>"},
        {"an item after the only one was deleted",
         [&](TNoPai* p, TXMLDocument&) {
             item(p, "a");
             p->Itens()->Delete(0);
             // The blank "  " line left by the delete stays, and the new item follows it.
             item(p, "b");
         },
         "<Raiz>\n"
         "  <Pai>\n"
         "  \n"
         "    <Item>\n"
         "      <Valor>b</Valor>\n"
         "    </Item>\n"
         "  </Pai>\n"
         "</Raiz>"},
        {"the text left after the only item was deleted",
         [&](TNoPai* p, TXMLDocument&) {
             item(p, "a");
             p->Itens()->Clear();
             // After Clear only whitespace remains: Text() returns it, shown as "|  " once the
             // newline becomes '|'. SetText then replaces all the content, so `<Pai>` fits on one
             // line.
             p->SetAttribute(QStringLiteral("t"), p->Text().replace(QLatin1Char('\n'), QLatin1Char('|')));
             p->SetText(QStringLiteral("v"));
         },
         "<Raiz>\n"
         "  <Pai t=\"|  \">v</Pai>\n"
         "</Raiz>"},
        {"deleting the middle and the last item",
         [&](TNoPai* p, TXMLDocument&) {
             item(p, "a");
             p->SetTexto(QStringLiteral("t"));
             item(p, "b");
             item(p, "c");
             // The first Delete(1) removes b, and the next Delete(1) removes c, which has moved to
             // index 1.
             p->Itens()->Delete(1);
             p->Itens()->Delete(1);
             item(p, "d");
         },
         "<Raiz>\n"
         "  <Pai>\n"
         "    <Item>\n"
         "      <Valor>a</Valor>\n"
         "    </Item>\n"
         "    <Texto>t</Texto>\n"
         "    <Item>\n"
         "      <Valor>d</Valor>\n"
         "    </Item>\n"
         "  </Pai>\n"
         "</Raiz>"},
        {"deleting with the indentation off leaves the blanks",
         [&](TNoPai* p, TXMLDocument& d) {
             item(p, "a");
             item(p, "b");
             // With indentation off, Delete removes only the element and leaves its blank line "
             // " in place.
             d.SetOptions(doNodeAutoCreate);
             p->Itens()->Delete(0);
             d.SetOptions(doNodeAutoCreate | doNodeAutoIndent);
             item(p, "c");
         },
         "<Raiz>\n"
         "  <Pai>\n"
         "    \n"
         "    <Item>\n"
         "      <Valor>b</Valor>\n"
         "    </Item>\n"
         "    <Item>\n"
         "      <Valor>c</Valor>\n"
         "    </Item>\n"
         "  </Pai>\n"
         "</Raiz>"},
        {"a child appended without indent after indented ones",
         [&](TNoPai* p, TXMLDocument& d) {
             item(p, "a");
             // An item added without indentation gets no whitespace, so the next indented item
             // starts on the same line.
             d.SetOptions(doNodeAutoCreate);
             item(p, "b");
             d.SetOptions(doNodeAutoCreate | doNodeAutoIndent);
             item(p, "c");
         },
         "<Raiz>\n"
         "  <Pai>\n"
         "    <Item>\n"
         "      <Valor>a</Valor>\n"
         "    </Item>\n"
         "  <Item><Valor>b</Valor></Item>  <Item>\n"
         "      <Valor>c</Valor>\n"
         "    </Item>\n"
         "  </Pai>\n"
         "</Raiz>"},
        {"indent turned on after children written without it",
         [&](TNoPai* p, TXMLDocument& d) {
             // Children written without indentation leave no line breaks, so the later indented
             // item continues the `<Pai>` line.
             d.SetOptions(doNodeAutoCreate);
             item(p, "a");
             d.SetOptions(doNodeAutoCreate | doNodeAutoIndent);
             item(p, "b");
         },
         "<Raiz>\n"
         "  <Pai><Item><Valor>a</Valor></Item>  <Item>\n"
         "      <Valor>b</Valor>\n"
         "    </Item>\n"
         "  </Pai>\n"
         "</Raiz>"},
        {"a child under an element holding text",
         [&](TNoPai* p, TXMLDocument&) {
             // The text v stays, and the new child goes on its own indented line after it.
             p->ChildNode(QStringLiteral("Solto"))->SetText(QStringLiteral("v"));
             p->ChildNode(QStringLiteral("Solto"))->AddChild(QStringLiteral("X"));
         },
         "<Raiz>\n"
         "  <Pai>\n"
         "    <Solto>v\n"
         "      <X/>\n"
         "    </Solto>\n"
         "  </Pai>\n"
         "</Raiz>"},
        {"a child under an element whose empty value was read",
         [&](TNoPai* p, TXMLDocument&) {
             // The read creates Texto with an empty text, and adding X then turns it into a
             // container laid out over three lines.
             p->Texto();
             p->ChildNode(QStringLiteral("Texto"))->AddChild(QStringLiteral("X"));
         },
         "<Raiz>\n"
         "  <Pai>\n"
         "    <Texto>\n"
         "      <X/>\n"
         "    </Texto>\n"
         "  </Pai>\n"
         "</Raiz>"},
    };
    for (const CasoLeiaute& c : casos) {
        SCOPED_TRACE(c.nome);
        TXMLDocument d;
        d.GetDocBinding<TRaiz>(QStringLiteral("Raiz"));
        d.SetOptions(doNodeAutoCreate | doNodeAutoIndent);
        // DocumentElement() is the TRaiz created just above; Pai is appended to it directly.
        TNoPai* pai = ComoTipo<TNoPai>(d.DocumentElement()->AddChild(QStringLiteral("Pai")));
        c.acao(pai, d);
        // Skips the line before the root, as the fixture's Texto() does.
        EXPECT_EQ(d.XML().mid(1).join(QLatin1Char('\n')), QString::fromUtf8(c.texto));
    }
}

} // namespace
