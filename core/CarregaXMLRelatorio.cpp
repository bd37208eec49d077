/*
 * Streams an XML report with libxml2's text reader and turns each element at depth 1 into rows of
 * the qrb dataset. A "Descritor" element only sets the month. Every other depth-1 element opens a
 * TGrupo: its depth-2 children are expanded into trees, and acumula flattens them into TRegistro
 * fields. The group's state decides whether it writes one row of its own or one row per child.
 * Each row gets a running CORRENTE number in document order, and fechaGrupo must run before the
 * next group starts and once more at the end.
 */
#include "core/CarregaXMLRelatorio.h"
#include "core/TClientDataSet.h"
#include "core/TValor.h"
#include <QFile>
#include <QStringList>
#include <libxml/xmlreader.h>

namespace {

// One row before it is written: the first account and entity found get their own fields, balance
// leaves fill the balance fields, and every other leaf becomes a "name: value" entry in campos.
struct TRegistro {
    QString tag;
    QStringList campos;
    QString conta;
    QString entidade;
    QString natInicial, natFinal;
    QString saldoInicial, credito, debito, saldoFinal;
    bool temSaldo = false;
};

QString nomeLocal(xmlNodePtr n) {
    return QString::fromUtf8(reinterpret_cast<const char*>(n->name));
}

// True when n has no element children, so an element holding only text or comments is still a
// leaf.
bool folha(xmlNodePtr n) {
    for (xmlNodePtr c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            return false;
    return true;
}

// xmlNodeGetContent returns an allocated copy of all the text below n, so it is converted first
// and then released with xmlFree.
QString conteudo(xmlNodePtr n) {
    xmlChar* v = xmlNodeGetContent(n);
    const QString t = QString::fromUtf8(reinterpret_cast<const char*>(v)).trimmed();
    xmlFree(v);
    return t;
}

// Leaf names other than the six listed are dropped, so an unknown leaf inside a MovimentoContabil
// never reaches campos.
void saldo(TRegistro& r, const QString& nome, const QString& valor) {
    r.temSaldo = true;
    if (nome == "SaldoInicial")
        r.saldoInicial = valor;
    else if (nome == "NatInicial")
        r.natInicial = valor;
    else if (nome == "MovimentoCredito")
        r.credito = valor;
    else if (nome == "MovimentoDebito")
        r.debito = valor;
    else if (nome == "SaldoFinal")
        r.saldoFinal = valor;
    else if (nome == "NatFinal")
        r.natFinal = valor;
}

// Depth-first: once a MovimentoContabil element is entered, every leaf below it is read as a
// balance. Outside it, the first ContaContabil and the first Entidade or EntidadeCtb win, and
// later ones go into campos with the rest. For example,
// <A><ContaContabil>1</ContaContabil><X>2</X></A> gives conta "1" and campos ["X: 2"].
void acumula(TRegistro& r, xmlNodePtr n, bool emSaldo) {
    const QString nome = nomeLocal(n);
    if (folha(n)) {
        const QString valor = conteudo(n);
        if (emSaldo)
            saldo(r, nome, valor);
        else if (nome == "ContaContabil" && r.conta.isEmpty())
            r.conta = valor;
        else if ((nome == "Entidade" || nome == "EntidadeCtb") && r.entidade.isEmpty())
            r.entidade = valor;
        else
            r.campos << nome + ": " + valor;
        return;
    }
    const bool saldoAqui = emSaldo || nome == "MovimentoContabil";
    for (xmlNodePtr c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            acumula(r, c, saldoAqui);
}

// Searches only the descendants of n, not n itself; the caller tests a child named
// MovimentoContabil separately.
bool contemSaldo(xmlNodePtr n) {
    for (xmlNodePtr c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && (nomeLocal(c) == "MovimentoContabil" || contemSaldo(c)))
            return true;
    return false;
}

// Empty text gives a null QVariant, so the Real column stays empty instead of holding zero.
QVariant valor(const QString& texto) {
    if (texto.isEmpty())
        return {};
    try {
        return QVariant::fromValue(TValor::deTexto(texto));
    } catch (...) {
        return {}; // a value that is not an amount prints blank
    }
}

// CAMPOS joins the leaf entries with " | ", so ["A: 1", "B: 2"] is stored as "A: 1 | B: 2".
void grava(TClientDataSet& qrb, const TRegistro& r, const QString& mes, int ordem) {
    qrb.append();
    qrb.setFieldValue("TAG", r.tag);
    qrb.setFieldValue("CAMPOS", r.campos.join(" | "));
    qrb.setFieldValue("MES", mes);
    qrb.setFieldValue("CONTA", r.conta);
    qrb.setFieldValue("ENTIDADE", r.entidade);
    qrb.setFieldValue("CORRENTE", ordem);
    qrb.setFieldValue("NATINICIAL", r.natInicial);
    qrb.setFieldValue("SALDOINICIAL", valor(r.saldoInicial));
    qrb.setFieldValue("CREDI", valor(r.credito));
    qrb.setFieldValue("DEBIT", valor(r.debito));
    qrb.setFieldValue("SALDOATUAL", valor(r.saldoFinal));
    qrb.setFieldValue("NATFINAL", r.natFinal);
    qrb.post();
}

// A child of the root: undecided until a child shows it is one record (a value or the balances of its
// own) or a list (a child with balances inside, or a repeated child name).
struct TGrupo {
    // The state leaves Indeciso at most once. nomesFilhos is filled only while the group is
    // undecided and is used to spot a repeated child name.
    enum Estado { Indeciso, Registro, Lista } estado = Indeciso;
    TRegistro proprio;
    std::vector<TRegistro> pendentes;
    QStringList nomesFilhos;
};

} // namespace

// Text columns are 60 wide, except CAMPOS at 4000 because it joins every leaf of a record. The
// dataset is closed before its columns are defined and created.
void PreparaQrb(TClientDataSet& qrb) {
    qrb.close();
    for (const char* c : {"TAG", "CAMPOS", "MES", "CONTA", "ENTIDADE", "NATINICIAL", "NATFINAL"})
        qrb.defineCampo(QLatin1String(c), TTipoCampo::Texto,
                        QLatin1String(c) == QLatin1String("CAMPOS") ? 4000 : 60);
    qrb.defineCampo("CORRENTE", TTipoCampo::Inteiro);
    for (const char* c : {"SALDOINICIAL", "CREDI", "DEBIT", "SALDOATUAL"})
        qrb.defineCampo(QLatin1String(c), TTipoCampo::Real);
    qrb.createDataSet();
}

bool CarregaXMLRelatorio(const QString& arquivo, TClientDataSet& qrb) {
    if (qrb.campos().empty())
        PreparaQrb(qrb);
    if (!QFile::exists(arquivo))
        return false;
    // XML_PARSE_NONET forbids network fetches during parsing. XML_PARSE_NOBLANKS drops
    // whitespace-only text nodes.
    xmlTextReaderPtr leitor = xmlReaderForFile(QFile::encodeName(arquivo).constData(), nullptr,
                                               XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    if (!leitor)
        return false;
    // The empty handler silences libxml's error messages. A parse error still makes the read
    // return -1, so the function returns false.
    xmlTextReaderSetStructuredErrorHandler(
        leitor, [](void*, xmlErrorPtr) {}, nullptr);
    QString mes;
    int ordem = 0;
    TGrupo grupo;
    bool emGrupo = false;
    // Flushes the open group. A record group writes its own accumulated row; an undecided or list
    // group writes its held children, one row each. The group is then reset. For example, a group
    // whose children are all distinct non-leaf elements without balances stays Indeciso, and each
    // child becomes a row here.
    auto fechaGrupo = [&] {
        if (!emGrupo)
            return;
        emGrupo = false;
        if (grupo.estado == TGrupo::Registro) {
            grava(qrb, grupo.proprio, mes, ++ordem);
        } else {
            for (const TRegistro& r : grupo.pendentes)
                grava(qrb, r, mes, ++ordem);
        }
        grupo = TGrupo{};
    };
    int res = xmlTextReaderRead(leitor);
    while (res == 1) {
        const int tipo = xmlTextReaderNodeType(leitor);
        const int profundidade = xmlTextReaderDepth(leitor);
        if (tipo == XML_READER_TYPE_ELEMENT && profundidade == 1) {
            // A new depth-1 element closes the previous group before starting its own.
            fechaGrupo();
            xmlNodePtr n = xmlTextReaderExpand(leitor);
            if (n && nomeLocal(n) == "Descritor") {
                for (xmlNodePtr c = n->children; c; c = c->next)
                    if (c->type == XML_ELEMENT_NODE && nomeLocal(c) == "MesExercicio")
                        mes = conteudo(c).rightJustified(2, '0');
                // Skips the whole Descritor subtree after its MesExercicio is read; a month of "3"
                // is stored as "03".
                res = xmlTextReaderNext(leitor);
                continue;
            }
            emGrupo = true;
            grupo.proprio.tag = n ? nomeLocal(n) : QString();
            // An empty element such as <X/> gives no end-element event, so it is closed here.
            // Still Indeciso and with no held children, it writes no row.
            if (xmlTextReaderIsEmptyElement(leitor))
                fechaGrupo();
        } else if (tipo == XML_READER_TYPE_END_ELEMENT && profundidade == 1) {
            fechaGrupo();
        } else if (tipo == XML_READER_TYPE_ELEMENT && profundidade == 2 && emGrupo) {
            // Each depth-2 child is expanded as a whole tree and then skipped with
            // xmlTextReaderNext, so the reader itself never goes below depth 2.
            xmlNodePtr n = xmlTextReaderExpand(leitor);
            if (!n)
                break;
            const QString nome = nomeLocal(n);
            TRegistro filho;
            filho.tag = nome;
            acumula(filho, n, false);
            // The first decisive child fixes the state: a leaf or a MovimentoContabil makes the
            // group one record, while a child holding balances or repeating an earlier name makes
            // it a list. With two <Item><Valor/></Item> children, the first is held and the
            // second, repeating the name, turns the group into a list.
            if (grupo.estado == TGrupo::Indeciso) {
                if (folha(n) || nome == "MovimentoContabil")
                    grupo.estado = TGrupo::Registro;
                else if (contemSaldo(n) || grupo.nomesFilhos.contains(nome))
                    grupo.estado = TGrupo::Lista;
                grupo.nomesFilhos << nome;
            }
            // Every child counts for the group as a record; as a list, each child is one.
            if (grupo.estado != TGrupo::Lista)
                acumula(grupo.proprio, n, false);
            if (grupo.estado == TGrupo::Registro) {
                // Held children can be dropped once the group is a record, because their leaves
                // were already accumulated into proprio while it was undecided.
                grupo.pendentes.clear();
            } else if (grupo.estado == TGrupo::Lista) {
                // On becoming a list, the held children are written first, which keeps document
                // order, and then this child.
                for (const TRegistro& r : grupo.pendentes)
                    grava(qrb, r, mes, ++ordem);
                grupo.pendentes.clear();
                grava(qrb, filho, mes, ++ordem);
            } else {
                grupo.pendentes.push_back(std::move(filho));
            }
            res = xmlTextReaderNext(leitor);
            continue;
        }
        res = xmlTextReaderRead(leitor);
    }
    // Closes a group left open when reading stopped early, so the part already read still reaches
    // the dataset.
    fechaGrupo();
    xmlFreeTextReader(leitor);
    qrb.first();
    // The reader returns 1 for a node, 0 at the end and -1 on error, so only a clean end counts as
    // success. The break on a failed expand leaves res at 1, which also returns false.
    return res == 0;
}
