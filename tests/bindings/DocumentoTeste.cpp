/*
 * Gives each document test a fresh temporary folder as program folder, saves trees through
 * GravaArquivoXML and reads the file back as bytes, then checks those bytes against a golden file
 * or, through libxml2, an XSD. Both checkers return an empty string on success, so tests compare
 * with QString() and any message shows in the failure.
 */
#include "tests/bindings/DocumentoTeste.h"
#include "core/Configuracao.h"
#include "core/GravaArquivoXML.h"
#include "tests/support/BancoTeste.h"

#include <QDir>
#include <QFile>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

void DocumentoTeste::SetUp() {
    // Stops the test if the temporary folder could not be created.
    ASSERT_TRUE(pasta.isValid());
    DefinePastaPrograma(pasta.path());
}

void DocumentoTeste::TearDown() {
    DefinePastaPrograma({});
}

QByteArray DocumentoTeste::Salva(const TXMLDocument& doc, const QString& tipo) {
    // "_13" gives documento_13.xml, the default gives documento.xml.
    const QString arquivo = pasta.filePath(QStringLiteral("documento%1.xml").arg(tipo));
    GravaArquivoXML(doc.XML(), arquivo, tipo);
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString ComparaComOriginal(const QByteArray& bytes, const QString& original) {
    QFile f(DadosTeste(original));
    if (f.open(QIODevice::ReadOnly) && f.readAll() == bytes)
        return {};
    // On a mismatch or an unreadable golden file the bytes go to the system temp folder under the
    // golden file's name, e.g. bindings/licitacao0.xml becomes licitacao0.xml there.
    const QString escrito = QDir::temp().filePath(QFileInfo(original).fileName());
    QFile saida(escrito);
    if (saida.open(QIODevice::WriteOnly))
        saida.write(bytes);
    return QStringLiteral("%1 differs; the bytes written are in %2").arg(original, escrito);
}

namespace {
void JuntaErro(void* destino, const xmlError* erro) {
    auto* texto = static_cast<QString*>(destino);
    *texto += QStringLiteral("line %1: %2").arg(erro->line).arg(QString::fromUtf8(erro->message).trimmed()) +
              QLatin1Char('\n');
}
} // namespace

QString ValidaContraXSD(const QByteArray& bytes, const QString& xsd) {
    QString erros;
    const QByteArray caminho = DadosTeste(xsd).toLocal8Bit();
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(caminho.constData());
    xmlSchemaPtr schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    if (!schema)
        return QStringLiteral("the schema %1 does not load").arg(xsd);
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), "documento.xml", nullptr,
                                  XML_PARSE_NONET);
    if (!doc) {
        erros = QStringLiteral("the document does not parse");
    } else {
        xmlSchemaValidCtxtPtr validador = xmlSchemaNewValidCtxt(schema);
        xmlSchemaSetValidStructuredErrors(
            validador, [](void* d, xmlErrorPtr e) { JuntaErro(d, e); }, &erros);
        // A failed validation that reported no structured error still returns text, so it cannot
        // pass as empty.
        if (xmlSchemaValidateDoc(validador, doc) != 0 && erros.isEmpty())
            erros = QStringLiteral("invalid");
        xmlSchemaFreeValidCtxt(validador);
        xmlFreeDoc(doc);
    }
    xmlSchemaFree(schema);
    return erros;
}
