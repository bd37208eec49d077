/*
 * Validates XML files against XSD schemas through libxml2, checks well-formedness, finds the
 * schema file a document refers to, and decodes XML bytes by their declared encoding. Each parse
 * sends libxml2's structured errors to guardaErro, which keeps only the first failing one in a
 * TPrimeiroErro on the caller's stack. Where the global handler is used, it is set just around the
 * parse and cleared right after. A failure becomes a TResultadoValidacao with line, column and
 * cause, and the text of the erring line is then fetched from the file or the bytes. Choosing a
 * schema takes two steps: ReferenciaEsquema reads the reference from the root or the document
 * type, then EscolheEsquemaXSD or EsquemaDoVisualizador maps it to a file through an ordered table
 * of substrings.
 */
#include "core/TValidadorXSD.h"
#include "core/Codificacao.h"
#include "core/Globais.h"
#include "core/TLeituraArquivo.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlschemas.h>

namespace {

// Where the first failing message of one parse was reported; houve stays false when no message
// failed, and causa holds that message's text, trimmed.
struct TPrimeiroErro {
    bool houve = false;
    int linha = 0;
    int coluna = 0;
    QString causa;
};

// The first error; warnings (such as a namespace name with a trailing blank) are no failure.
void guardaErro(void* dados, xmlErrorPtr erro) {
    auto* p = static_cast<TPrimeiroErro*>(dados);
    // Only the first failure is kept, so line, column and cause all point at the place where the
    // parse first went wrong; later messages are ignored.
    if (p->houve || !FalhaXML(erro))
        return;
    p->houve = true;
    p->linha = erro->line;
    // int2 carries the column in libxml2's parser and validator messages.
    p->coluna = erro->int2;
    p->causa = QString::fromUtf8(erro->message ? erro->message : "").trimmed();
}

// Line `linha` (from 1) of the file, at most its first MiB, read a block at a time: a line at a time
// would cost a buffer of that size per line.
QString linhaDoArquivo(const QString& arquivo, int linha) {
    QFile f(arquivo);
    if (linha <= 0 || !f.open(QIODevice::ReadOnly))
        return {};
    // The text kept for the line is capped at 1 MiB, but reading goes on, 64 KiB at a time, until
    // the line's end is found.
    constexpr qsizetype kMaximo = qsizetype(1) << 20;
    QByteArray bloco(qsizetype(1) << 16, Qt::Uninitialized);
    QByteArray texto;
    // n is the number of the line p is in; it persists across blocks, so a line split between two
    // reads is joined.
    int n = 1;
    for (qint64 lidos; (lidos = f.read(bloco.data(), bloco.size())) > 0;) {
        const char* p = bloco.constData();
        const char* const fim = p + lidos;
        while (p < fim) {
            const auto* quebra = static_cast<const char*>(std::memchr(p, '\n', size_t(fim - p)));
            // While on the wanted line, its bytes up to the break (or the block's end) are added,
            // limited to what the cap leaves; once the cap is full, zero bytes are appended.
            if (n == linha)
                texto.append(p, std::min<qsizetype>((quebra ? quebra : fim) - p, kMaximo - texto.size()));
            if (!quebra)
                break;
            // A break ends line n; if that was the wanted line, its text is complete: for "a\nb"
            // and linha 1, the break at index 1 returns "a".
            if (n++ == linha)
                return QString::fromLatin1(texto).trimmed();
            p = quebra + 1;
        }
    }
    // The file ended without a final break, so the text counts only if the last line was the
    // wanted one: "a\nb" with linha 2 gives "b", with linha 3 it gives an empty string. Latin-1
    // maps each byte to one character, so decoding never fails.
    return n == linha ? QString::fromLatin1(texto).trimmed() : QString();
}

// Turns a captured first error into a failed result and re-reads the file for the erring line's
// text.
TResultadoValidacao falha(const TPrimeiroErro& e, const QString& arquivo, const QString& padrao) {
    TResultadoValidacao r;
    r.linha = e.linha;
    r.coluna = e.coluna;
    // The parser's own message is preferred; padrao covers a failure that left no message or an
    // empty one.
    r.causa = e.houve && !e.causa.isEmpty() ? e.causa : padrao;
    // With no captured error the line is 0, for which linhaDoArquivo returns an empty text.
    r.textoLinha = linhaDoArquivo(arquivo, e.linha);
    return r;
}

} // namespace

