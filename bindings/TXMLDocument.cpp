/*
 * Owns a libxml2 tree and the node objects bound to its elements, and turns the tree into text
 * lines. Vincula records each object in nos_ by index and in the element's _private slot, so
 * Objeto finds it and Libera drops it in constant time. Serializa writes the whole tree in one go.
 * EscreveEmFluxo instead keeps a Fluxo, so each append to the chosen list flushes the earlier
 * siblings through the Serializador; ConcluiFluxo then writes the rest and marks the document
 * spent. Both paths lay out an element's children by whether its node keeps implicit indentation.
 */
#include "bindings/TXMLDocument.h"

#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A null pointer gives a null QString, not an empty one.
QString DeXml(const xmlChar* texto) {
    return texto ? QString::fromUtf8(reinterpret_cast<const char*>(texto)) : QString();
}

// The three UTF-8 bytes of a byte-order mark. Peca skips them at the start of a stored name or
// text, and Decodifica keeps them as U+FEFF at the start of a line.
const char kBom[] = "\xEF\xBB\xBF";

// Writes the UTF-8 of the tree into one line at a time and decodes each line once. Every piece goes
// in as its own decoding would give it: a leading byte-order mark drops, as a piece's decoding drops
// it, while one at the start of a later line stays.
class Serializador {
public:
    using Implicita = bool (*)(xmlNodePtr);

    // recuo is the indentation unit, converted to UTF-8 once. implicita tells whether an element's
    // children are laid out one per line without stored whitespace.
    Serializador(TXMLDocument::TSaidaLinhas saida, Implicita implicita, const QString& recuo)
        : saida_(std::move(saida)), implicita_(implicita), recuo_(recuo.toStdString()) {}

    // ---- Written in pieces: the open elements, from the root down, and the children before.

    // Opens, down to `pai`, the elements not yet open, writing the children that precede each step.
    template <class Libera> void AbreAte(xmlNodePtr pai, Libera libera) {
        // Walks up to the first non-element parent, so caminho runs from the root element down to
        // pai.
        std::vector<xmlNodePtr> caminho;
        for (xmlNodePtr e = pai; e && e->type == XML_ELEMENT_NODE; e = e->parent)
            caminho.insert(caminho.begin(), e);
        for (size_t k = 0; k < caminho.size(); ++k) {
            xmlNodePtr e = caminho[k];
            // A different element already open at this depth means the path leaves what was
            // written so far. The call then throws rather than write out of order.
            if (k < abertos_.size()) {
                if (abertos_[k].no != e)
                    throw TErroXML(QStringLiteral("Element \"%1\" was already written")
                                       .arg(QString::fromUtf8(Peca(e->name))));
                continue;
            }
            if (!abertos_.empty()) {
                // The siblings before the step are done.
                Aberto& acima = abertos_.back();
                // Each written child is freed and unlinked, so children moves on to the next
                // sibling until it reaches the step.
                while (acima.no->children && acima.no->children != e) {
                    xmlNodePtr c = acima.no->children;
                    Filho(acima, c);
                    libera(c);
                }
                // In an implicit parent each child starts after one indentation unit, as Filho
                // writes it.
                if (acima.implicita)
                    atual_ += recuo_;
            }
            Abre(e, static_cast<int>(k));
        }
    }

    // Writes and frees every child the last open element has; with `guardaUltimo`, all before its
    // last element child, which stays so that the next append lays itself out as in the whole tree.
    template <class Libera> void DescarregaFilhos(Libera libera, bool guardaUltimo = false) {
        // ate stays null without guardaUltimo, or when the element has no element child, and then
        // every child is flushed.
        Aberto& pai = abertos_.back();
        xmlNodePtr ate = nullptr;
        if (guardaUltimo)
            for (xmlNodePtr c = pai.no->last; c && !ate; c = c->prev)
                if (c->type == XML_ELEMENT_NODE)
                    ate = c;
        while (pai.no->children && pai.no->children != ate) {
            xmlNodePtr c = pai.no->children;
            Filho(pai, c);
            libera(c);
        }
    }

    // Writes the rest of every open element and closes them.
    template <class Libera> void FechaTudo(Libera libera) {
        // Innermost first: its remaining children, its closing tag, then the line break and
        // indentation its implicit parent puts after a child.
        while (!abertos_.empty()) {
            DescarregaFilhos(libera);
            const Aberto a = abertos_.back();
            abertos_.pop_back();
            atual_ += "</";
            atual_ += a.nome;
            atual_ += '>';
            if (!abertos_.empty()) {
                Aberto& pai = abertos_.back();
                if (pai.implicita) {
                    QuebraLinha();
                    atual_ += Recuo(pai.profundidade);
                }
                // The closed element is freed with its subtree, except the root: nothing is open
                // above it, so it stays in the document.
                libera(a.no);
            }
        }
    }

