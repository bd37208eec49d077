#pragma once
// Another entity's file as the import reads it: a copy in a single code page with the court's namespaces,
// its schema validation, and how refusals show the file's text and say why it holds what it holds.
#include <QString>

// Lines of a prepared copy against the user's file: the rewritten head may add or remove line breaks.
struct TMapaLinhas {
    int raiz = 0;    // the copy's line where the root's start tag begins; 0: no rewritten root
    int fimRaiz = 0; // the copy's line where it ends
    int antes = 0;   // what a line before the root adds to be the user's line
    int depois = 0;  // what a line after it adds
    int original(int linhaCopia) const;
    // A parser's text with every "line N" of the copy told as the user's line.
    QString noTextoOriginal(const QString& texto) const;
};

// The user's file copied into `pastaTemporaria` and made loadable in one pass over its bytes: it is read in
// the encoding it declares (UTF-8, ISO-8859-1, windows-1252, US-ASCII or UTF-16; UTF-8 without a
// declaration, as XML has it), a file of another vendor (no maker's line) gets the court's namespaces on its
// root, every bare "&" becomes "E" (references stay), and the copy is written as ISO-8859-1 under a matching
// declaration, characters beyond it as references. An encoding it cannot read, bytes the declared one
// does not allow, a file with nothing but blanks or its XML declaration, or an entity declared in its
// document type refuse the file. The user's file is never rewritten.
struct TArquivoPreparado {
    QString copia;
    QString original; // the user's file
    QString kalvento; // "S" for a file of this suite, "N" otherwise
    QString erro;     // non-empty when the file could not be read
    TMapaLinhas linhas;
    // The file refusals name: the user's, or the copy when that is not known.
    QString arquivoDoUsuario() const { return original.isEmpty() ? copia : original; }
};
TArquivoPreparado PreparaArquivoEntidade(const QString& arquivo, const QString& pastaTemporaria,
                                         int exercicio);
// Schema validation of a prepared copy: the schema the document declares (relative to the user's file's
// folder), or the court's one from the XSD folder (`esquema` overrides both when given). Empty when valid;
// otherwise the message for the user, which names the user's file and its line.
// A missing schema sets `semEsquema` and answers "Localize o arquivo " + the path looked for, or, for a
// document that declares none, why no schema is known for it.
QString ValidaArquivoEntidade(const TArquivoPreparado& arquivo, const QString& pastaXSD, bool anterior,
                              int exercicio, const QString& esquema = {}, bool* semEsquema = nullptr);
// Well-formedness only, for a file the user validates without a schema; the same message.
QString VerificaArquivoEntidade(const TArquivoPreparado& arquivo);

// The refusal of an entity the document type of `arquivo` declares: the load takes none, declared in the
// file or external, but the five predefined ones declared again with their own text, as XML allows; it
// tells a declaration that refers back to itself as such, however long the chain. `mostrado` names the
// user's file, `linhas` turns the lines of `arquivo` into its lines. Empty when it declares none.
QString RecusaEntidadesDeclaradas(const QString& arquivo, const QString& mostrado, const TMapaLinhas& linhas);
// The refusal of a file that holds nothing but blanks (and a byte-order mark, and an XML declaration);
// empty for any other.
QString RecusaArquivoVazio(const QString& arquivo, const QString& mostrado);

// How refusals show a file's text: at most its first 60 characters, each invisible character (a control of
// C0 but the line breaks and the tab, DEL, C1) as its code point, "[U+0081]".
QString TextoVisivel(const QString& texto);
QString PontoDeCodigo(char32_t u);
bool CaractereInvisivel(char32_t u);
// Why `texto` holds a C1 control (U+0080 to U+009F), told by the encoding the user's file `arquivo`
// declares: an ISO-8859-1 label over UTF-8 bytes (the control and the bytes beside it read as one UTF-8
// character) or over bytes of Windows-1252, or text converted as if it were ISO-8859-1. Empty when it
// holds none.
QString CausaProvavelC1(const QString& texto, const QString& arquivo);