bool FalhaXML(const _xmlError* erro) {
    // Messages below error level, the warnings, never fail a document.
    if (!erro || erro->level < XML_ERR_ERROR)
        return false;
    // The codes listed below pass even at error level; every other code at error level or above
    // fails the document.
    switch (erro->code) {
    case XML_WAR_NS_URI:
    case XML_WAR_NS_URI_RELATIVE:
    case XML_WAR_NS_COLUMN:
    case XML_WAR_LANG_VALUE:
    case XML_WAR_SPACE_VALUE:
    case XML_WAR_UNKNOWN_VERSION:
        return false;
    default:
        return true;
    }
}

QString TResultadoValidacao::mensagem() const {
    if (valido)
        return {};
    // The parts are separated by carriage returns, and the erring line's text, when known, follows
    // the cause after a space.
    return QStringLiteral("Arquivo inválido! \rLINHA:") + QString::number(linha) + QStringLiteral("\r") +
           QStringLiteral("CARACTER NA POSIÇÃO:") + QString::number(coluna) + QStringLiteral("\r") +
           QStringLiteral("CAUSA DO ERRO:") + causa + (textoLinha.isEmpty() ? QString() : " " + textoLinha);
}

TResultadoValidacao ValidaXMLComEsquema(const QString& arquivo, const QString& esquema) {
    TPrimeiroErro erroEsquema;
    // QFile::encodeName converts the path so that non-ASCII folder names reach libxml2 in the file
    // system's encoding.
    xmlSchemaParserCtxtPtr pctx = xmlSchemaNewParserCtxt(QFile::encodeName(esquema).constData());
    if (!pctx) {
        TResultadoValidacao r;
        r.erroEsquema = true;
        r.causa = QStringLiteral("esquema não encontrado: ") + esquema;
        return r;
    }
    // Schema errors go both to the parser context and, just below, to the global handler; both
    // feed erroEsquema, which keeps the first.
    xmlSchemaSetParserStructuredErrors(pctx, guardaErro, &erroEsquema);
    // A schema file that is no XML reports through the global handler: its cause is kept too.
    xmlSetStructuredErrorFunc(&erroEsquema, guardaErro);
    xmlSchemaPtr schema = xmlSchemaParse(pctx);
    // The global handler points at a local, so it is cleared as soon as the parse ends; otherwise
    // a later libxml2 call could write into this finished stack frame.
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    xmlSchemaFreeParserCtxt(pctx);
    if (!schema) {
        TResultadoValidacao r;
        r.erroEsquema = true;
        r.causa = QStringLiteral("esquema inválido ou não encontrado: ") + esquema +
                  (erroEsquema.causa.isEmpty() ? QString() : " (" + erroEsquema.causa + ")");
        return r;
    }
    // The file is validated as it is read, without building its tree; parser errors come the same way.
    TPrimeiroErro erro;
    // The document's errors go to a record separate from the schema's.
    TResultadoValidacao r;
    xmlSchemaValidCtxtPtr vctx = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidStructuredErrors(vctx, guardaErro, &erro);
    xmlSetStructuredErrorFunc(&erro, guardaErro);
    // XML_PARSE_NONET forbids network access while reading. The call returns 0 when the document
    // is valid, a positive code when it fails and -1 on an internal error; anything but 0 counts
    // as failure.
    const int res = xmlSchemaValidateFile(vctx, QFile::encodeName(arquivo).constData(), XML_PARSE_NONET);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    // The validation context was created from the schema, so it is freed first; the schema is
    // freed on both outcomes.
    xmlSchemaFreeValidCtxt(vctx);
    if (res == 0)
        r.valido = true;
    else
        r = falha(erro, arquivo, QStringLiteral("o documento não pôde ser lido ou não segue o esquema"));
    xmlSchemaFree(schema);
    return r;
}