    bool NadaAberto() const { return abertos_.empty(); }

    // Writes one node and its subtree into the current line. Texts and CDATA break lines at their
    // own line breaks, and other node kinds such as comments are skipped.
    void Escreve(xmlNodePtr no, int profundidade) {
        switch (no->type) {
        case XML_TEXT_NODE:
            Texto(Peca(no->content), true);
            return;
        case XML_CDATA_SECTION_NODE:
            atual_ += "<![CDATA[";
            Texto(Peca(no->content), false);
            atual_ += "]]>";
            return;
        case XML_ELEMENT_NODE:
            break;
        default:
            return;
        }
        const char* nome = Peca(no->name);
        InicioTag(no);
        // Only an element with no child node at all becomes an empty-element tag. One empty text
        // child still gives an open and a close tag.
        if (!no->children) {
            atual_ += "/>";
            return;
        }
        atual_ += '>';
        // Example: at depth 1 with a two-blank unit, each child sits on its own line after four
        // blanks, and the closing tag follows two blanks.
        if (implicita_(no)) {
            // The layout an indented append stores: a line break, then each child on its own line.
            const std::string& fim = Recuo(profundidade);
            QuebraLinha();
            atual_ += fim;
            for (xmlNodePtr c = no->children; c; c = c->next) {
                atual_ += recuo_;
                Escreve(c, profundidade + 1);
                QuebraLinha();
                atual_ += fim;
            }
        } else {
            // Without implicit layout the stored whitespace texts carry the layout, so the
            // children are written back to back.
            for (xmlNodePtr c = no->children; c; c = c->next)
                Escreve(c, profundidade + 1);
        }
        atual_ += "</";
        atual_ += nome;
        atual_ += '>';
    }

    void Fecha() { QuebraLinha(); }

private:
    struct Aberto {
        xmlNodePtr no;
        int profundidade;
        bool implicita;
        std::string nome;
    };

    // Namespace declarations come before attributes. Each attribute value comes from
    // xmlNodeGetContent, is escaped, then freed.
    void InicioTag(xmlNodePtr no) {
        const char* nome = Peca(no->name);
        atual_ += '<';
        atual_ += nome;
        for (xmlNsPtr d = no->nsDef; d; d = d->next) {
            atual_ += " xmlns";
            if (d->prefix) {
                atual_ += ':';
                atual_ += Peca(d->prefix);
            }
            atual_ += "=\"";
            Escapa(Peca(d->href), true);
            atual_ += '"';
        }
        for (xmlAttrPtr a = no->properties; a; a = a->next) {
            xmlChar* valor = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
            atual_ += ' ';
            // Only an attribute whose namespace record has a prefix gets one here. A name stored
            // with its colon, as SetAttribute stores it, is written as it is.
            if (a->ns && a->ns->prefix) {
                atual_ += Peca(a->ns->prefix);
                atual_ += ':';
            }
            atual_ += Peca(a->name);
            atual_ += "=\"";
            Escapa(Peca(valor), true);
            atual_ += '"';
            xmlFree(valor);
        }
    }

    // Writes the start tag and leaves the element open. An implicit element then starts a new line
    // at its own depth, so the first child's indentation unit can follow.
    void Abre(xmlNodePtr e, int profundidade) {
        InicioTag(e);
        atual_ += '>';
        const bool implicita = implicita_(e);
        if (implicita) {
            QuebraLinha();
            atual_ += Recuo(profundidade);
        }
        // The name is kept as its own string, so the closing tag is written from the record.
        abertos_.push_back({e, profundidade, implicita, Peca(e->name)});
    }

    // One child of an open element, laid out as Escreve lays out the children.
    void Filho(const Aberto& pai, xmlNodePtr c) {
        if (pai.implicita) {
            atual_ += recuo_;
            Escreve(c, pai.profundidade + 1);
            QuebraLinha();
            atual_ += Recuo(pai.profundidade);
        } else {
            Escreve(c, pai.profundidade + 1);
        }
    }

    std::vector<Aberto> abertos_;

