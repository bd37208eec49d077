#pragma once
// A document of the element-tree runtime: owns the libxml2 document and every node object bound to
// its elements, and gives the text as lines for the common writer.
#include "bindings/TXMLNode.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

enum TXMLDocOption {
    doNodeAutoCreate = 0x1, // a missing child is created on access instead of failing
    doNodeAutoIndent = 0x2, // new elements are indented by whitespace text around them
};

class TXMLDocument {
public:
    explicit TXMLDocument(const QString& versao = QStringLiteral("1.0"));
    ~TXMLDocument();
    TXMLDocument(const TXMLDocument&) = delete;
    TXMLDocument& operator=(const TXMLDocument&) = delete;

    // Creates the document element, without a namespace unless one is given, bound to T.
    template <class T> T* GetDocBinding(const QString& tag, const QString& ns = {}) {
        return ComoTipo<T>(CriaRaiz(tag, ns, &FabricaNo<T>));
    }
    TXMLNode* DocumentElement() const { return raiz_; }

    QString Version() const { return versao_; }
    void SetVersion(const QString& versao) { versao_ = versao; }
    QString Encoding() const { return codificacao_; }
    void SetEncoding(const QString& codificacao) { codificacao_ = codificacao; }
    int Options() const { return opcoes_; }
    void SetOptions(int opcoes) { opcoes_ = opcoes; }
    QString NodeIndentStr() const { return indentacao_; }

    // The declaration line first, then the elements as the whitespace of the tree lays them out.
    QStringList XML() const;
    QString Texto() const { return XML().join(QLatin1Char('\n')); }

    using TSaidaLinhas = std::function<void(const QString&)>;
    // The lines of XML() handed over one by one.
    void Serializa(const TSaidaLinhas& saida) const;
    // From now on the document goes to `saida` as it is built: appending a child to `lista` first
    // writes and frees its earlier children but the last, with every element before them in the
    // document.
    // The lines are those XML() would give. Node objects of written elements are gone.
    void EscreveEmFluxo(TXMLNode* lista, TSaidaLinhas saida);
    // Writes what is left; the document is spent afterwards.
    void ConcluiFluxo();
    bool EmFluxo() const { return fluxo_ != nullptr; }

private:
    friend class TXMLNode;
    friend class TXMLNodeCollection;

    TXMLNode* CriaRaiz(const QString& tag, const QString& ns, TFabricaNo fabrica);
    QString Declaracao() const;
    static bool Implicita(xmlNodePtr e);
    void DescarregaAntesDeAcrescentar(xmlNodePtr pai);
    // Unlinks and frees the element with its subtree and their node objects.
    void Libera(xmlNodePtr no);
    // Binds a node object of the factory's type (plain without one) to an element and runs its hook.
    TXMLNode* Vincula(xmlNodePtr elemento, TFabricaNo fabrica);
    // The element's node object, a plain one made now when it has none.
    TXMLNode* Objeto(xmlNodePtr elemento);
    // One namespace record per URI, held by the document: an element's namespace, not a declaration.
    xmlNsPtr Namespace(const QString& uri);
    // Detached elements stay alive with the document: their node objects may still be held.
    void Guarda(xmlNodePtr elemento) { removidos_.push_back(elemento); }
    // The URI of one of the document's namespace records, shared rather than decoded per call.
    QString Uri(xmlNsPtr ns) const;
    // One shared copy of a name every node of a type registers: a big document has millions.
    QString Interna(const QString& nome);
    // The node's registrations become the list an earlier node registered the same, when there is one.
    void CompartilhaRegistros(TXMLNode& no);

    xmlDocPtr doc_;
    TXMLNode* raiz_ = nullptr;
    QString versao_;
    QString codificacao_;
    int opcoes_ = 0;
    QString indentacao_ = QStringLiteral("  ");
    std::vector<std::unique_ptr<TXMLNode>> nos_;
    std::vector<xmlNodePtr> removidos_;
    std::vector<std::pair<QString, xmlNsPtr>> namespaces_;
    QSet<QString> nomes_;
    // By a hash of the list.
    std::unordered_multimap<size_t, std::shared_ptr<std::vector<TXMLNode::Registro>>> registrosComuns_;
    struct Fluxo;
    std::unique_ptr<Fluxo> fluxo_;
    bool gasto_ = false;
};

std::unique_ptr<TXMLDocument> NewXMLDocument(const QString& versao = QStringLiteral("1.0"));