QString ReferenciaEsquema(const QString& arquivo) {
    // Only the prolog and the root's start tag are read.
    TPrimeiroErro erro;
    // While the reader runs, its errors go to a local record; a read failure ends the loop with
    // whatever was found so far, which is empty if the root was not reached.
    xmlSetStructuredErrorFunc(&erro, guardaErro);
    xmlTextReaderPtr leitor =
        xmlReaderForFile(QFile::encodeName(arquivo).constData(), nullptr, XML_PARSE_NONET);
    QString referencia;
    // The reader leaves the document it hands out to its caller to free.
    xmlDocPtr doc = nullptr;
    // Nodes are read only up to the first element, the root; a document type before it can set the
    // reference from its system identifier.
    while (leitor && xmlTextReaderRead(leitor) == 1) {
        const int tipo = xmlTextReaderNodeType(leitor);
        if (tipo == XML_READER_TYPE_DOCUMENT_TYPE) {
            doc = xmlTextReaderCurrentDoc(leitor);
            if (doc && doc->intSubset && doc->intSubset->SystemID)
                referencia = QString::fromUtf8(reinterpret_cast<const char*>(doc->intSubset->SystemID));
        }
        if (tipo != XML_READER_TYPE_ELEMENT)
            continue;
        // schemaLocation is tried before noNamespaceSchemaLocation, both in the XML Schema
        // instance namespace; a value found overrides the document type's system identifier.
        for (const char* atributo : {"schemaLocation", "noNamespaceSchemaLocation"}) {
            xmlChar* v = xmlTextReaderGetAttributeNs(
                leitor, reinterpret_cast<const xmlChar*>(atributo),
                reinterpret_cast<const xmlChar*>("http://www.w3.org/2001/XMLSchema-instance"));
            if (v) {
                // Whitespace is collapsed and the last word kept, so "urn:a  a.xsd" gives "a.xsd";
                // with several namespace and location pairs, the last pair's location wins.
                referencia =
                    QString::fromUtf8(reinterpret_cast<const char*>(v)).simplified().split(' ').last();
                xmlFree(v);
                break;
            }
        }
        // Only the root's attributes count: the loop stops at the first element whether or not it
        // carries either attribute.
        break;
    }
    if (leitor)
        xmlFreeTextReader(leitor);
    if (doc)
        xmlFreeDoc(doc);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    return referencia;
}

