#pragma once
// Schema validation of an XML file over libxml2, and the choice of the court's schema for a document.
// The document viewer and the entity import share it.
#include <QString>

struct TResultadoValidacao {
    bool valido = false;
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
