#include "bindings/TXMLDocument.h"

namespace {

QString DeXml(const xmlChar* texto) {
    return texto ? QString::fromUtf8(reinterpret_cast<const char*>(texto)) : QString();
}

QString EscapaTexto(QString texto) {
    texto.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    texto.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    texto.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return texto;
}

QString EscapaAtributo(const QString& texto) {
    return EscapaTexto(texto).replace(QLatin1Char('"'), QLatin1String("&quot;"));
}

// Names are written exactly as they were created; the whitespace of the tree makes the lines.
class Serializador {
public:
    QStringList linhas;

    void Escreve(xmlNodePtr no) {
        switch (no->type) {
        case XML_TEXT_NODE:
            Texto(EscapaTexto(DeXml(no->content)));
            return;
        case XML_CDATA_SECTION_NODE:
            Texto(QLatin1String("<![CDATA[") + DeXml(no->content) + QLatin1String("]]>"));
            return;
        case XML_ELEMENT_NODE:
            break;
        default:
            return;
        }
        const QString nome = DeXml(no->name);
        atual_ += QLatin1Char('<');
        atual_ += nome;
        for (xmlNsPtr d = no->nsDef; d; d = d->next) {
            atual_ += QLatin1String(" xmlns");
            if (d->prefix)
                atual_ += QLatin1Char(':') + DeXml(d->prefix);
            atual_ += QLatin1String("=\"") + EscapaAtributo(DeXml(d->href)) + QLatin1Char('"');
        }
        for (xmlAttrPtr a = no->properties; a; a = a->next) {
            xmlChar* valor = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
            atual_ += QLatin1Char(' ');
            if (a->ns && a->ns->prefix)
                atual_ += DeXml(a->ns->prefix) + QLatin1Char(':');
            atual_ += DeXml(a->name) + QLatin1String("=\"") + EscapaAtributo(DeXml(valor)) + QLatin1Char('"');
            xmlFree(valor);
        }
        if (!no->children) {
            atual_ += QLatin1String("/>");
            return;
        }
        atual_ += QLatin1Char('>');
        for (xmlNodePtr c = no->children; c; c = c->next)
            Escreve(c);
        atual_ += QLatin1String("</");
        atual_ += nome;
        atual_ += QLatin1Char('>');
    }

    void Fecha() { linhas << atual_; }

private:
    // A line break in a text ends the line being written.
    void Texto(const QString& texto) {
        qsizetype inicio = 0;
        for (qsizetype q = texto.indexOf(QLatin1Char('\n')); q >= 0;
             q = texto.indexOf(QLatin1Char('\n'), inicio)) {
            atual_ += QStringView(texto).mid(inicio, q - inicio);
            linhas << atual_;
            atual_.clear();
            inicio = q + 1;
        }
        atual_ += QStringView(texto).mid(inicio);
    }

    QString atual_;
};

} // namespace

TXMLDocument::TXMLDocument(const QString& versao)
    : doc_(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"))), versao_(versao) {
    // Element names and indentation are interned once instead of copied per node.
    doc_->dict = xmlDictCreate();
}

TXMLDocument::~TXMLDocument() {
    for (xmlNodePtr e : removidos_)
        xmlFreeNode(e);
    xmlFreeDoc(doc_);
    for (const auto& [uri, ns] : namespaces_)
        xmlFreeNs(ns);
}

TXMLNode* TXMLDocument::CriaRaiz(const QString& tag, const QString& ns, TFabricaNo fabrica) {
    const QByteArray nome = tag.toUtf8();
    xmlNodePtr e = xmlNewDocNode(doc_, nullptr, reinterpret_cast<const xmlChar*>(nome.constData()), nullptr);
    if (xmlNodePtr antiga = xmlDocSetRootElement(doc_, e))
        removidos_.push_back(antiga);
    e->ns = Namespace(ns);
    raiz_ = Vincula(e, fabrica);
    return raiz_;
}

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

TXMLNode* TXMLDocument::Objeto(xmlNodePtr elemento) {
    if (!elemento)
        return nullptr;
    if (elemento->_private)
        return static_cast<TXMLNode*>(elemento->_private);
    return Vincula(elemento, nullptr);
}

TXMLNode* TXMLDocument::Vincula(xmlNodePtr elemento, TFabricaNo fabrica) {
    std::unique_ptr<TXMLNode> no = fabrica ? fabrica() : std::make_unique<TXMLNode>();
    no->doc_ = this;
    no->elemento_ = elemento;
    elemento->_private = no.get();
    TXMLNode* vinculado = no.get();
    nos_.push_back(std::move(no));
    vinculado->AfterConstruction();
    return vinculado;
}

QStringList TXMLDocument::XML() const {
    QString declaracao = QStringLiteral("<?xml version=\"%1\"").arg(versao_);
    if (!codificacao_.isEmpty())
        declaracao += QStringLiteral(" encoding=\"%1\"").arg(codificacao_);
    declaracao += QLatin1String("?>");
    Serializador s;
    s.linhas << declaracao;
    if (raiz_) {
        s.Escreve(raiz_->DOMNode());
        s.Fecha();
    }
    return s.linhas;
}

std::unique_ptr<TXMLDocument> NewXMLDocument(const QString& versao) {
    return std::make_unique<TXMLDocument>(versao);
}