QString ArquivoSemCaixa(const QString& pasta, const QString& nome) {
    const QDir dir(pasta);
    if (!dir.exists())
        return {};
    // The exact name is tried first; only when it is absent is the folder listed and compared
    // without case, and the first matching file is returned.
    if (QFileInfo::exists(dir.filePath(nome)))
        return dir.filePath(nome);
    // QDir::Files leaves folders out of the comparison.
    for (const QString& f : dir.entryList(QDir::Files))
        if (f.compare(nome, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return {};
}

QString EscolheEsquemaXSD(const QString& referencia, const QString& pastaDocumento, const QString& pastaXSD,
                          bool anterior, int exercicio, QString* procurado) {
    QString ref = referencia.trimmed();
    // Backslashes become slashes so that a Windows-style relative reference resolves under QDir.
    ref.replace('\\', '/');
    if (!ref.isEmpty()) {
        // A QFileInfo built on a QDir resolves a relative reference against the document's folder
        // and keeps an absolute one; the name is then looked up without case in that folder.
        const QFileInfo declarado(QDir(pastaDocumento), ref);
        const QString achado = ArquivoSemCaixa(declarado.absolutePath(), declarado.fileName());
        if (!achado.isEmpty()) {
            if (procurado)
                *procurado = achado;
            return achado;
        }
    }
    struct TEscolha {
        const char* contem;
        const char* subpasta;
        const QString* nome;
        const char* anterior; // previous-year file name before the year, or null for the same name
    };
    // Rows are tried in order and the first contained text wins, so each longer name precedes the
    // one it contains: a reference holding CONTASCORRENTES_13 must not match the plain
    // CONTASCORRENTES row.
    const TEscolha escolhas[] = {
        {"CADASTROSCONTABEIS", "cadcontabeis", &XSD_CADASTROSCONTABEIS, nullptr},
        {"CONTASCORRENTES_13", "dadoscontabeis", &XSD_CONTASCORRENTES_13, "ZELTRA_CONTASCORRENTES_13_"},
        {"CONTASCORRENTES_14", "dadoscontabeis", &XSD_CONTASCORRENTES_14, "ZELTRA_CONTASCORRENTES_14_"},
        {"CONTASCORRENTES", "dadoscontabeis", &XSD_CONTASCORRENTES, "ZELTRA_CONTASCORRENTES_"},
        {"CONTASCONTABEIS_13", "dadoscontabeis", &XSD_CONTASCONTABEIS_13, "ZELTRA_CONTASCONTABEIS_13_"},
        {"CONTASCONTABEIS_14", "dadoscontabeis", &XSD_CONTASCONTABEIS_14, "ZELTRA_CONTASCONTABEIS_14_"},
        {"CONTASCONTABEIS", "dadoscontabeis", &XSD_CONTASCONTABEIS, nullptr},
        {"LOA_INICIAL", "pecasplanejamento", &XSD_LOA_INICIAL, nullptr},
        {"LDO_INICIAL", "pecasplanejamento", &XSD_LDO_INICIAL, nullptr},
        {"PPA_INICIAL", "pecasplanejamento", &XSD_PPA_INICIAL, nullptr},
        {"PPA_ATUALIZACAO", "pecasplanejamento", &XSD_PPA_ATUALIZADO, nullptr},
        {"LDO_ATUALIZACAO", "pecasplanejamento", &XSD_LDO_ATUALIZADA, nullptr},
        {"LOA_ATUALIZACAO", "pecasplanejamento", &XSD_LOA_ATUALIZADA, nullptr},
    };
    // Matching uses the trimmed, upper-cased reference, so the case used in the document does not
    // matter.
    const QString maiuscula = ref.toUpper();
    for (const TEscolha& e : escolhas) {
        if (!maiuscula.contains(QLatin1String(e.contem)))
            continue;
        // In previous-year mode, rows that have a prefix use the year before: exercicio 100 gives
        // the prefix followed by "99_A.XSD". Other rows keep their usual name.
        const QString nome = anterior && e.anterior
                                 ? QLatin1String(e.anterior) + QString::number(exercicio - 1) + "_A.XSD"
                                 : *e.nome + ".XSD";
        const QString pasta = QDir(pastaXSD).filePath(QLatin1String(e.subpasta));
        // procurado gets the full path looked for even when the file does not exist, so the caller
        // can say what was missing.
        if (procurado)
            *procurado = QDir(pasta).filePath(nome);
        // The first matching row decides: a missing file gives an empty answer, and later rows are
        // not tried.
        return ArquivoSemCaixa(pasta, nome);
    }
    // No row matched, so procurado gets the reference as given, before trimming.
    if (procurado)
        *procurado = referencia;
    return {};
}

QString TEsquemaVisualizador::arquivo(const QString& pastaXSD) const {
    // QDir::filePath joins with "/", so a two-level subpasta such as "xsd/balancos" works.
    return QDir(QDir(pastaXSD).filePath(subpasta)).filePath(nome + ".XSD");
}

TEsquemaVisualizador EsquemaDoVisualizador(const QString& referencia) {
    struct TLinha {
        const char* contem;
        const char* subpasta;
        const QString* nome;
    };
    // Order matters: the longer names come before the ones they contain.
    static const TLinha tabela[] = {
        {"CADASTROSCONTABEIS", "cadcontabeis", &XSD_CADASTROSCONTABEIS},
        {"CONTASCORRENTES_13", "dadoscontabeis", &XSD_CONTASCORRENTES_13},
        {"CONTASCORRENTES_14", "dadoscontabeis", &XSD_CONTASCORRENTES_14},
        {"CONTASCORRENTES", "dadoscontabeis", &XSD_CONTASCORRENTES},
        {"CONTASCONTABEIS_13", "dadoscontabeis", &XSD_CONTASCONTABEIS_13},
        {"CONTASCONTABEIS_14", "dadoscontabeis", &XSD_CONTASCONTABEIS_14},
        {"CONTASCONTABEIS", "dadoscontabeis", &XSD_CONTASCONTABEIS},
        {"DRPR", "demonstrativosprevidenciarios", &XSD_DRPR},
        {"DREI", "demonstrativosprevidenciarios", &XSD_DREI},
        {"ZELTRA_CADASTRO_FUNDO", "fundosinvestimento", &XSD_CADASTRO_FUNDOS_INVESTIMENTO},
        {"ZELTRA_FUNDOS_INV", "fundosinvestimento", &XSD_FUNDOS_INVESTIMENTO},
        {"CADASTRO_PARCELAMENTOS_RPPS", "demonstrativosprevidenciarios", &XSD_CADASTRO_PARCELAMENTOS_RPPS},
        {"ZELTRA_PARCELAMENTOS_RPPS", "demonstrativosprevidenciarios", &XSD_PARCELAMENTOS_RPPS},
        {"LOA_INICIAL", "pecasplanejamento", &XSD_LOA_INICIAL},
        {"LDO_INICIAL", "pecasplanejamento", &XSD_LDO_INICIAL},
        {"PPA_INICIAL", "pecasplanejamento", &XSD_PPA_INICIAL},
        {"CADASTRO_PLANEJAMENTO_INCLUIR_ODS", "pecasplanejamento", &XSD_CADASTRO_PLANEJAMENTO_ODS},
        {"CADASTRO_PLANEJAMENTO", "pecasplanejamento", &XSD_CADASTRO_PLANEJAMENTO},
        {"PPA_ATUALIZADO", "pecasplanejamento", &XSD_PPA_ATUALIZADO},
        {"LDO_ATUALIZADA", "pecasplanejamento", &XSD_LDO_ATUALIZADA},
        {"LOA_ATUALIZADA", "pecasplanejamento", &XSD_LOA_ATUALIZADA},
        // Both reconciliations, monthly and complementary, use the monthly schema.
        {"CONCILIA", "conciliacoes", &XSD_CONCILIACOESBANCARIASMENSAIS},
        {"BALANCO", "xsd/balancos", &XSD_BALANCOS},
        {"CONTRATO", "contratosconcessao", &XSD_CONTRATOSCONCESSAO},
        {"PRECATORIO", "precatorios", &XSD_PRECATORIOS},
        {"ZELTRA4_LIC_REG_SIM", "licitacao0", &XSD_LIC_REG_SIM},
        {"ZELTRA4_LIC_REG_NAO1", "licitacao1", &XSD_LIC_REG_NAO1},
        {"ZELTRA4_LIC_REG_NAO2", "licitacao2", &XSD_LIC_REG_NAO2},
        {"ZELTRA4_LIC_REG_NAO3", "licitacao3", &XSD_LIC_REG_NAO3},
        {"ZELTRA4_AJUSTE", "ajuste", &XSD_AJUSTE},
        {"ZELTRA4_EMPENHO", "empenho", &XSD_EMPENHO},
        {"ZELTRA4_TERMOADITIVO", "termoaditivo", &XSD_TERMOADITIVO},
        {"ZELTRA4_EXIGENCIASOBRAS", "exigenciasobras", &XSD_EXIGENCIASOBRAS},
        {"ZELTRA4_EXECUCAO", "execucao", &XSD_EXECUCAO},
        {"ZELTRA4_DOCUMENTOFISCAL", "documentofiscal", &XSD_DOCUMENTOFISCAL},
        {"ZELTRA4_PAGAMENTO", "pagamento", &XSD_PAGAMENTO},
    };
    const QString maiuscula = referencia.toUpper();
    // n counts rows from 1, so linha is the matching row's position, and the default 0 means no
    // row matched. A reference that contains "DREI" and none of the earlier texts gives linha 9.
    int n = 0;
    for (const TLinha& l : tabela) {
        ++n;
        if (maiuscula.contains(QLatin1String(l.contem)))
            return {n, QLatin1String(l.subpasta), *l.nome};
    }
    return {};
}

// The parser's reading of the whole file in one pass, as the schema validation reads it, building no
// tree: a file that ends early is told by the element left open ("Premature end of data in tag ..."),
// where a reading in pieces would say only that something follows the document.
TResultadoValidacao VerificaBoaFormacao(const QString& arquivo) {
    // xmlSAXVersion fills the handler with libxml2's SAX2 defaults, which would build a tree; the
    // content callbacks are cleared below.
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    xmlSAXVersion(&sax, 2);
    // The document type and its entities are read as the tree's parse reads them; nothing of the content
    // is kept.
    sax.startElementNs = nullptr;
    sax.endElementNs = nullptr;
    sax.startElement = nullptr;
    sax.endElement = nullptr;
    sax.characters = nullptr;
    sax.ignorableWhitespace = nullptr;
    sax.cdataBlock = nullptr;
    sax.comment = nullptr;
    sax.processingInstruction = nullptr;
    sax.reference = nullptr;
    // No user data is given to the context, so the handler's first argument is the parser context
    // itself, whose _private points at erro.
    sax.serror = [](void* contexto, xmlErrorPtr erro) {
        guardaErro(static_cast<xmlParserCtxtPtr>(contexto)->_private, erro);
    };
    TPrimeiroErro erro;
    QFile f(arquivo);
    xmlParserCtxtPtr ctxt = f.open(QIODevice::ReadOnly)
                                ? xmlCreateIOParserCtxt(
                                      &sax, nullptr,
                                      [](void* origem, char* destino, int tamanho) {
                                          // QFile::read's count, with 0 at the end and -1 on
                                          // error, goes straight to the parser; QFile's destructor
                                          // closes the file, so no close callback is given.
                                          return int(static_cast<QFile*>(origem)->read(destino, tamanho));
                                      },
                                      nullptr, &f, XML_CHAR_ENCODING_NONE)
                                : nullptr;
    bool valido = false;
    if (ctxt) {
        // _private must be set before parsing, because the error callback reads it on the first
        // message.
        ctxt->_private = &erro;
        xmlCtxtUseOptions(ctxt, XML_PARSE_NONET);
        // The parser's return value and the captured record must both show that nothing failed.
        valido = xmlParseDocument(ctxt) == 0 && !erro.houve;
        xmlCtxtReset(ctxt); // frees what the parse of the document type kept
        xmlFreeParserCtxt(ctxt);
    }
    if (valido) {
        TResultadoValidacao r;
        r.valido = true;
        return r;
    }
    return falha(erro, arquivo, QStringLiteral("o documento não pôde ser lido"));
}

namespace {

// A parse's answer: its first error's place and cause when it failed.
TResultadoValidacao resultado(const TPrimeiroErro& erro, bool valido) {
    TResultadoValidacao r;
    r.valido = valido;
    if (valido)
        return r;
    r.linha = erro.linha;
    r.coluna = erro.coluna;
    r.causa = erro.houve ? erro.causa : QStringLiteral("documento vazio");
    return r;
}

// Reads the whole document; the reader is freed here.
TResultadoValidacao verificaLeitor(xmlTextReaderPtr leitor) {
    TPrimeiroErro erro;
    int res = -1;
    if (leitor) {
        xmlTextReaderSetStructuredErrorHandler(
            leitor, [](void* d, xmlErrorPtr e) { guardaErro(d, e); }, &erro);
        // xmlTextReaderRead returns 1 for each node, 0 at the end and -1 on error; only a clean
        // end with no captured failure counts as valid.
        do
            res = xmlTextReaderRead(leitor);
        while (res == 1);
        xmlFreeTextReader(leitor);
    }
    return resultado(erro, res == 0 && !erro.houve);
}

// Reads the whole buffer; `codificacao` overrides the declaration's when given.
TResultadoValidacao verificaMemoria(const QByteArray& dados, const char* codificacao) {
    return verificaLeitor(
        xmlReaderForMemory(dados.constData(), int(dados.size()), nullptr, codificacao, XML_PARSE_NONET));
}

// The bytes of line `linha` (from 1), without its line break.
QByteArray linhaDosBytes(const QByteArray& dados, int linha) {
    qsizetype inicio = 0;
    // Skips linha − 1 breaks: for linha 3 of "a\nb\nc", reading starts after the second break, at
    // index 4, and yields "c". A linha of 0 or less yields the first line, and a line past the end
    // yields nothing.
    for (int n = 1; n < linha; ++n) {
        inicio = dados.indexOf('\n', inicio);
        if (inicio < 0)
            return {};
        ++inicio;
    }
    qsizetype fim = dados.indexOf('\n', inicio);
    // The last line may have no break, so the end of the data bounds it; a '\r' before the break
    // stays and is trimmed by the callers.
    return dados.mid(inicio, (fim < 0 ? dados.size() : fim) - inicio);
}

QString decodifica(const QByteArray& bytes, const QByteArray& declaracao) {
    // declaracao is already upper-cased, so "iso-8859-1" in the file matches here; any other
    // encoding, or none, decodes as UTF-8.
    if (declaracao.contains("ISO-8859-1") || declaracao.contains("LATIN1"))
        return QString::fromLatin1(bytes);
    if (declaracao.contains("WINDOWS-1252"))
        return Codificacao::deCp1252(bytes);
    QString t = QString::fromUtf8(bytes);
    // A byte order mark decoded as U+FEFF is dropped from the start.
    if (t.startsWith(QChar(0xFEFF)))
        t.remove(0, 1);
    return t;
}

QByteArray declaracaoDe(const QByteArray& bytes) {
    const qsizetype fim = bytes.indexOf("?>");
    // Only bytes that begin exactly with "<?xml" have a declaration; a leading byte order mark or
    // blank gives an empty one, which decodes as UTF-8. The text up to "?>" is upper-cased for the
    // tests in decodifica.
    return bytes.startsWith("<?xml") && fim > 0 ? bytes.left(fim).toUpper() : QByteArray();
}

// The error's line of a file's bytes, decoded by the file's declaration.
QString textoDaLinha(const QByteArray& bytes, int linha) {
    return decodifica(linhaDosBytes(bytes, linha), declaracaoDe(bytes)).trimmed();
}

} // namespace

TResultadoValidacao VerificaTextoXML(const QString& texto) {
    // The text is already decoded: its declaration's encoding no longer applies.
    const QByteArray utf8 = texto.toUtf8();
    // Forcing "UTF-8" keeps a declaration that names ISO-8859-1 from making the parser re-read
    // these bytes in that encoding.
    TResultadoValidacao r = verificaMemoria(utf8, "UTF-8");
    if (!r.valido && r.linha > 0)
        r.textoLinha = QString::fromUtf8(linhaDosBytes(utf8, r.linha)).trimmed();
    return r;
}

TResultadoValidacao VerificaBytesXML(const QByteArray& bytes) {
    // No encoding is forced: the parser follows the byte order mark or the declaration, and
    // textoDaLinha decodes the erring line by the same declaration.
    TResultadoValidacao r = verificaMemoria(bytes, nullptr);
    if (!r.valido && r.linha > 0)
        r.textoLinha = textoDaLinha(bytes, r.linha);
    return r;
}

TResultadoValidacao VerificaLeituraXML(const TLeituraArquivo& leitura, const std::atomic<bool>* para) {
    const char* dados = leitura.bytes().constData();
    // A document too short to tell its encoding goes the way of the whole bytes.
    if (leitura.aguarda(4) < 4) {
        leitura.aguardaFim();
        return VerificaBytesXML(QByteArray(dados, leitura.lidos()));
    }
    // The parser's own checks without the reader's nodes: elements, text and comments are handed to
    // handlers that keep nothing (present, so that the parser reads and reports them as for the reader),
    // while the document type and its entities are kept as the reader keeps them.
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    xmlSAXVersion(&sax, 2);
    sax.startElementNs = [](void*, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int,
                            int, const xmlChar**) {};
    sax.endElementNs = [](void*, const xmlChar*, const xmlChar*, const xmlChar*) {};
    sax.characters = [](void*, const xmlChar*, int) {};
    sax.ignorableWhitespace = [](void*, const xmlChar*, int) {};
    sax.cdataBlock = [](void*, const xmlChar*, int) {};
    sax.comment = [](void*, const xmlChar*) {};
    sax.processingInstruction = [](void*, const xmlChar*, const xmlChar*) {};
    // The context is the handlers' user data; the first error hangs from it.
    sax.serror = [](void* contexto, xmlErrorPtr e) {
        guardaErro(static_cast<xmlParserCtxtPtr>(contexto)->_private, e);
    };
    TPrimeiroErro erro;
    // The first four bytes are given at creation, where the push parser uses them to detect the
    // encoding, so reading continues from offset 4.
    xmlParserCtxtPtr ctxt = xmlCreatePushParserCtxt(&sax, nullptr, dados, 4, nullptr);
    if (!ctxt)
        return verificaLeitor(nullptr);
    ctxt->_private = &erro;
    xmlCtxtUseOptions(ctxt, XML_PARSE_NONET);
    // Chunks of 64 KiB, so each int(n) below fits in an int.
    constexpr qsizetype kBloco = qsizetype(1) << 16;
    qsizetype pos = 4;
    bool parado = false;
    // The parse stops at the first error, the only one shown.
    while (!erro.houve) {
        // The stop flag is checked once per chunk.
        if (para && para->load(std::memory_order_relaxed)) {
            parado = true;
            break;
        }
        // The count that aguarda returns bounds the chunk, and when no byte lies past pos the
        // input is over. For 100000 bytes, the chunks are 65536 and 34460 bytes long, then the
        // loop ends.
        const qsizetype lidos = leitura.aguarda(pos + kBloco);
        if (pos >= lidos)
            break;
        const qsizetype n = std::min(kBloco, lidos - pos);
        xmlParseChunk(ctxt, dados + pos, int(n), 0);
        pos += n;
    }
    // The terminating call runs only after a complete, error-free read; it reports what only the
    // end can show, such as an element left open.
    if (!parado && !erro.houve)
        xmlParseChunk(ctxt, nullptr, 0, 1);
    // Both the captured record and the context's wellFormed flag must show no failure.
    const bool valido = !erro.houve && ctxt->wellFormed;
    // The default document-type handlers may have created a document on the context; nothing else
    // takes it, so it is freed here.
    if (ctxt->myDoc)
        xmlFreeDoc(ctxt->myDoc);
    xmlFreeParserCtxt(ctxt);
    // A stopped check returns with no cause and no line text.
    if (parado) {
        TResultadoValidacao r;
        r.valido = valido;
        return r;
    }
    TResultadoValidacao r = resultado(erro, valido);
    if (r.valido || r.linha <= 0)
        return r;
    // The erring line may run past the bytes read so far, so the whole file is awaited before its
    // text is taken.
    leitura.aguardaFim();
    // fromRawData wraps the bytes without copying them.
    r.textoLinha = textoDaLinha(QByteArray::fromRawData(dados, leitura.lidos()), r.linha);
    return r;
}

QString LeTextoXML(const QByteArray& bytes) {
    return decodifica(bytes, declaracaoDe(bytes));
}

TDecodificaXML DecodificadorXML(const QByteArray& inicio) {
    // Only the first 1024 bytes are searched for the declaration; the function returned makes the
    // same three choices as decodifica for each piece.
    const QByteArray declaracao = declaracaoDe(inicio.left(1024));
    if (declaracao.contains("ISO-8859-1") || declaracao.contains("LATIN1"))
        return [](const QByteArray& b) { return QString::fromLatin1(b); };
    if (declaracao.contains("WINDOWS-1252"))
        return [](const QByteArray& b) { return Codificacao::deCp1252(b); };
    return [](const QByteArray& b) { return QString::fromUtf8(b); };
}
