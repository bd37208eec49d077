#pragma once
// Schema validation of an XML file over libxml2, and the choice of the court's schema for a document.
// The document viewer and the entity import share it.
#include <QByteArray>
#include <QString>
#include <atomic>

class TLeituraArquivo;

struct _xmlError;
// Whether a message of the parser or validator fails the document: warnings do not, nor do the namespace
// remarks the parser raises with an error level but a warning's code (a namespace name with a blank).
bool FalhaXML(const _xmlError* erro);

struct TResultadoValidacao {
    bool valido = false;
    bool erroEsquema = false; // the schema itself could not be read
    int linha = 0;
    int coluna = 0;
    QString causa;      // the parser's or validator's reason
    QString textoLinha; // the text of the line the error points at
    // "Arquivo inválido! \rLINHA:..." for the user; empty when valid.
    QString mensagem() const;
};

// Validates `arquivo` against `esquema` (an XSD file; its includes resolve against its own folder).
// A file that does not parse or a schema that cannot be read is reported the same way.
TResultadoValidacao ValidaXMLComEsquema(const QString& arquivo, const QString& esquema);

// The schema reference a document declares: the location in its root's schemaLocation (the second word
// of a pair), or its document type's system identifier; empty when it has none or does not parse.
QString ReferenciaEsquema(const QString& arquivo);

// A file of `pasta` whose name equals `nome` whatever the case; empty when none.
QString ArquivoSemCaixa(const QString& pasta, const QString& nome);

// The court schema for a reference: the declared file when it exists (a relative reference resolves
// against the document's folder), otherwise the schema of the XSD folder that the reference's text
// names (previous-year mode takes the year before for the current-account and closing schemas).
// `procurado` receives the path looked for; the answer is empty when no such file exists.
QString EscolheEsquemaXSD(const QString& referencia, const QString& pastaDocumento, const QString& pastaXSD,
                          bool anterior, int exercicio, QString* procurado = nullptr);

// The viewer's schema choice for a reference: the first row of its table whose text the upper-cased
// reference contains. `linha` 0 when none does; `subpasta` uses "/" and may have two levels.
struct TEsquemaVisualizador {
    int linha = 0;
    QString subpasta;
    QString nome; // the schema name, without ".XSD"
    // The file in the XSD folder: folder + sub-folder + name + ".XSD".
    QString arquivo(const QString& pastaXSD) const;
};
TEsquemaVisualizador EsquemaDoVisualizador(const QString& referencia);

// Well-formedness only, for a document validated without a schema: the whole file read in one pass.
TResultadoValidacao VerificaBoaFormacao(const QString& arquivo);

// Well-formedness of text already decoded (the viewer's status); never throws.
TResultadoValidacao VerificaTextoXML(const QString& texto);
// The same for the bytes of a file, decoded by its own declaration.
TResultadoValidacao VerificaBytesXML(const QByteArray& bytes);
// The same for a file still being read, checked as its bytes arrive; `para` stops it early (its answer
// then means nothing).
TResultadoValidacao VerificaLeituraXML(const TLeituraArquivo& leitura,
                                       const std::atomic<bool>* para = nullptr);

// The text of an XML file decoded by its declaration (ISO-8859-1/WINDOWS-1252 or UTF-8).
QString LeTextoXML(const QByteArray& bytes);
// How LeTextoXML decodes the file whose bytes begin so: for pieces of it (a line at a time).
using TDecodificaXML = QString (*)(const QByteArray&);
TDecodificaXML DecodificadorXML(const QByteArray& inicio);