    // Null becomes an empty string, and a leading three-byte mark is skipped. strncmp stops at a
    // shorter text's terminator, so texts under three bytes are compared without reading past
    // their end.
    static const char* Peca(const xmlChar* texto) {
        const char* t = texto ? reinterpret_cast<const char*>(texto) : "";
        return std::strncmp(t, kBom, 3) == 0 ? t + 3 : t;
    }

    void Escapa(const char* texto, bool atributo) { Escapa(texto, std::strlen(texto), atributo); }

    // Texts escape &, < and >; attribute values the quote too.
    void Escapa(const char* texto, size_t tamanho, bool atributo) {
        const char* inicio = texto;
        const char* const fim = texto + tamanho;
        for (const char* c = texto; c != fim; ++c) {
            const char* troca = nullptr;
            switch (*c) {
            case '&':
                troca = "&amp;";
                break;
            case '<':
                troca = "&lt;";
                break;
            case '>':
                troca = "&gt;";
                break;
            case '"':
                troca = atributo ? "&quot;" : nullptr;
                break;
            default:
                break;
            }
            if (troca) {
                atual_.append(inicio, static_cast<size_t>(c - inicio));
                atual_ += troca;
                inicio = c + 1;
            }
        }
        atual_.append(inicio, static_cast<size_t>(fim - inicio));
    }

    // A line break in a text ends the line being written.
    void Texto(const char* texto, bool escapa) {
        // A text "x\ny" writes x, ends the line, then starts the next line with y. CDATA content
        // is appended unescaped.
        for (;;) {
            const char* q = std::strchr(texto, '\n');
            const size_t tamanho = q ? static_cast<size_t>(q - texto) : std::strlen(texto);
            if (escapa)
                Escapa(texto, tamanho, false);
            else
                atual_.append(texto, tamanho);
            if (!q)
                return;
            QuebraLinha();
            texto = q + 1;
        }
    }

    // Equal lines (closing tags, recurring values) share one string through a small cache by hash;
    // the lines of a big document would otherwise hold millions of copies.
    void QuebraLinha() {
        // One of the 4096 slots is chosen by hash. A collision just overwrites the slot, so the
        // cache only saves decoding and copies; each line handed out is still the decoding of
        // atual_. Equal lines share one buffer through QString's implicit sharing.
        Linha& guardada = linhasGuardadas_[std::hash<std::string_view>()(atual_) % linhasGuardadas_.size()];
        if (!guardada.valida || guardada.bytes != atual_) {
            guardada.bytes = atual_;
            guardada.texto = Decodifica(atual_);
            guardada.valida = true;
        }
        saida_(guardada.texto);
        atual_.clear();
    }

    // A mark at the start of a line is kept as U+FEFF, and the remaining bytes are decoded as
    // UTF-8.
    static QString Decodifica(const std::string& bytes) {
        const char* dados = bytes.data();
        qsizetype tamanho = static_cast<qsizetype>(bytes.size());
        QString linha;
        if (bytes.compare(0, 3, kBom) == 0) {
            linha = QChar(0xFEFF);
            dados += 3;
            tamanho -= 3;
        }
        linha += QString::fromUtf8(dados, tamanho);
        return linha;
    }

public:
    // Indentation strings are built on demand: depth 0 is empty and each deeper level adds one
    // unit. With two blanks, depth 2 gives four blanks.
    const std::string& Recuo(int profundidade) {
        while (static_cast<int>(recuos_.size()) <= profundidade)
            recuos_.push_back(recuos_.empty() ? std::string() : recuos_.back() + recuo_);
        return recuos_[static_cast<size_t>(profundidade)];
    }

    TXMLDocument::TSaidaLinhas saida_;
    Implicita implicita_;
    std::string recuo_;

private:
    std::deque<std::string> recuos_; // a deeper one added keeps the references to the others valid
    std::string atual_;
    struct Linha {
        bool valida = false;
        std::string bytes;
        QString texto;
    };
    // Fixed slot count: memory stays bounded however many distinct lines a document has.
    std::vector<Linha> linhasGuardadas_ = std::vector<Linha>(4096);
};

} // namespace

// libxml2 always gets version 1.0; versao_ is only what the declaration line prints. Branco and
// DefineConteudo rely on doc_->dict existing.
TXMLDocument::TXMLDocument(const QString& versao)
    : doc_(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"))), versao_(versao) {
    // Element names and indentation are interned once instead of copied per node.
    doc_->dict = xmlDictCreate();
}

