#pragma once
// Element-tree runtime: typed node objects over libxml2 elements. A child is found or created by its
// qualified name, so the written order of the children is the order in which they were first touched.
#include "core/TErroZeltra.h"
#include <QString>
#include <QStringList>
#include <libxml/tree.h>
#include <memory>
#include <type_traits>
#include <vector>

class TXMLDocument;
class TXMLNode;
class TXMLNodeCollection;

// A misuse of the tree or a value that does not convert; the texts are the runtime's own.
class TErroXML : public TErroZeltra {
public:
    explicit TErroXML(const QString& mensagem) : TErroZeltra(mensagem), mensagem_(mensagem) {}
    QString mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

using TFabricaNo = std::unique_ptr<TXMLNode> (*)();

template <class T> std::unique_ptr<TXMLNode> FabricaNo() {
    return std::make_unique<T>();
}

// The interface of a node's type; a plain node taken as a registered type fails.
template <class T> T* ComoTipo(TXMLNode* no) {
    if (auto* t = dynamic_cast<T*>(no))
        return t;
    throw TErroXML(QStringLiteral("Interface not supported"));
}

class TXMLNode {
public:
    TXMLNode() = default;
    TXMLNode(const TXMLNode&) = delete;
    TXMLNode& operator=(const TXMLNode&) = delete;
    virtual ~TXMLNode();

    QString NodeName() const;
    QString LocalName() const;
    QString Prefix() const;
    QString NamespaceURI() const;
    TXMLDocument* OwnerDocument() const { return doc_; }
    TXMLNode* ParentNode() const;
    xmlNodePtr DOMNode() const { return elemento_; }

    // The first child of that qualified name, created and appended when there is none.
    TXMLNode* ChildNode(const QString& tag);
    // Always a new child, appended after the last one.
    TXMLNode* AddChild(const QString& tag);
    bool HasChildNodes() const { return elemento_->children != nullptr; }
    // Element children in document order.
    std::vector<TXMLNode*> ChildElements() const;

    QString Text();
    void SetText(const QString& valor);

    // An empty prefix declares the default namespace.
    void DeclareNamespace(const QString& prefixo, const QString& uri);
    // The prefix is declared on this element when nothing in scope binds it to `uri`.
    void SetAttributeNS(const QString& nomeQualificado, const QString& uri, const QString& valor);
    QString Attribute(const QString& nome) const;
    bool HasAttribute(const QString& nome) const;
    void SetAttribute(const QString& nome, const QString& valor);
    // The namespace bound to the prefix on this element or the nearest ancestor; empty when none.
    QString NamespaceDoPrefixo(const QString& prefixo) const;

protected:
    // Registers children and creates lists; an override ends by calling the inherited hook.
    virtual void AfterConstruction() {}
    void RegisterChildNode(const QString& tag, TFabricaNo fabrica);
    struct TRegistroFilho {
        const char* tag;
        TFabricaNo fabrica;
    };
    // In schema order.
    void RegisterChildNodes(std::initializer_list<TRegistroFilho> registros) {
        for (const TRegistroFilho& r : registros)
            RegisterChildNode(QString::fromLatin1(r.tag), r.fabrica);
    }
    template <class L> L* CreateCollection(const QString& itemTag) {
        return static_cast<L*>(GuardaLista(std::make_unique<L>(this, itemTag)));
    }
    TXMLNodeCollection* GuardaLista(std::unique_ptr<TXMLNodeCollection> lista);

    // Value children are reached without a node object of their own: a big document has millions.
    QString LeTexto(const QString& tag);
    void GravaTexto(const QString& tag, const QString& valor);
    int LeInteiro(const QString& tag);
    void GravaInteiro(const QString& tag, int valor) { GravaTexto(tag, QString::number(valor)); }
    qint64 LeInteiro64(const QString& tag);
    void GravaInteiro64(const QString& tag, qint64 valor) { GravaTexto(tag, QString::number(valor)); }
    template <class T> T* LeNo(const QString& tag) { return ComoTipo<T>(ChildNode(tag)); }
    // Text or whole number by the value's kind.
    template <class V> V Le(const QString& tag) {
        if constexpr (std::is_same_v<V, int>)
            return LeInteiro(tag);
        else
            return LeTexto(tag);
    }
    template <class V> void Grava(const QString& tag, const V& valor) {
        if constexpr (std::is_same_v<V, int>)
            GravaInteiro(tag, valor);
        else
            GravaTexto(tag, valor);
    }
    int LeAtributoInteiro(const QString& nome) const;

public:
    // The element's value as a whole number; an empty text is a null value and fails.
    int ValorInteiro();
    qint64 ValorInteiro64();

private:
    friend class TXMLDocument;
    friend class TXMLNodeCollection;

    struct Registro {
        QString tag;
        QString ns; // the registering element's namespace at that moment
        TFabricaNo fabrica;
        bool operator==(const Registro&) const = default;
    };

    // Name, namespace and node type of a child created by tag under this element; a plain child gets
    // its node object only when one is asked for.
    xmlNodePtr CriaFilho(const QString& nome, const QString& ns, qsizetype posicao);
    TFabricaNo FabricaPara(const QString& nome, const QString& ns) const;
    xmlNodePtr ProcuraFilho(const QString& tag) const;
    xmlNodePtr Filho(const QString& tag);
    QString NomeFilho(const QString& tag, QString& ns) const;
    int Profundidade() const;
    bool TemElementoFilho() const;
    // Stores the indentation of the children as whitespace texts, as an insert or a delete needs it.
    void MaterializaIndentacao();

