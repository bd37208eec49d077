#include "bindings/TXMLDocument.h"

#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace {

QString DeXml(const xmlChar* texto) {
    return texto ? QString::fromUtf8(reinterpret_cast<const char*>(texto)) : QString();
}

const char kBom[] = "\xEF\xBB\xBF";

// Writes the UTF-8 of the tree into one line at a time and decodes each line once. Every piece goes
// in as its own decoding would give it: a leading byte-order mark drops, as a piece's decoding drops
// it, while one at the start of a later line stays.
class Serializador {
public:
    using Implicita = bool (*)(xmlNodePtr);

    Serializador(QStringList& linhas, Implicita implicita, const QString& recuo)
        : linhas_(linhas), implicita_(implicita), recuo_(recuo.toStdString()) {}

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
        if (!no->children) {
            atual_ += "/>";
            return;
        }
        atual_ += '>';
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
            for (xmlNodePtr c = no->children; c; c = c->next)
                Escreve(c, profundidade + 1);
        }
        atual_ += "</";
        atual_ += nome;
        atual_ += '>';
    }

    void Fecha() { QuebraLinha(); }

private:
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
        Linha& guardada = linhasGuardadas_[std::hash<std::string_view>()(atual_) % linhasGuardadas_.size()];
        if (!guardada.valida || guardada.bytes != atual_) {
            guardada.bytes = atual_;
            guardada.texto = Decodifica(atual_);
            guardada.valida = true;
        }
        linhas_ << guardada.texto;
        atual_.clear();
    }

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

    const std::string& Recuo(int profundidade) {
        while (static_cast<int>(recuos_.size()) <= profundidade)
            recuos_.push_back(recuos_.empty() ? std::string() : recuos_.back() + recuo_);
        return recuos_[static_cast<size_t>(profundidade)];
    }

    QStringList& linhas_;
    Implicita implicita_;
    std::string recuo_;
    std::deque<std::string> recuos_; // a deeper one added keeps the references to the others valid
    std::string atual_;
    struct Linha {
        bool valida = false;
        std::string bytes;
        QString texto;
    };
    std::vector<Linha> linhasGuardadas_ = std::vector<Linha>(4096);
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

QString TXMLDocument::Uri(xmlNsPtr ns) const {
    if (!ns)
        return {};
    for (const auto& [uri, registro] : namespaces_)
        if (registro == ns)
            return uri;
    return DeXml(ns->href);
}

QString TXMLDocument::Interna(const QString& nome) {
    const auto achado = nomes_.constFind(nome);
    return achado != nomes_.cend() ? *achado : *nomes_.insert(nome);
}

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

TXMLNode* TXMLDocument::Vincula(xmlNodePtr elemento, TFabricaNo fabrica) {
    std::unique_ptr<TXMLNode> no = fabrica ? fabrica() : std::make_unique<TXMLNode>();
    no->doc_ = this;
    no->elemento_ = elemento;
    elemento->_private = no.get();
    TXMLNode* vinculado = no.get();
    nos_.push_back(std::move(no));
    vinculado->AfterConstruction();
    CompartilhaRegistros(*vinculado);
    return vinculado;
}

QStringList TXMLDocument::XML() const {
    QString declaracao = QStringLiteral("<?xml version=\"%1\"").arg(versao_);
    if (!codificacao_.isEmpty())
        declaracao += QStringLiteral(" encoding=\"%1\"").arg(codificacao_);
    declaracao += QLatin1String("?>");
    QStringList linhas;
    linhas << declaracao;
    if (raiz_) {
        const auto implicita = [](xmlNodePtr e) {
            return e->_private && static_cast<const TXMLNode*>(e->_private)->indentacaoImplicita_;
        };
        Serializador s(linhas, implicita, indentacao_);
        s.Escreve(raiz_->DOMNode(), 0);
        s.Fecha();
    }
    return linhas;
}

std::unique_ptr<TXMLDocument> NewXMLDocument(const QString& versao) {
    return std::make_unique<TXMLDocument>(versao);
}