// Detached elements go first, then the tree. The records Namespace makes belong to no element, so
// they are freed last, after every element pointing to them is gone.
TXMLDocument::~TXMLDocument() {
    for (xmlNodePtr e : removidos_)
        xmlFreeNode(e);
    xmlFreeDoc(doc_);
    for (const auto& [uri, ns] : namespaces_)
        xmlFreeNs(ns);
}

// A second call replaces the root. The old one is kept in removidos_, so node objects pointing
// into it stay valid until the document is destroyed.
TXMLNode* TXMLDocument::CriaRaiz(const QString& tag, const QString& ns, TFabricaNo fabrica) {
    const QByteArray nome = tag.toUtf8();
    xmlNodePtr e = xmlNewDocNode(doc_, nullptr, reinterpret_cast<const xmlChar*>(nome.constData()), nullptr);
    if (xmlNodePtr antiga = xmlDocSetRootElement(doc_, e))
        removidos_.push_back(antiga);
    e->ns = Namespace(ns);
    raiz_ = Vincula(e, fabrica);
    return raiz_;
}

// Looks up the exact URI linearly; an empty URI means no namespace.
xmlNsPtr TXMLDocument::Namespace(const QString& uri) {
    if (uri.isEmpty())
        return nullptr;
    for (const auto& [u, ns] : namespaces_)
        if (u == uri)
            return ns;
    const QByteArray bytes = uri.toUtf8();
    xmlNsPtr ns = xmlNewNs(nullptr, reinterpret_cast<const xmlChar*>(bytes.constData()), nullptr);
    namespaces_.push_back({uri, ns});
    return ns;
}

// A record not in the list, such as one declared on an element, is decoded from its href.
QString TXMLDocument::Uri(xmlNsPtr ns) const {
    if (!ns)
        return {};
    for (const auto& [uri, registro] : namespaces_)
        if (registro == ns)
            return uri;
    return DeXml(ns->href);
}

// The set keeps the first copy of each name. Returning it lets equal names from many nodes share
// one buffer.
QString TXMLDocument::Interna(const QString& nome) {
    const auto achado = nomes_.constFind(nome);
    return achado != nomes_.cend() ? *achado : *nomes_.insert(nome);
}

// Only a list held by this node alone is looked up. chave mixes the count with each tag and
// factory, and equal keys are confirmed by comparing whole lists. A new list is trimmed and kept,
// so later nodes that register the same end up sharing it. RegisterChildNode copies a shared list
// before changing it.
void TXMLDocument::CompartilhaRegistros(TXMLNode& no) {
    if (!no.registros_ || no.registros_.use_count() > 1)
        return;
    size_t chave = no.registros_->size();
    for (const TXMLNode::Registro& r : *no.registros_)
        chave = chave * 31 + (qHash(r.tag) ^ std::hash<TFabricaNo>()(r.fabrica));
    const auto [inicio, fim] = registrosComuns_.equal_range(chave);
    for (auto i = inicio; i != fim; ++i)
        if (*i->second == *no.registros_) {
            no.registros_ = i->second;
            return;
        }
    no.registros_->shrink_to_fit();
    registrosComuns_.emplace(chave, no.registros_);
}

TXMLNode* TXMLDocument::Objeto(xmlNodePtr elemento) {
    if (!elemento)
        return nullptr;
    if (elemento->_private)
        return static_cast<TXMLNode*>(elemento->_private);
    return Vincula(elemento, nullptr);
}

// The object is stored and _private set before AfterConstruction, so the hook can use the document
// and the element. Sharing runs after, once the hook has registered everything.
TXMLNode* TXMLDocument::Vincula(xmlNodePtr elemento, TFabricaNo fabrica) {
    std::unique_ptr<TXMLNode> no = fabrica ? fabrica() : std::make_unique<TXMLNode>();
    no->doc_ = this;
    no->elemento_ = elemento;
    // indice_ is the object's position in nos_; Libera uses it to remove the object by swapping.
    no->indice_ = nos_.size();
    elemento->_private = no.get();
    TXMLNode* vinculado = no.get();
    nos_.push_back(std::move(no));
    vinculado->AfterConstruction();
    CompartilhaRegistros(*vinculado);
    return vinculado;
}

// An element without a node object is never implicit.
bool TXMLDocument::Implicita(xmlNodePtr e) {
    return e->_private && static_cast<const TXMLNode*>(e->_private)->indentacaoImplicita_;
}

