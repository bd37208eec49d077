/*
 * Implements element access on the libxml2 tree: tag lookups with namespace matching, creation on
 * demand, text and integer values, attributes, and lists of same-named children. Every new child
 * goes through CriaFilho. It first lets the document flush a streamed list, then either appends
 * bare under implicit indentation or lays down whitespace texts, and finally binds a typed object
 * when the parent registered a factory for the name. MaterializaIndentacao turns implicit layout
 * into stored texts when a change needs them, and TXMLNodeCollection builds its items and
 * deletions on these.
 */
#include "bindings/TXMLNode.h"
#include "bindings/TXMLDocument.h"

#include <cstring>
#include <libxml/xmlstring.h>
#include <limits>

namespace {

QByteArray Utf8(const QString& texto) {
    return texto.toUtf8();
}

const xmlChar* X(const QByteArray& bytes) {
    return reinterpret_cast<const xmlChar*>(bytes.constData());
}

QString DeXml(const xmlChar* texto) {
    return texto ? QString::fromUtf8(reinterpret_cast<const char*>(texto)) : QString();
}

// "aux:Item" gives "aux"; a name without a colon gives an empty prefix.
QString PrefixoDe(const QString& nome) {
    const qsizetype p = nome.indexOf(QLatin1Char(':'));
    return p < 0 ? QString() : nome.left(p);
}

// "aux:Item" gives "Item"; a name without a colon is returned whole.
QString LocalDe(const QString& nome) {
    const qsizetype p = nome.indexOf(QLatin1Char(':'));
    return p < 0 ? nome : nome.mid(p + 1);
}

// Namespace URIs are compared ignoring case.
bool MesmoNamespace(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool EhTexto(xmlNodePtr no) {
    return no->type == XML_TEXT_NODE || no->type == XML_CDATA_SECTION_NODE;
}

// A text with null or empty content counts as blank.
bool EhBranco(xmlNodePtr no) {
    if (!no || no->type != XML_TEXT_NODE)
        return false;
    for (const xmlChar* c = no->content; c && *c; ++c)
        if (*c != ' ' && *c != '\n' && *c != '\r' && *c != '\t')
            return false;
    return true;
}

// Links the node before `ref` (or last) by hand: libxml2's own insertions merge adjacent texts, and
// every whitespace text must stay a child node of its own.
void Liga(xmlNodePtr pai, xmlNodePtr ref, xmlNodePtr no) {
    // Sets only the pointers and the document, so adjacent whitespace texts stay separate nodes.
    no->parent = pai;
    no->doc = pai->doc;
    if (ref) {
        no->next = ref;
        no->prev = ref->prev;
        if (ref->prev)
            ref->prev->next = no;
        else
            pai->children = no;
        ref->prev = no;
        return;
    }
    no->prev = pai->last;
    if (pai->last)
        pai->last->next = no;
    else
        pai->children = no;
    pai->last = no;
}

// Stored indentation texts share one copy in the document's dictionary.
xmlNodePtr Branco(xmlDocPtr doc, const QByteArray& texto) {
    // The content is the dictionary's copy and must not be freed as the node's own; DefineConteudo
    // checks xmlDictOwns for that.
    xmlNodePtr t = xmlNewDocText(doc, nullptr);
    t->content = const_cast<xmlChar*>(xmlDictLookup(doc->dict, X(texto), static_cast<int>(texto.size())));
    return t;
}

// The name, or the part after the colon, equals the tag; compared on the stored bytes.
bool NomeConfere(xmlNodePtr elemento, const QByteArray& tag) {
    // Tag Item matches the names Item and aux:Item; tag aux:Item matches only aux:Item.
    const xmlChar* nome = elemento->name;
    if (xmlStrEqual(nome, X(tag)))
        return true;
    const xmlChar* doisPontos = xmlStrchr(nome, ':');
    return doisPontos && xmlStrEqual(doisPontos + 1, X(tag));
}

// An element with no children gets an empty text child and reads as empty. Several children, or
// one that is not a text, throw.
QString TextoDe(xmlNodePtr elemento) {
    xmlNodePtr c = elemento->children;
    if (!c) {
        Liga(elemento, nullptr, Branco(elemento->doc, QByteArray("")));
        return {};
    }
    if (c->next || !EhTexto(c))
        throw TErroXML(
            QStringLiteral("Element \"%1\" does not contain a single text node").arg(DeXml(elemento->name)));
    return DeXml(c->content);
}

// A short value is kept inside the text node, in the two pointers a text does not use, the way
// libxml2's compact parsing keeps it (its free functions know): a big document has millions of values.
void DefineConteudo(xmlNodePtr texto, const QByteArray& bytes) {
    // dentro is the space of two pointers. With 8-byte pointers a value of up to 15 bytes fits
    // with its terminator, while 16 bytes go to a heap copy with both pointers nulled. Old content
    // is freed only when it is neither inline nor owned by the dictionary.
    xmlChar* const dentro = reinterpret_cast<xmlChar*>(&texto->properties);
    xmlDictPtr dict = texto->doc ? texto->doc->dict : nullptr;
    if (texto->content && texto->content != dentro && !(dict && xmlDictOwns(dict, texto->content)))
        xmlFree(texto->content);
    const size_t tamanho = static_cast<size_t>(bytes.size());
    if (tamanho < 2 * sizeof(void*)) {
        std::memcpy(dentro, bytes.constData(), tamanho);
        dentro[tamanho] = 0;
        texto->content = dentro;
    } else {
        texto->properties = nullptr;
        texto->nsDef = nullptr;
        texto->content = xmlStrndup(X(bytes), static_cast<int>(tamanho));
    }
}

// Same single-text rule as reading: an element with no children gets a new text, and anything else
// but one text child throws.
void GravaTextoEm(xmlNodePtr elemento, const QString& valor) {
    xmlNodePtr c = elemento->children;
    const QByteArray bytes = Utf8(valor);
    if (!c) {
        xmlNodePtr t = xmlNewDocText(elemento->doc, nullptr);
        DefineConteudo(t, bytes);
        Liga(elemento, nullptr, t);
        return;
    }
    if (c->next || !EhTexto(c))
        throw TErroXML(
            QStringLiteral("Element \"%1\" does not contain a single text node").arg(DeXml(elemento->name)));
    DefineConteudo(c, bytes);
}

// A zero or negative count gives an empty string, so the root's line break carries no indentation.
QString Repete(const QString& texto, int vezes) {
    return vezes > 0 ? texto.repeated(vezes) : QString();
}

[[noreturn]] void ErroConversao(const char* origem, const char* destino) {
    throw TErroXML(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                       .arg(QLatin1String(origem), QLatin1String(destino)));
}

// An empty text is a null value, which no whole number accepts.
template <class T> T Converte(const QString& texto, const char* destino) {
    if (texto.isEmpty())
        ErroConversao("Null", destino);
    bool ok = false;
    const qint64 v = texto.toLongLong(&ok);
    if (!ok || v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
        ErroConversao("String", destino);
    return static_cast<T>(v);
}

} // namespace

TXMLNode::~TXMLNode() = default;

QString TXMLNode::NodeName() const {
    return DeXml(elemento_->name);
}

QString TXMLNode::LocalName() const {
    return LocalDe(NodeName());
}

QString TXMLNode::Prefix() const {
    return PrefixoDe(NodeName());
}

QString TXMLNode::NamespaceURI() const {
    return doc_->Uri(elemento_->ns);
}

TXMLNode* TXMLNode::ParentNode() const {
    // The root's parent is the document node, so the root has no parent object.
    xmlNodePtr pai = elemento_->parent;
    return pai && pai->type == XML_ELEMENT_NODE ? doc_->Objeto(pai) : nullptr;
}

std::vector<TXMLNode*> TXMLNode::ChildElements() const {
    std::vector<TXMLNode*> filhos;
    for (xmlNodePtr c = elemento_->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            filhos.push_back(doc_->Objeto(c));
    return filhos;
}

// The nearest declaration wins, walking up from this element. An empty prefix looks for the
// default namespace, and no match gives an empty string.
QString TXMLNode::NamespaceDoPrefixo(const QString& prefixo) const {
    const QByteArray p = Utf8(prefixo);
    for (xmlNodePtr e = elemento_; e && e->type == XML_ELEMENT_NODE; e = e->parent)
        for (xmlNsPtr d = e->nsDef; d; d = d->next) {
            const bool igual =
                prefixo.isEmpty() ? d->prefix == nullptr : d->prefix && xmlStrEqual(d->prefix, X(p));
            if (igual)
                return DeXml(d->href);
        }
    return {};
}

// A prefixed tag keeps its name and takes the namespace its prefix is bound to; a bare tag takes the
// parent's prefix and namespace.
QString TXMLNode::NomeFilho(const QString& tag, QString& ns) const {
    // For a parent gen:X, tag Y becomes gen:Y in the parent's namespace. Tag aux:Y stays aux:Y, in
    // whatever aux is bound to nearest this parent.
    const QString prefixo = PrefixoDe(tag);
    if (!prefixo.isEmpty()) {
        ns = NamespaceDoPrefixo(prefixo);
        return tag;
    }
    ns = NamespaceURI();
    // Looked up on the stored name first: most parents have no prefix.
    const xmlChar* doisPontos = xmlStrchr(elemento_->name, ':');
    // A stored name that starts with a colon has an empty prefix, so the tag stays bare.
    if (!doisPontos || doisPontos == elemento_->name)
        return tag;
    return Prefix() + QLatin1Char(':') + tag;
}

// Under a parent without a namespace the name alone decides. Under one with a namespace, a prefixed
// tag is matched in the namespace its prefix names, so that a second access finds the first element.
xmlNodePtr TXMLNode::ProcuraFilho(const QString& tag) const {
    const QByteArray bytes = Utf8(tag);
    const bool comNamespace = elemento_->ns != nullptr;
    QString esperado;
    if (comNamespace) {
        const QString prefixo = PrefixoDe(tag);
        esperado = prefixo.isEmpty() ? NamespaceURI() : NamespaceDoPrefixo(prefixo);
    }
    // The first match in document order wins, so repeated accesses return the same element.
    for (xmlNodePtr c = elemento_->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE || !NomeConfere(c, bytes))
            continue;
        if (!comNamespace || MesmoNamespace(doc_->Uri(c->ns), esperado))
            return c;
    }
    return nullptr;
}

// The first registration matching the full or local name wins. A registration without a namespace
// matches a child of any namespace.
TFabricaNo TXMLNode::FabricaPara(const QString& nome, const QString& ns) const {
    const qsizetype p = nome.indexOf(QLatin1Char(':'));
    const QStringView local = p < 0 ? QStringView(nome) : QStringView(nome).mid(p + 1);
    if (!registros_)
        return nullptr;
    for (const Registro& r : *registros_)
        if ((nome == r.tag || local == r.tag) && (r.ns.isEmpty() || MesmoNamespace(ns, r.ns)))
            return r.fabrica;
    return nullptr;
}

// The root has depth 0, and each element parent above adds one.
int TXMLNode::Profundidade() const {
    int n = 0;
    for (xmlNodePtr e = elemento_->parent; e && e->type == XML_ELEMENT_NODE; e = e->parent)
        ++n;
    return n;
}

bool TXMLNode::TemElementoFilho() const {
    for (xmlNodePtr c = elemento_->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            return true;
    return false;
}

TXMLNodeCollection* TXMLNode::GuardaLista(std::unique_ptr<TXMLNodeCollection> lista) {
    listas_.push_back(std::move(lista));
    return listas_.back().get();
}

// posicao -1 appends. A position of 0 or more inserts before the child node at that index, with
// whitespace texts counted; past the end it appends.
xmlNodePtr TXMLNode::CriaFilho(const QString& nome, const QString& ns, qsizetype posicao) {
    // Under a list written as it is built, the children so far are done: they go to the file.
    if (posicao < 0)
        doc_->DescarregaAntesDeAcrescentar(elemento_);
    xmlDocPtr d = elemento_->doc;
    xmlNodePtr e = xmlNewDocNode(d, nullptr, X(Utf8(nome)), nullptr);
    e->ns = doc_->Namespace(ns);
    const bool indenta = doc_->Options() & doNodeAutoIndent;
    // A bare append is only for an indented parent that is empty or already implicit. The
    // Serializador supplies that layout at write time.
    if (indenta && posicao < 0 && (indentacaoImplicita_ || !elemento_->children)) {
        // An indented append to elements laid out one per line keeps that layout.
        Liga(elemento_, nullptr, e);
        indentacaoImplicita_ = true;
    } else {
        // Any other insertion needs real whitespace nodes, so an implicit layout is stored first.
        MaterializaIndentacao();
        xmlNodePtr ref = nullptr;
        if (posicao >= 0) {
            ref = elemento_->children;
            for (qsizetype i = 0; ref && i < posicao; ++i)
                ref = ref->next;
        }
        auto poe = [&](xmlNodePtr no) { Liga(elemento_, ref, no); };
        if (indenta) {
            const QString ind = doc_->NodeIndentStr();
            // A line break plus the parent's depth in units: a parent at depth 1 with two blanks
            // gives a newline and two blanks.
            const QByteArray fim = Utf8(QLatin1Char('\n') + Repete(ind, Profundidade()));
            // The first element child appended needs the opening line break before it. Later ones
            // follow the break the previous element left.
            if (!ref && !TemElementoFilho())
                Liga(elemento_, nullptr, Branco(d, fim));
            poe(Branco(d, Utf8(ind)));
            poe(e);
            poe(Branco(d, fim));
        } else {
            poe(e);
        }
    }
    // Without a matching registration no object is made here; Objeto makes a plain one when the
    // element is accessed.
    if (TFabricaNo fabrica = FabricaPara(nome, ns))
        doc_->Vincula(e, fabrica);
    return e;
}

// The same texts an indented append lays down: a line break first, then a blank before and a line
// break after each element.
void TXMLNode::MaterializaIndentacao() {
    if (!indentacaoImplicita_)
        return;
    indentacaoImplicita_ = false;
    xmlDocPtr d = elemento_->doc;
    const QString ind = doc_->NodeIndentStr();
    const QByteArray recuo = Utf8(ind);
    const QByteArray fim = Utf8(QLatin1Char('\n') + Repete(ind, Profundidade()));
    xmlNodePtr primeiro = elemento_->children;
    // Children A and B become: break, unit, A, break, unit, B, break. This is the layout CriaFilho
    // lays down around each indented element.
    Liga(elemento_, primeiro, Branco(d, fim));
    for (xmlNodePtr c = primeiro; c;) {
        xmlNodePtr proximo = c->next;
        Liga(elemento_, c, Branco(d, recuo));
        Liga(elemento_, proximo, Branco(d, fim));
        c = proximo;
    }
}

xmlNodePtr TXMLNode::Filho(const QString& tag) {
    if (xmlNodePtr achado = ProcuraFilho(tag))
        return achado;
    // Without auto-create a missing child throws, and nothing is added.
    if (!(doc_->Options() & doNodeAutoCreate))
        throw TErroXML(QStringLiteral("Node \"%1\" not found").arg(tag));
    QString ns;
    const QString nome = NomeFilho(tag, ns);
    return CriaFilho(nome, ns, -1);
}

TXMLNode* TXMLNode::ChildNode(const QString& tag) {
    return doc_->Objeto(Filho(tag));
}

TXMLNode* TXMLNode::AddChild(const QString& tag) {
    QString ns;
    const QString nome = NomeFilho(tag, ns);
    // Always creates a new child, even when one with the same tag exists.
    return doc_->Objeto(CriaFilho(nome, ns, -1));
}

QString TXMLNode::LeTexto(const QString& tag) {
    return TextoDe(Filho(tag));
}

void TXMLNode::GravaTexto(const QString& tag, const QString& valor) {
    GravaTextoEm(Filho(tag), valor);
}

int TXMLNode::LeInteiro(const QString& tag) {
    return Converte<int>(TextoDe(Filho(tag)), "Integer");
}

qint64 TXMLNode::LeInteiro64(const QString& tag) {
    return Converte<qint64>(TextoDe(Filho(tag)), "Int64");
}

void TXMLNode::RegisterChildNode(const QString& tag, TFabricaNo fabrica) {
    // A list shared with other nodes is copied before the push, so their registrations stay as
    // they were.
    if (!registros_)
        registros_ = std::make_shared<std::vector<Registro>>();
    else if (registros_.use_count() > 1)
        registros_ = std::make_shared<std::vector<Registro>>(*registros_);
    // A prefixed tag is registered in its prefix's namespace, so that a child of another namespace
    // than this node's still gets its type.
    const QString prefixo = PrefixoDe(tag);
    const QString ns = prefixo.isEmpty() ? NamespaceURI() : NamespaceDoPrefixo(prefixo);
    registros_->push_back({doc_->Interna(tag), ns, fabrica});
}

QString TXMLNode::Text() {
    return TextoDe(elemento_);
}

void TXMLNode::SetText(const QString& valor) {
    GravaTextoEm(elemento_, valor);
}

int TXMLNode::ValorInteiro() {
    return Converte<int>(Text(), "Integer");
}

qint64 TXMLNode::ValorInteiro64() {
    return Converte<qint64>(Text(), "Int64");
}

void TXMLNode::DeclareNamespace(const QString& prefixo, const QString& uri) {
    const QByteArray p = Utf8(prefixo);
    xmlNewNs(elemento_, X(Utf8(uri)), prefixo.isEmpty() ? nullptr : X(p));
}

namespace {
xmlAttrPtr Atributo(xmlNodePtr elemento, const QByteArray& nome) {
    for (xmlAttrPtr a = elemento->properties; a; a = a->next)
        if (xmlStrEqual(a->name, X(nome)))
            return a;
    return nullptr;
}
} // namespace

void TXMLNode::SetAttribute(const QString& nome, const QString& valor) {
    const QByteArray n = Utf8(nome);
    const QByteArray v = Utf8(valor);
    // An existing attribute keeps its place: only its text children are replaced.
    if (xmlAttrPtr a = Atributo(elemento_, n)) {
        // The value is stored as it is given, never parsed for entity references.
        xmlFreeNodeList(a->children);
        xmlNodePtr t = xmlNewDocText(elemento_->doc, X(v));
        t->parent = reinterpret_cast<xmlNodePtr>(a);
        a->children = a->last = t;
        return;
    }
    // A name with a colon is stored as given, with no namespace record attached.
    xmlNewProp(elemento_, X(n), X(v));
}

void TXMLNode::SetAttributeNS(const QString& nomeQualificado, const QString& uri, const QString& valor) {
    const QString prefixo = PrefixoDe(nomeQualificado);
    // The prefix is declared on this element only when the nearest binding names another URI.
    if (!prefixo.isEmpty() && NamespaceDoPrefixo(prefixo) != uri)
        DeclareNamespace(prefixo, uri);
    SetAttribute(nomeQualificado, valor);
}

bool TXMLNode::HasAttribute(const QString& nome) const {
    return Atributo(elemento_, Utf8(nome)) != nullptr;
}

// An absent attribute gives an empty string. The content libxml2 returns is freed after it is
// decoded.
QString TXMLNode::Attribute(const QString& nome) const {
    xmlAttrPtr a = Atributo(elemento_, Utf8(nome));
    if (!a)
        return {};
    xmlChar* v = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
    const QString texto = DeXml(v);
    xmlFree(v);
    return texto;
}

int TXMLNode::LeAtributoInteiro(const QString& nome) const {
    return Converte<int>(Attribute(nome), "Integer");
}

// ---- lists

TXMLNodeCollection::TXMLNodeCollection(TXMLNode* pai, const QString& itemTag)
    : pai_(pai), itemTag_(itemTag), itemNs_(pai->NamespaceURI()) {
    // Items take the parent's namespace. When the parent has none, a prefixed item tag takes its
    // prefix's namespace.
    const QString prefixo = PrefixoDe(itemTag);
    if (itemNs_.isEmpty() && !prefixo.isEmpty())
        itemNs_ = pai->NamespaceDoPrefixo(prefixo);
}

bool TXMLNodeCollection::EhItem(xmlNodePtr elemento) const {
    // Elements whose bound object OfereceTipo rejects are not items.
    if (!OfereceTipo(static_cast<const TXMLNode*>(elemento->_private)))
        return false;
    const QString nome = DeXml(elemento->name);
    // When either name has a prefix, local names and namespaces decide; otherwise the whole names
    // must be equal.
    if (!PrefixoDe(nome).isEmpty() || !PrefixoDe(itemTag_).isEmpty())
        return LocalDe(nome) == LocalDe(itemTag_) &&
               MesmoNamespace(pai_->OwnerDocument()->Uri(elemento->ns), itemNs_);
    return nome == itemTag_;
}

std::vector<xmlNodePtr> TXMLNodeCollection::Elementos() const {
    std::vector<xmlNodePtr> itens;
    for (xmlNodePtr c = pai_->DOMNode()->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && EhItem(c))
            itens.push_back(c);
    return itens;
}

std::vector<TXMLNode*> TXMLNodeCollection::Itens() const {
    std::vector<TXMLNode*> itens;
    for (xmlNodePtr e : Elementos())
        itens.push_back(pai_->OwnerDocument()->Objeto(e));
    return itens;
}

int TXMLNodeCollection::Count() const {
    return static_cast<int>(Elementos().size());
}

TXMLNode* TXMLNodeCollection::Nodes(int indice) const {
    const auto itens = Elementos();
    if (indice < 0 || indice >= static_cast<int>(itens.size()))
        throw TErroXML(QStringLiteral("List index out of bounds (%1)").arg(indice));
    return pai_->OwnerDocument()->Objeto(itens[static_cast<size_t>(indice)]);
}

TXMLNode* TXMLNodeCollection::AddItem() {
    return pai_->OwnerDocument()->Objeto(pai_->CriaFilho(itemTag_, itemNs_, -1));
}

// posicao counts child nodes, whitespace texts included, since an implicit parent's layout is
// stored first.
TXMLNode* TXMLNodeCollection::InsertItem(int posicao) {
    return pai_->OwnerDocument()->Objeto(pai_->CriaFilho(itemTag_, itemNs_, posicao));
}

// The element leaves with the indentation laid around it, so the neighbours keep their layout.
void TXMLNodeCollection::Delete(int indice) {
    xmlNodePtr e = Nodes(indice)->DOMNode();
    TXMLDocument* doc = pai_->OwnerDocument();
    const bool indenta = doc->Options() & doNodeAutoIndent;
    // Leaving the blanks behind, or the line break the last element leaves, needs them stored.
    if (!indenta || (!e->prev && !e->next))
        pai_->MaterializaIndentacao();
    // With stored layout one whitespace text is dropped on each side. An implicit parent with
    // other children stores nothing, so the element is just unlinked.
    if (indenta && !pai_->indentacaoImplicita_) {
        for (xmlNodePtr branco : {e->prev, e->next})
            if (EhBranco(branco)) {
                xmlUnlinkNode(branco);
                xmlFreeNode(branco);
            }
    }
    xmlUnlinkNode(e);
    // Kept by the document, so node objects still held stay valid.
    doc->Guarda(e);
}

void TXMLNodeCollection::Clear() {
    // Deletes index 0 once per item counted at the start.
    for (int n = Count(); n > 0; --n)
        Delete(0);
}

// Returns the item's index among the items before removal, or -1 when it is not one of them.
int TXMLNodeCollection::Remove(TXMLNode* item) {
    const auto itens = Itens();
    for (size_t i = 0; i < itens.size(); ++i)
        if (itens[i] == item) {
            Delete(static_cast<int>(i));
            return static_cast<int>(i);
        }
    return -1;
}
