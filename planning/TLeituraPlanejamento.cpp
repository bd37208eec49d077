/*
 * Parses a planning XML file with libxml2 into a TDocumentoLido by walking its elements
 * recursively. Programmes, revenue estimates, alterations and laws are routed to their own lists
 * by element name, and each one is flattened into a name-to-text map; any other leaf element goes
 * into the header. After parsing, the header's TipoDocumento is checked against the requested
 * type. On a mismatch everything read is discarded and only the error message is returned.
 */
#include "planning/TLeituraPlanejamento.h"
#include <QDir>
#include <QFile>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

QString nome(const xmlNode* n) {
    return QString::fromUtf8(reinterpret_cast<const char*>(n->name));
}

// xmlNodeGetContent joins the text of all descendants. The returned copy is freed after
// conversion, and the result is trimmed.
QString texto(const xmlNode* n) {
    xmlChar* t = xmlNodeGetContent(n);
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(t)).trimmed();
    xmlFree(t);
    return r;
}

// An element counts as a leaf when it has no element children; text and comment children don't
// count.
bool folha(const xmlNode* n) {
    for (const xmlNode* c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            return false;
    return true;
}

// Leaves and attributes of an element, at any depth; the yearly goal pairs keep their year's name.
void achata(const xmlNode* n, TLinhaLida& linha, const QString& prefixo = {}) {
    // Attributes are stored under the current prefix, with their decoded text value.
    for (const xmlAttr* a = n->properties; a; a = a->next) {
        xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
        linha.insert(prefixo + QString::fromUtf8(reinterpret_cast<const char*>(a->name)),
                     QString::fromUtf8(reinterpret_cast<const char*>(v)));
        xmlFree(v);
    }
    // Leaves become prefix+name entries, and nested elements are flattened into the same map, so a
    // repeated name overwrites the earlier value. Only an element named MFCFAno plus at least one
    // more character starts a new prefix; for example, the QuantidadeMetaFisica child of MFCFAno1
    // is stored as MFCFAno1_QuantidadeMetaFisica.
    for (const xmlNode* c = n->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        if (folha(c))
            linha.insert(prefixo + nome(c), texto(c));
        else
            achata(c, linha,
                   nome(c).startsWith(QLatin1String("MFCFAno")) && nome(c).size() > 7 ? nome(c) + "_"
                                                                                      : prefixo);
    }
}

TProgramaLido programa(const xmlNode* n) {
    TProgramaLido p;
    // Only ProgramaNaoContinuado is marked non-continued; every other programme element counts as
    // continued.
    p.continuado = nome(n) != QLatin1String("ProgramaNaoContinuado");
    for (const xmlNode* c = n->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        const QString nc = nome(c);
        // Each indicator and each action element gets its own row. Other leaves and nested groups
        // go into campos.
        if (nc.startsWith(QLatin1String("Indicador"))) {
            p.indicadores.emplace_back();
            achata(c, p.indicadores.back());
        } else if (nc.startsWith(QLatin1String("AcaoDoPrograma"))) {
            p.acoes.emplace_back();
            achata(c, p.acoes.back());
        } else if (folha(c)) {
            p.campos.insert(nc, texto(c));
        } else {
            achata(c, p.campos);
        }
    }
    return p;
}

void percorre(const xmlNode* n, TDocumentoLido& d) {
    for (const xmlNode* c = n->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        const QString nc = nome(c);
        // Containers not recognised here are descended into, so their leaves, such as
        // TipoDocumento, reach the header. A leaf whose name repeats overwrites the earlier one.
        if (nc.startsWith(QLatin1String("ProgramaContinuado")) ||
            nc == QLatin1String("ProgramaNaoContinuado")) {
            d.programas.push_back(programa(c));
        } else if (nc == QLatin1String("EstimativaReceitasPPA")) {
            d.receitas.emplace_back();
            achata(c, d.receitas.back());
        } else if (nc == QLatin1String("DemonstrativoAltOrcam")) {
            d.alteracoes.emplace_back();
            achata(c, d.alteracoes.back());
        } else if (nc == QLatin1String("Legislacao")) {
            d.leis.emplace_back();
            achata(c, d.leis.back());
        } else if (folha(c)) {
            d.cabecalho.insert(nc, texto(c));
        } else {
            percorre(c, d);
        }
    }
}

} // namespace

TDocumentoLido LeArquivoPlanejamento(const QString& arquivo, int tipo) {
    TDocumentoLido d;
    QFile f(arquivo);
    if (arquivo.trimmed().isEmpty()) {
        d.erro = QStringLiteral("Informe o arquivo XML!!!");
        return d;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        d.erro = "Não foi possível abrir o arquivo " + QDir::toNativeSeparators(arquivo) + "!!!";
        return d;
    }
    const QByteArray bytes = f.readAll();
    // NONET stops libxml from fetching anything over the network. NOERROR and NOWARNING silence
    // its reports, so a failure shows up only as a null document.
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "planejamento.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        d.erro = "O arquivo " + QDir::toNativeSeparators(arquivo) + " não é um arquivo XML válido!!!";
        return d;
    }
    // A document without a root element leaves the result empty, and the type check below then
    // fails for the two checked types.
    if (const xmlNode* raiz = xmlDocGetRootElement(doc))
        percorre(raiz, d);
    xmlFreeDoc(doc);
    // A type mismatch discards everything read and returns just the message. tlLOAAtualizada, and
    // any other tipo, is not checked.
    const QString tipoDocumento = d.cabecalho.value(QStringLiteral("TipoDocumento"));
    QString erro;
    if (tipo == tlPPAAtualizado && tipoDocumento != QLatin1String("PLAN-PPA-ATUALIZADO"))
        erro = QStringLiteral("Arquivo informado não pertence ao PPA Atualizado!!!");
    else if (tipo == tlLOAInicial && tipoDocumento != QLatin1String("PLAN-LOA-INICIAL"))
        erro = QStringLiteral("Arquivo informado não pertence a LOA Inicial!!!");
    if (!erro.isEmpty()) {
        d = TDocumentoLido{};
        d.erro = erro;
    }
    return d;
}