struct TXMLDocument::Fluxo {
    Fluxo(TSaidaLinhas saida, const QString& recuo, xmlNodePtr l)
        : serializador(std::move(saida), &Implicita, recuo), lista(l) {}
    Serializador serializador;
    xmlNodePtr lista;
};

// For version 1.0 and ISO-8859-1 this gives <?xml version="1.0" encoding="ISO-8859-1"?>. An empty
// encoding leaves the attribute out.
QString TXMLDocument::Declaracao() const {
    QString declaracao = QStringLiteral("<?xml version=\"%1\"").arg(versao_);
    if (!codificacao_.isEmpty())
        declaracao += QStringLiteral(" encoding=\"%1\"").arg(codificacao_);
    declaracao += QLatin1String("?>");
    return declaracao;
}

// Refused once streaming has begun or ended: flushed elements are no longer in the tree.
void TXMLDocument::Serializa(const TSaidaLinhas& saida) const {
    if (fluxo_ || gasto_)
        throw TErroXML(QStringLiteral("The document is being written as it is built"));
    saida(Declaracao());
    // Without a root only the declaration line is given.
    if (raiz_) {
        Serializador s(saida, &Implicita, indentacao_);
        s.Escreve(raiz_->DOMNode(), 0);
        s.Fecha();
    }
}

QStringList TXMLDocument::XML() const {
    QStringList linhas;
    Serializa([&linhas](const QString& l) { linhas << l; });
    return linhas;
}

// Needs a root and a list of this document, and no stream begun or finished. The declaration line
// goes out at once.
void TXMLDocument::EscreveEmFluxo(TXMLNode* lista, TSaidaLinhas saida) {
    if (fluxo_ || gasto_ || !raiz_ || !lista || lista->OwnerDocument() != this)
        throw TErroXML(QStringLiteral("The document cannot be written as it is built"));
    saida(Declaracao());
    fluxo_ = std::make_unique<Fluxo>(std::move(saida), indentacao_, lista->DOMNode());
}

// Only an append to the streamed list that already has children flushes. The elements above the
// list are opened first, then all its children but the last element are written and freed.
void TXMLDocument::DescarregaAntesDeAcrescentar(xmlNodePtr pai) {
    if (!fluxo_ || pai != fluxo_->lista || !pai->children)
        return;
    const auto libera = [this](xmlNodePtr no) { Libera(no); };
    fluxo_->serializador.AbreAte(pai, libera);
    fluxo_->serializador.DescarregaFilhos(libera, true);
}

// fluxo_ is cleared and gasto_ set before writing, so later Serializa or EscreveEmFluxo calls
// throw and EmFluxo is false.
void TXMLDocument::ConcluiFluxo() {
    if (!fluxo_)
        return;
    std::unique_ptr<Fluxo> fluxo = std::move(fluxo_);
    gasto_ = true;
    const auto libera = [this](xmlNodePtr no) { Libera(no); };
    // If nothing was flushed the tree is still whole and is written as Serializa would write it.
    // Otherwise the open elements are finished and closed.
    if (fluxo->serializador.NadaAberto()) {
        fluxo->serializador.Escreve(raiz_->DOMNode(), 0);
    } else {
        fluxo->serializador.FechaTudo(libera);
    }
    fluxo->serializador.Fecha();
}

// Walks the subtree with a stack and drops each element's object. The last object in nos_ is
// swapped into its slot and gets its index fixed: freeing index 2 of 5 moves index 4 to 2. Texts
// have no objects and are skipped.
void TXMLDocument::Libera(xmlNodePtr no) {
    std::vector<xmlNodePtr> pilha{no};
    while (!pilha.empty()) {
        xmlNodePtr e = pilha.back();
        pilha.pop_back();
        if (e->type != XML_ELEMENT_NODE)
            continue;
        for (xmlNodePtr c = e->children; c; c = c->next)
            pilha.push_back(c);
        if (auto* objeto = static_cast<TXMLNode*>(e->_private)) {
            const size_t i = objeto->indice_;
            e->_private = nullptr;
            if (i + 1 != nos_.size()) {
                std::swap(nos_[i], nos_.back());
                nos_[i]->indice_ = i;
            }
            nos_.pop_back();
        }
    }
    // Unlinked before freeing, so the parent's children list no longer points to it.
    xmlUnlinkNode(no);
    xmlFreeNode(no);
}

std::unique_ptr<TXMLDocument> NewXMLDocument(const QString& versao) {
    return std::make_unique<TXMLDocument>(versao);
}
