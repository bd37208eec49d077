/*
 * Converts a TClientDataSet into an XML data packet and reads such a packet back into a
 * TPacoteDados. Each field's type is written as a name from kTipos. Each value is written as text
 * by texto and parsed back by valor, both keyed by the same TTipoCampo, so the two must stay
 * paired. A row is a ROW element whose attributes are named after the fields. A null value is
 * written as no attribute and is read back as a null QVariant.
 */
#include "core/PacoteXML.h"
#include "core/TClientDataSet.h"
#include "core/TErroBanco.h"
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

struct NomeTipo {
    TTipoCampo tipo;
    const char* nome;
};
// Each type has one name. The two lookups below walk this table in opposite directions: a type
// missing here is written as "string", and an unknown name is read back as Texto.
constexpr NomeTipo kTipos[] = {
    {TTipoCampo::Texto, "string"},  {TTipoCampo::Inteiro, "i4"},        {TTipoCampo::Inteiro64, "i8"},
    {TTipoCampo::Decimal, "fixed"}, {TTipoCampo::Real, "r8"},           {TTipoCampo::Data, "date"},
    {TTipoCampo::Hora, "time"},     {TTipoCampo::DataHora, "dateTime"}, {TTipoCampo::Booleano, "boolean"},
    {TTipoCampo::Memo, "memo"},     {TTipoCampo::Blob, "bin.hex"},
};

QString nomeTipo(TTipoCampo t) {
    for (const auto& n : kTipos)
        if (n.tipo == t)
            return n.nome;
    return "string";
}

TTipoCampo tipoDoNome(const QString& s) {
    for (const auto& n : kTipos)
        if (s == QLatin1String(n.nome))
            return n.tipo;
    // An unknown or absent fieldtype attribute reads as text.
    return TTipoCampo::Texto;
}

QString texto(const QVariant& v, TTipoCampo t) {
    switch (t) {
    case TTipoCampo::Data:
        return v.toDate().toString(Qt::ISODate);
    case TTipoCampo::Hora:
        return v.toTime().toString(Qt::ISODateWithMs);
    case TTipoCampo::DataHora:
        return v.toDateTime().toString(Qt::ISODateWithMs);
    case TTipoCampo::Booleano:
        return v.toBool() ? "TRUE" : "FALSE";
    case TTipoCampo::Real:
    case TTipoCampo::Decimal:
        // Seventeen significant digits let a double be read back bit for bit; 0.1, for instance,
        // is written as 0.10000000000000001.
        return QString::number(v.toDouble(), 'g', 17);
    case TTipoCampo::Blob:
        // Binary values go out as Base64 under the "bin.hex" name, and valor decodes them the same
        // way.
        return QString::fromLatin1(v.toByteArray().toBase64());
    default:
        // Integers, text and memo use QVariant's own text form.
        return v.toString();
    }
}

QVariant valor(const QString& s, TTipoCampo t) {
    switch (t) {
    case TTipoCampo::Inteiro:
        // Text that does not parse becomes 0 rather than an error.
        return s.toInt();
    case TTipoCampo::Inteiro64:
        return s.toLongLong();
    case TTipoCampo::Real:
    case TTipoCampo::Decimal:
        return s.toDouble();
    case TTipoCampo::Data:
        return QDate::fromString(s, Qt::ISODate);
    case TTipoCampo::Hora:
        return QTime::fromString(s, Qt::ISODateWithMs);
    case TTipoCampo::DataHora:
        return QDateTime::fromString(s, Qt::ISODateWithMs);
    case TTipoCampo::Booleano:
        // Anything other than TRUE, in any case, reads as false, including an empty attribute.
        return s.compare("TRUE", Qt::CaseInsensitive) == 0;
    case TTipoCampo::Blob:
        return QByteArray::fromBase64(s.toLatin1());
    default:
        return s;
    }
}

} // namespace

QByteArray PacoteParaXml(const TClientDataSet& ds) {
    QByteArray saida;
    QXmlStreamWriter w(&saida);
    w.writeStartDocument();
    w.writeStartElement("DATAPACKET");
    w.writeAttribute("Version", "2.0");
    w.writeStartElement("METADATA");
    w.writeStartElement("FIELDS");
    for (const auto& c : ds.campos()) {
        w.writeStartElement("FIELD");
        w.writeAttribute("attrname", c.nome);
        w.writeAttribute("fieldtype", nomeTipo(c.tipo));
        // WIDTH and DECIMALS are left out when zero. On reading, toInt turns an absent attribute
        // back into 0.
        if (c.tamanho > 0)
            w.writeAttribute("WIDTH", QString::number(c.tamanho));
        if (c.escala > 0)
            w.writeAttribute("DECIMALS", QString::number(c.escala));
        w.writeEndElement();
    }
    // Closes FIELDS and then METADATA.
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement("ROWDATA");
    // Rows come from the dataset's current view, so any filter or index on it decides which rows
    // are written and in what order.
    for (int r = 0; r < ds.recordCount(); ++r) {
        w.writeStartElement("ROW");
        for (size_t c = 0; c < ds.campos().size(); ++c) {
            const QVariant v = ds.valor(r, int(c));
            // A null value is skipped, so reading leaves a null QVariant in that column.
            if (!v.isNull())
                w.writeAttribute(ds.campos()[c].nome, texto(v, ds.campos()[c].tipo));
        }
        w.writeEndElement();
    }
    // Closes ROWDATA and then DATAPACKET.
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return saida;
}

// Visits every start element at any depth. FIELD adds to the field list and ROW adds a row, so the
// FIELD elements must come before the ROW elements that use them; otherwise those rows are built
// with no columns.
TPacoteDados XmlParaPacote(const QByteArray& xml) {
    TPacoteDados p;
    QXmlStreamReader r(xml);
    // Set once a DATAPACKET element is seen. A well-formed document without one is rejected below.
    bool raiz = false;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const auto nome = r.name();
        if (nome == QLatin1String("DATAPACKET")) {
            raiz = true;
        } else if (nome == QLatin1String("FIELD")) {
            TInfoCampo c;
            // Field names are stored upper-cased.
            c.nome = r.attributes().value("attrname").toString().toUpper();
            c.tipo = tipoDoNome(r.attributes().value("fieldtype").toString());
            c.tamanho = r.attributes().value("WIDTH").toInt();
            c.escala = r.attributes().value("DECIMALS").toInt();
            p.campos.push_back(c);
        } else if (nome == QLatin1String("ROW")) {
            // Columns the row has no attribute for stay as null QVariants. Attributes that match
            // no field are dropped.
            std::vector<QVariant> linha(p.campos.size());
            for (const auto& a : r.attributes()) {
                const int i = p.indice(a.name().toString());
                if (i >= 0)
                    linha[size_t(i)] = valor(a.value().toString(), p.campos[size_t(i)].tipo);
            }
            p.linhas.push_back(std::move(linha));
        }
    }
    // On a parse error or a missing root, the fields and rows read so far are discarded along with
    // the exception.
    if (r.hasError() || !raiz)
        throw TErroBanco(QStringLiteral("Arquivo de dados inválido: %1").arg(r.errorString()));
    return p;
}