    TXMLDocument* doc_ = nullptr;
    xmlNodePtr elemento_ = nullptr;
    size_t indice_ = 0; // in the document's list of node objects
    // The children are elements only, laid out one per line; the writer adds the whitespace, which a
    // big document would otherwise hold as two or three text nodes per element.
    bool indentacaoImplicita_ = false;
    // Copied on write: nodes that registered the same children share one list.
    std::shared_ptr<std::vector<Registro>> registros_;
    std::vector<std::unique_ptr<TXMLNodeCollection>> listas_;
};
using IXMLNode = TXMLNode;

// A live view of the children of one parent that carry the item tag and offer the item's type.
class TXMLNodeCollection {
public:
    TXMLNodeCollection(TXMLNode* pai, const QString& itemTag);
    virtual ~TXMLNodeCollection() = default;
    TXMLNodeCollection(const TXMLNodeCollection&) = delete;
    TXMLNodeCollection& operator=(const TXMLNodeCollection&) = delete;

    int Count() const;
    TXMLNode* Nodes(int indice) const;
    void Clear();
    void Delete(int indice);
    // The index the item had among the items; -1 when it is not one.
    int Remove(TXMLNode* item);
    TXMLNode* Owner() const { return pai_; }
    QString ItemTag() const { return itemTag_; }

protected:
    TXMLNode* AddItem();
    // Before the parent's child node at `posicao`, whitespace included; -1 or past the end appends.
    TXMLNode* InsertItem(int posicao);
    // A plain element without a node object yet comes as nullptr.
    virtual bool OfereceTipo(const TXMLNode*) const { return true; }

private:
    std::vector<TXMLNode*> Itens() const;
    bool EhItem(xmlNodePtr elemento) const;
    std::vector<xmlNodePtr> Elementos() const;

    TXMLNode* pai_;
    QString itemTag_;
    QString itemNs_;
};
using IXMLNodeCollection = TXMLNodeCollection;

// The list of one repeating child of complex type.
template <class T> class TXMLNodeCollectionDe : public TXMLNodeCollection {
public:
    using TXMLNodeCollection::TXMLNodeCollection;
    T* Add() { return ComoTipo<T>(AddItem()); }
    T* Insert(int posicao) { return ComoTipo<T>(InsertItem(posicao)); }
    T* Items(int indice) const { return ComoTipo<T>(Nodes(indice)); }
    T* operator[](int indice) const { return Items(indice); }

protected:
    bool OfereceTipo(const TXMLNode* no) const override { return dynamic_cast<const T*>(no) != nullptr; }
};

// The list of a repeating child of simple type: its items are plain nodes holding one value.
template <class V> class TXMLListaValores : public TXMLNodeCollection {
public:
    using TXMLNodeCollection::TXMLNodeCollection;
    TXMLNode* Add(const V& valor) { return Grava(AddItem(), valor); }
    TXMLNode* Insert(int posicao, const V& valor) { return Grava(InsertItem(posicao), valor); }
    V Items(int indice) const {
        TXMLNode* no = Nodes(indice);
        if constexpr (std::is_same_v<V, QString>) {
            const QString texto = no->Text();
            if (texto.isEmpty())
                throw TErroXML(QStringLiteral("Could not convert variant of type (Null) into type (String)"));
            return texto;
        } else if constexpr (std::is_same_v<V, qint64>) {
            return no->ValorInteiro64();
        } else {
            return no->ValorInteiro();
        }
    }

private:
    static TXMLNode* Grava(TXMLNode* no, const V& valor) {
        if constexpr (std::is_same_v<V, QString>)
            no->SetText(valor);
        else
            no->SetText(QString::number(valor));
        return no;
    }
};

// Accessors of a child, named after its element: read `Nome()`, write `SetNome(valor)`.
#define XML_VALOR(Tipo, Nome, Tag)                                                                           \
    Tipo Nome() {                                                                                            \
        return this->template Le<Tipo>(QStringLiteral(Tag));                                                 \
    }                                                                                                        \
    void Set##Nome(const Tipo& valor) {                                                                      \
        this->template Grava<Tipo>(QStringLiteral(Tag), valor);                                              \
    }
#define XML_TEXTO(Nome, Tag) XML_VALOR(QString, Nome, Tag)
#define XML_INTEIRO(Nome, Tag) XML_VALOR(int, Nome, Tag)
#define XML_NO(Tipo, Nome, Tag)                                                                              \
    Tipo* Nome() {                                                                                           \
        return this->template LeNo<Tipo>(QStringLiteral(Tag));                                               \
    }
#define XML_ATRIBUTO_TEXTO(Nome)                                                                             \
    QString Nome() const {                                                                                   \
        return this->Attribute(QStringLiteral(#Nome));                                                       \
    }                                                                                                        \
    void Set##Nome(const QString& valor) {                                                                   \
        this->SetAttribute(QStringLiteral(#Nome), valor);                                                    \
    }
#define XML_ATRIBUTO_INTEIRO(Nome)                                                                           \
    int Nome() const {                                                                                       \
        return this->LeAtributoInteiro(QStringLiteral(#Nome));                                               \
    }                                                                                                        \
    void Set##Nome(int valor) {                                                                              \
        this->SetAttribute(QStringLiteral(#Nome), QString::number(valor));                                   \
    }
