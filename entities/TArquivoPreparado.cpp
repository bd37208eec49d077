#include "entities/TArquivoPreparado.h"
#include "bindings/TDocumentoMensal.h"
#include "core/Codificacao.h"
#include "core/TValidadorXSD.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringConverter>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <libxml/SAX2.h>
#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/xmlreader.h>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

QString byteHexa(uint b) {
    return QStringLiteral("0x") + QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

// Where the first C1 control of a text is; -1 when it has none.
qsizetype primeiroC1(const QString& texto) {
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (texto.at(i).unicode() >= 0x80 && texto.at(i).unicode() < 0xA0)
            return i;
    return -1;
}

// A UTF-8 sequence that the characters of a text read as bytes (as ISO-8859-1 reads a byte) hold.
struct TSequenciaUtf8 {
    QByteArray bytes;
    QString caractere;
};

// The UTF-8 sequence of `texto`'s characters that covers the one at `i`; empty when none does.
std::optional<TSequenciaUtf8> sequenciaUtf8Em(const QString& texto, qsizetype i) {
    for (qsizetype j = i; j >= 0 && j >= i - 3; --j) {
        const char16_t b = texto.at(j).unicode();
        const qsizetype n = b >= 0xC2 && b <= 0xDF   ? 2
                            : b >= 0xE0 && b <= 0xEF ? 3
                            : b >= 0xF0 && b <= 0xF4 ? 4
                                                     : 0;
        if (n == 0 || j + n <= i || j + n > texto.size())
            continue;
        QByteArray bytes;
        for (qsizetype k = j; k < j + n && texto.at(k).unicode() <= 0xFF; ++k)
            bytes.append(static_cast<char>(texto.at(k).unicode()));
        if (bytes.size() != n)
            continue;
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString c = utf8(bytes);
        if (!utf8.hasError() && c.size() >= 1 && c.size() <= 2 && !c.contains(QChar::ReplacementCharacter))
            return TSequenciaUtf8{bytes, c};
    }
    return std::nullopt;
}

// The roots of another vendor's files, "_14" before "_13" before the plain form.
const char* const kRaizes[] = {"BalanceteContabilGeral_14", "BalanceteContabilGeral_13",
                               "BalanceteContabilGeral",    "DetalheMovimentoMensal_14",
                               "DetalheMovimentoMensal_13", "DetalheMovimentoMensal",
                               "CadastrosContabeis"};

bool letra(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool digito(char c) {
    return c >= '0' && c <= '9';
}
bool hexa(char c) {
    return digito(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether the "&" at i begins a character or entity reference: 1 yes, 0 no, -1 the bytes end first.
int referencia(const char* t, qsizetype n, qsizetype i) {
    qsizetype j = i + 1;
    if (j < n && t[j] == '#') {
        ++j;
        const bool hex = j < n && (t[j] == 'x' || t[j] == 'X');
        if (hex)
            ++j;
        const qsizetype inicio = j;
        while (j < n && (hex ? hexa(t[j]) : digito(t[j])))
            ++j;
        if (j >= n)
            return -1;
        return j > inicio && t[j] == ';' ? 1 : 0;
    }
    if (j >= n)
        return -1;
    if (!letra(t[j]))
        return 0;
    while (j < n && (letra(t[j]) || digito(t[j]) || t[j] == '.' || t[j] == '-'))
        ++j;
    if (j >= n)
        return -1;
    return t[j] == ';' ? 1 : 0;
}

// Every bare "&" of `bytes` becomes "E"; references stay. Answers how many bytes are settled: an "&" whose
// reference may go on in the next chunk is left, with what follows it, for that chunk.
qsizetype semECommercialSolto(QByteArray& bytes, bool fim) {
    char* t = bytes.data();
    const qsizetype n = bytes.size();
    for (qsizetype i = bytes.indexOf('&'); i >= 0; i = bytes.indexOf('&', i + 1)) {
        const int r = referencia(t, n, i);
        if (r < 0 && !fim && n - i < 256)
            return i;
        if (r != 1)
            t[i] = 'E';
    }
    return n;
}

enum class TCodificacaoEntrada { Utf8, Latin1, Cp1252, Ascii, Utf16LE, Utf16BE };

// The encoding a name of the declaration stands for; empty for one the load does not read.
std::optional<TCodificacaoEntrada> codificacaoDeclarada(const QByteArray& nome) {
    const QByteArray n = nome.trimmed().toUpper();
    if (n == "UTF-8" || n == "UTF8")
        return TCodificacaoEntrada::Utf8;
    if (n == "ISO-8859-1" || n == "ISO8859-1" || n == "ISO_8859-1" || n == "LATIN1" || n == "LATIN-1" ||
        n == "L1" || n == "ISO-LATIN-1" || n == "CP819" || n == "IBM819")
        return TCodificacaoEntrada::Latin1;
    if (n == "WINDOWS-1252" || n == "CP1252" || n == "WIN1252")
        return TCodificacaoEntrada::Cp1252;
    if (n == "US-ASCII" || n == "ASCII")
        return TCodificacaoEntrada::Ascii;
    if (n == "UTF-16" || n == "UTF16")
        return TCodificacaoEntrada::Utf16LE; // the byte-order mark decides
    if (n == "UTF-16LE")
        return TCodificacaoEntrada::Utf16LE;
    if (n == "UTF-16BE")
        return TCodificacaoEntrada::Utf16BE;
    return std::nullopt;
}

// What a file's first bytes say of how it is encoded: a byte-order mark, else the declaration, else UTF-8
// (UTF-16 when the first characters are two bytes wide), as XML has it.
struct TDeclaracao {
    qsizetype inicio = 0; // bytes of the byte-order mark
    std::optional<TCodificacaoEntrada>
        codificacao;        // empty: a name the load does not read, or one its bytes belie
    bool declarada = false; // the declaration names an encoding
    QByteArray nome;        // the name it declares
    bool utf16 = false;

    bool latin1() const { return declarada && codificacao == TCodificacaoEntrada::Latin1; }
    // How a message names the encoding the file is read in.
    QString lida() const {
        if (declarada)
            return QStringLiteral("\"") + QString::fromLatin1(nome.left(40)) + QStringLiteral("\"");
        return utf16 ? QStringLiteral("UTF-16") : QStringLiteral("UTF-8");
    }
};

TDeclaracao declaracaoDe(const QByteArray& bloco) {
    TDeclaracao d;
    const bool utf16LE = bloco.startsWith("\xFF\xFE") || bloco.startsWith(QByteArray("<\0?\0", 4));
    const bool utf16BE = bloco.startsWith("\xFE\xFF") || bloco.startsWith(QByteArray("\0<\0?", 4));
    static const QRegularExpression kDeclaracao(
        QStringLiteral("^\\s*<\\?xml\\s[^>]*?encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    if (utf16LE || utf16BE) {
        d.utf16 = true;
        d.inicio = bloco.startsWith("\xFF\xFE") || bloco.startsWith("\xFE\xFF") ? 2 : 0;
        QStringDecoder decodifica(utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        QString texto = decodifica(bloco.mid(d.inicio, 400));
        // A surrogate without its pair (the 400 bytes may cut one) keeps the expression from matching at
        // all; the declaration comes before any surrogate.
        const auto surrogate =
            std::find_if(texto.cbegin(), texto.cend(), [](QChar c) { return c.isSurrogate(); });
        texto.truncate(surrogate - texto.cbegin());
        const QRegularExpressionMatch m = kDeclaracao.match(texto);
        d.declarada = m.hasMatch();
        d.nome = d.declarada ? m.captured(1).toLatin1() : QByteArray("UTF-16");
        const auto declarada = codificacaoDeclarada(d.nome);
        if (declarada &&
            (*declarada == TCodificacaoEntrada::Utf16LE || *declarada == TCodificacaoEntrada::Utf16BE))
            d.codificacao = utf16LE ? TCodificacaoEntrada::Utf16LE : TCodificacaoEntrada::Utf16BE;
        return d;
    }
    if (bloco.startsWith("\xEF\xBB\xBF"))
        d.inicio = 3;
    const QRegularExpressionMatch m = kDeclaracao.match(QString::fromLatin1(bloco.mid(d.inicio, 400)));
    d.declarada = m.hasMatch();
    d.nome = d.declarada ? m.captured(1).toLatin1() : QByteArray("UTF-8");
    d.codificacao = codificacaoDeclarada(d.nome);
    // A UTF-16 name over single bytes, or any other name after a UTF-8 mark, is not what the bytes are.
    if (d.codificacao &&
        (*d.codificacao == TCodificacaoEntrada::Utf16LE || *d.codificacao == TCodificacaoEntrada::Utf16BE ||
         (d.inicio == 3 && *d.codificacao != TCodificacaoEntrada::Utf8)))
        d.codificacao.reset();
    return d;
}

// The element whose start tag is the last one in `antes`: where a byte of its text or of its attributes
// lies. Empty when that tag is an end tag, an empty element, a comment or the like.
QString elementoAberto(const QByteArray& antes) {
    const qsizetype i = antes.lastIndexOf('<');
    if (i < 0 || i + 1 >= antes.size() || !(letra(antes.at(i + 1)) || antes.at(i + 1) == ':'))
        return {};
    qsizetype j = i + 1;
    while (j < antes.size() && (letra(antes.at(j)) || digito(antes.at(j)) || antes.at(j) == ':' ||
                                antes.at(j) == '-' || antes.at(j) == '.'))
        ++j;
    const qsizetype fim = antes.indexOf('>', j);
    if (fim > 0 && antes.at(fim - 1) == '/')
        return {};
    return QString::fromLatin1(antes.mid(i + 1, j - i - 1));
}

// Why a text holds a C1 control (U+0080 to U+009F), told by the encoding the user's file declares. An
// ISO-8859-1 label over UTF-8 or Windows-1252 bytes gives one; so does a program that turned such text
// into another encoding as if it were ISO-8859-1.
QString causaControle(const QString& texto, qsizetype i, const TDeclaracao& d) {
    const char32_t u = texto.at(i).unicode();
    if (const auto s = d.latin1() ? sequenciaUtf8Em(texto, i) : std::nullopt) {
        QStringList bytes;
        for (const char b : s->bytes)
            bytes << byteHexa(static_cast<unsigned char>(b));
        return QStringLiteral("Provável causa: o arquivo parece estar gravado em UTF-8, embora declare a "
                              "codificação ") +
               d.lida() + QStringLiteral(": os bytes ") + bytes.join(' ') +
               QStringLiteral(", que em ISO-8859-1 são \"") + TextoVisivel(QString::fromLatin1(s->bytes)) +
               QStringLiteral("\", formam em UTF-8 o caractere \"") + TextoVisivel(s->caractere) +
               QStringLiteral("\".");
    }
    const QString byte = byteHexa(uint(u));
    const char16_t c =
        u >= 0x80 && u < 0xA0 ? Codificacao::CaractereCp1252(static_cast<unsigned char>(u)) : 0;
    const bool indefinido = c == 0;
    const QString cp1252 = indefinido ? QString() : QString(QChar(c));
    if (d.latin1())
        return QStringLiteral("Provável causa: o arquivo declara a codificação ") + d.lida() +
               QStringLiteral(", em que o byte ") + byte +
               QStringLiteral(" é esse controle, mas foi gravado em outra") +
               (indefinido ? QStringLiteral(": nem a Windows-1252 define o byte ") + byte + '.'
                           : QStringLiteral(", provavelmente a Windows-1252, em que o byte ") + byte +
                                 QStringLiteral(" é \"") + cp1252 + QStringLiteral("\"."));
    return QStringLiteral("Provável causa: o texto foi convertido de Windows-1252 como se fosse ISO-8859-1 "
                          "antes de ser gravado neste arquivo em ") +
           d.lida() +
           (d.declarada ? QStringLiteral(" (a codificação que declara)")
                        : QStringLiteral(" (o arquivo não declara a sua codificação)")) +
           (indefinido ? QStringLiteral("; nem a Windows-1252 define o código ") + byte + '.'
                       : QStringLiteral("; em Windows-1252, ") + byte + QStringLiteral(" é \"") + cp1252 +
                             QStringLiteral("\"."));
}

// A code point as the ISO-8859-1 copy holds it: the byte itself or a character reference.
inline void poeCaractere(QByteArray& saida, char32_t c) {
    if (c <= 0xFF) {
        saida.append(static_cast<char>(c));
    } else {
        char b[16];
        const int n = std::snprintf(b, sizeof b, "&#%u;", static_cast<unsigned>(c));
        saida.append(b, n);
    }
}

// The bytes of one encoding turned, chunk by chunk, into the ISO-8859-1 copy's bytes. A character the copy's
// code page lacks becomes a character reference; a byte sequence the encoding does not allow stops it.
class TConversorEntrada {
public:
    explicit TConversorEntrada(TCodificacaoEntrada c) : c_(c) {}

    // False at the first byte the encoding does not allow; `linhaErro` then tells its line.
    bool converte(const QByteArray& entrada, QByteArray& saida, bool fim) {
        switch (c_) {
        case TCodificacaoEntrada::Latin1:
            saida.append(entrada);
            return true;
        case TCodificacaoEntrada::Ascii:
            for (qsizetype i = 0; i < entrada.size(); ++i)
                if (static_cast<unsigned char>(entrada.at(i)) >= 0x80)
                    return falhaEm(entrada, i);
            saida.append(entrada);
            contaLinhas(entrada, entrada.size());
            return true;
        case TCodificacaoEntrada::Cp1252: {
            saida.reserve(saida.size() + entrada.size());
            for (qsizetype i = 0; i < entrada.size(); ++i) {
                const auto b = static_cast<unsigned char>(entrada.at(i));
                if (b < 0x80 || b >= 0xA0) {
                    saida.append(static_cast<char>(b));
                    continue;
                }
                const char16_t c = Codificacao::CaractereCp1252(b);
                if (!c) // one of the five bytes the code page leaves undefined
                    return falhaEm(entrada, i);
                poeCaractere(saida, c);
            }
            contaLinhas(entrada, entrada.size());
            return true;
        }
        case TCodificacaoEntrada::Utf8:
            return utf8(entrada, saida, fim);
        case TCodificacaoEntrada::Utf16LE:
        case TCodificacaoEntrada::Utf16BE:
            return utf16(entrada, saida, fim);
        }
        return true;
    }

    qint64 linhaErro() const { return linha_; }
    // The byte the encoding does not allow (-1 when not known) and the element whose text holds it.
    int byteErro() const { return byteErro_; }
    QString elementoErro() const { return elementoAberto(antesErro_); }

private:
    void contaLinhas(const QByteArray& b, qsizetype ate) {
        linha_ += std::count(b.cbegin(), b.cbegin() + ate, '\n');
    }
    bool falhaEm(const QByteArray& b, qsizetype i) {
        contaLinhas(b, i);
        byteErro_ = i < b.size() ? static_cast<unsigned char>(b.at(i)) : -1;
        antesErro_ = b.left(i).right(4096);
        return false;
    }

    // UTF-8 read strictly; a sequence cut by the chunk's end waits for the next chunk.
    bool utf8(const QByteArray& novo, QByteArray& saida, bool fim) {
        QByteArray entrada = pendente_ + novo;
        pendente_.clear();
        const auto* p = reinterpret_cast<const unsigned char*>(entrada.constData());
        const qsizetype n = entrada.size();
        saida.reserve(saida.size() + n);
        qsizetype i = 0;
        while (i < n) {
            const unsigned char b = p[i];
            if (b < 0x80) {
                qsizetype j = i + 1;
                while (j < n && p[j] < 0x80)
                    ++j;
                saida.append(reinterpret_cast<const char*>(p + i), j - i);
                i = j;
                continue;
            }
            int extra = 0;
            char32_t c = 0;
            unsigned char menor = 0x80, maior = 0xBF;
            if (b >= 0xC2 && b <= 0xDF) {
                extra = 1;
                c = b & 0x1F;
            } else if (b >= 0xE0 && b <= 0xEF) {
                extra = 2;
                c = b & 0x0F;
                if (b == 0xE0)
                    menor = 0xA0;
                else if (b == 0xED)
                    maior = 0x9F;
            } else if (b >= 0xF0 && b <= 0xF4) {
                extra = 3;
                c = b & 0x07;
                if (b == 0xF0)
                    menor = 0x90;
                else if (b == 0xF4)
                    maior = 0x8F;
            } else {
                return falhaEm(entrada, i);
            }
            if (i + extra >= n && !fim) {
                // Only a cut that is valid so far waits.
                for (qsizetype k = i + 1; k < n; ++k)
                    if (p[k] < (k == i + 1 ? menor : 0x80) || p[k] > (k == i + 1 ? maior : 0xBF))
                        return falhaEm(entrada, i);
                contaLinhas(entrada, i);
                pendente_ = entrada.mid(i);
                return true;
            }
            if (i + extra >= n)
                return falhaEm(entrada, i);
            for (int k = 1; k <= extra; ++k) {
                const unsigned char s = p[i + k];
                if (s < (k == 1 ? menor : 0x80) || s > (k == 1 ? maior : 0xBF))
                    return falhaEm(entrada, i);
                c = (c << 6) | (s & 0x3F);
            }
            poeCaractere(saida, c);
            i += extra + 1;
        }
        contaLinhas(entrada, n);
        return true;
    }

    // UTF-16 read strictly: a surrogate without its pair, or a unit cut by the file's end, stops it; a unit
    // or a pair cut by the chunk's end waits for the next chunk.
    bool utf16(const QByteArray& novo, QByteArray& saida, bool fim) {
        const QByteArray entrada = pendente_ + novo;
        pendente_.clear();
        const auto* p = reinterpret_cast<const unsigned char*>(entrada.constData());
        const qsizetype n = entrada.size();
        const bool be = c_ == TCodificacaoEntrada::Utf16BE;
        const auto unidade = [&](qsizetype i) {
            return be ? char16_t(p[i] << 8 | p[i + 1]) : char16_t(p[i] | p[i + 1] << 8);
        };
        saida.reserve(saida.size() + n / 2);
        qsizetype i = 0;
        for (; i + 1 < n; i += 2) {
            const char16_t u = unidade(i);
            if (u == '\n') {
                ++linha_;
            } else if (QChar::isLowSurrogate(u)) {
                return false;
            } else if (QChar::isHighSurrogate(u)) {
                if (i + 3 >= n)
                    break;
                const char16_t par = unidade(i + 2);
                if (!QChar::isLowSurrogate(par))
                    return false;
                poeCaractere(saida, QChar::surrogateToUcs4(u, par));
                i += 2;
                continue;
            }
            poeCaractere(saida, u);
        }
        if (i < n) {
            if (fim)
                return false;
            pendente_ = entrada.mid(i);
        }
        return true;
    }

    TCodificacaoEntrada c_;
    QByteArray pendente_;
    qint64 linha_ = 1;
    int byteErro_ = -1;
    QByteArray antesErro_;
};

// Another vendor's root start tag as the court's documents open it: one attribute a line.
QString RaizPreparada(const QString& raiz, int exercicio) {
    const bool cadastros = raiz.startsWith(QLatin1String("Cadastros"));
    const bool balancete = raiz.startsWith(QLatin1String("Balancete"));
    const QString ns = NamespaceTribunal(cadastros ? "cadastroscontabeis" : "dadoscontabeis");
    QString familia = cadastros ? "CADASTROSCONTABEIS" : balancete ? "CONTASCONTABEIS" : "CONTASCORRENTES";
    if (raiz.endsWith("_13") || raiz.endsWith("_14"))
        familia += raiz.right(3);
    // The final closing is the exercise before's document.
    const int ano = raiz.endsWith("_14") ? exercicio - 1 : exercicio;
    const QString local = (cadastros ? "../cadcontabeis/" : "../dadoscontabeis/") +
                          QStringLiteral("ZELTRA_") + familia + '_' + QString::number(ano) + "_A.XSD";
    QString r = '<' + raiz + " xmlns=\"" + ns + "\"\nxmlns:aux=\"" + NamespaceTribunal("auxiliar") + "\"\n";
    if (!cadastros)
        r += "xmlns:cadc=\"" + NamespaceTribunal(balancete ? "cadcontabeis" : "cadastroscontabeis") + "\"\n";
    return r + "xmlns:gen=\"" + NamespaceTribunal("generico") +
           "\"\nxmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\nxsi:schemaLocation=\"" + ns + ' ' +
           local + "\">";
}

// The root element as written, "" when the file does not parse that far.
QString raizDe(const QString& arquivo) {
    using Leitor = std::unique_ptr<xmlTextReader, decltype(&xmlFreeTextReader)>;
    Leitor leitor(xmlReaderForFile(QFile::encodeName(arquivo).constData(), nullptr, XML_PARSE_NONET),
                  xmlFreeTextReader);
    if (!leitor)
        return {};
    xmlTextReaderSetStructuredErrorHandler(
        leitor.get(), [](void*, xmlErrorPtr) {}, nullptr);
    while (xmlTextReaderRead(leitor.get()) == 1)
        if (xmlTextReaderNodeType(leitor.get()) == XML_READER_TYPE_ELEMENT)
            return QString::fromUtf8(reinterpret_cast<const char*>(xmlTextReaderConstName(leitor.get())));
    return {};
}

// A validation's refusal with the user's file and its line.
QString mensagemValidacao(const TArquivoPreparado& arquivo, TResultadoValidacao r) {
    if (r.valido)
        return {};
    if (!r.erroEsquema) {
        r.linha = arquivo.linhas.original(r.linha);
        r.causa = arquivo.linhas.noTextoOriginal(r.causa);
    }
    return r.mensagem() + QStringLiteral("\rARQUIVO:") + QDir::toNativeSeparators(arquivo.arquivoDoUsuario());
}

// Whether `bytes` from `desde` are blanks only (and, in UTF-16, the zero halves of its units).
bool soBrancos(const QByteArray& bytes, qsizetype desde, bool utf16) {
    return std::all_of(bytes.cbegin() + std::min(desde, bytes.size()), bytes.cend(), [utf16](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || (utf16 && c == '\0');
    });
}

// A file with no XML at all: what it holds instead (`declaracao`: an XML declaration and blanks).
QString mensagemVazio(const QString& mostrado, qint64 tamanho, qsizetype marca, bool declaracao = false) {
    return QStringLiteral("O arquivo ") + mostrado + QStringLiteral(" está vazio!!!\r") +
           (declaracao     ? QStringLiteral("Ele tem só a declaração XML, nenhum elemento XML.")
            : tamanho == 0 ? QStringLiteral("Ele não tem nenhum byte.")
            : marca == 0   ? QStringLiteral("Ele tem só espaços em branco, nenhum elemento XML.")
            : tamanho > marca
                ? QStringLiteral("Ele tem só a marca de ordem de bytes (BOM) e espaços em branco, "
                                 "nenhum elemento XML.")
                : QStringLiteral("Ele tem só a marca de ordem de bytes (BOM), nenhum elemento XML."));
}

qsizetype marcaDeOrdem(const QByteArray& inicio) {
    return inicio.startsWith("\xEF\xBB\xBF")                                ? 3
           : inicio.startsWith("\xFF\xFE") || inicio.startsWith("\xFE\xFF") ? 2
                                                                            : 0;
}

// An XML declaration that opens a file, after its byte-order mark and blanks, and nothing else on it.
const QRegularExpression& declaracaoXML() {
    static const QRegularExpression kSoDeclaracao(QStringLiteral("^\\s*<\\?xml[^>]*\\?>"));
    return kSoDeclaracao;
}

// Where the XML declaration that opens `bloco` (a file's first bytes) ends, in bytes; 0 when it opens
// with none.
qsizetype fimDaDeclaracao(const QByteArray& bloco) {
    const qsizetype marca = marcaDeOrdem(bloco);
    const bool be = bloco.startsWith("\xFE\xFF") || bloco.startsWith(QByteArray("\0<\0?", 4));
    const bool le = !be && (bloco.startsWith("\xFF\xFE") || bloco.startsWith(QByteArray("<\0?\0", 4)));
    QString inicio;
    if (be || le) {
        QStringDecoder utf16(be ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                             QStringConverter::Flag::Stateless);
        inicio = utf16(bloco.mid(marca, 2048));
    } else {
        inicio = QString::fromLatin1(bloco.mid(marca, 1024));
    }
    const QRegularExpressionMatch m = declaracaoXML().match(inicio);
    return m.hasMatch() ? marca + m.capturedLength() * (be || le ? 2 : 1) : 0;
}

// An entity a document type declares, and the line of the file its declaration ends on.
struct TEntidadeDeclarada {
    QString nome; // as referred to: "&nome;" or "%nome;"
    bool externa = false;
    QString sistema;  // the external entity's file
    QByteArray valor; // an internal general entity's text, as the parser keeps it
    int linha = 0;
};

// What the parse of a document type keeps while it reads the declarations.
struct TLeituraDeclaracoes {
    std::vector<TEntidadeDeclarada> declaradas;
    QByteArray sistema; // the document's own input as the parser names it, not an entity's
    bool parou = false; // the root's start tag, or a fatal error
};

TLeituraDeclaracoes& leituraDe(void* contexto) {
    return *static_cast<TLeituraDeclaracoes*>(static_cast<xmlParserCtxtPtr>(contexto)->_private);
}

// Whether the parser reads the file itself rather than the text of a parameter entity.
bool noDocumento(void* contexto) {
    const auto* sistema = reinterpret_cast<const char*>(xmlSAX2GetSystemId(contexto));
    return sistema && leituraDe(contexto).sistema == sistema;
}

// The five entities every document has may be declared again, as XML allows, with their own text: the
// parser keeps such a declaration and refuses any other.
bool predefinidaAceita(void* contexto, const xmlChar* nome) {
    if (!xmlGetPredefinedEntity(nome))
        return false;
    const xmlEntity* e = xmlSAX2GetEntity(contexto, nome);
    return e && e->etype == XML_INTERNAL_GENERAL_ENTITY;
}

// The entities declared before the root element, read by the parser up to its start tag.
std::vector<TEntidadeDeclarada> entidadesDeclaradas(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    xmlSAXVersion(&sax, 2);
    // The document type is met in the file itself.
    sax.internalSubset = [](void* contexto, const xmlChar* nome, const xmlChar* publico,
                            const xmlChar* sistema) {
        xmlSAX2InternalSubset(contexto, nome, publico, sistema);
        leituraDe(contexto).sistema = reinterpret_cast<const char*>(xmlSAX2GetSystemId(contexto));
    };
    sax.entityDecl = [](void* contexto, const xmlChar* nome, int tipo, const xmlChar* publico,
                        const xmlChar* sistema, xmlChar* valor) {
        xmlSAX2EntityDecl(contexto, nome, tipo, publico, sistema, valor);
        const bool parametro = tipo == XML_INTERNAL_PARAMETER_ENTITY || tipo == XML_EXTERNAL_PARAMETER_ENTITY;
        if (!parametro && predefinidaAceita(contexto, nome))
            return;
        const auto texto = [](const xmlChar* t) {
            return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
        };
        TLeituraDeclaracoes& leitura = leituraDe(contexto);
        TEntidadeDeclarada d;
        d.nome = (parametro ? QLatin1Char('%') : QLatin1Char('&')) + texto(nome) + QLatin1Char(';');
        d.externa = tipo != XML_INTERNAL_GENERAL_ENTITY && tipo != XML_INTERNAL_PARAMETER_ENTITY &&
                    tipo != XML_INTERNAL_PREDEFINED_ENTITY;
        d.sistema = texto(sistema).isEmpty() ? texto(publico) : texto(sistema);
        if (tipo == XML_INTERNAL_GENERAL_ENTITY && valor)
            d.valor = reinterpret_cast<const char*>(valor);
        // A declaration a parameter entity brings has no line of the file.
        d.linha = noDocumento(contexto) ? xmlSAX2GetLineNumber(contexto) : 0;
        leitura.declaradas.push_back(std::move(d));
    };
    sax.startElementNs = [](void* contexto, const xmlChar*, const xmlChar*, const xmlChar*, int,
                            const xmlChar**, int, int, const xmlChar**) {
        leituraDe(contexto).parou = true;
        xmlStopParser(static_cast<xmlParserCtxtPtr>(contexto));
    };
    // What does not parse is the validation's to tell; a fatal error ends the reading here.
    sax.serror = [](void* contexto, xmlErrorPtr erro) {
        if (erro && erro->level == XML_ERR_FATAL)
            leituraDe(contexto).parou = true;
    };
    TLeituraDeclaracoes leitura;
    const QByteArray inicio = f.read(4);
    xmlParserCtxtPtr ctxt = xmlCreatePushParserCtxt(&sax, nullptr, inicio.constData(), int(inicio.size()),
                                                    QFile::encodeName(arquivo).constData());
    if (!ctxt)
        return {};
    ctxt->_private = &leitura;
    xmlCtxtUseOptions(ctxt, XML_PARSE_NONET);
    QByteArray bloco;
    while (!leitura.parou && !(bloco = f.read(1 << 16)).isEmpty())
        xmlParseChunk(ctxt, bloco.constData(), int(bloco.size()), 0);
    if (!leitura.parou)
        xmlParseChunk(ctxt, nullptr, 0, 1);
    xmlCtxtReset(ctxt); // frees the document the parse began
    xmlFreeParserCtxt(ctxt);
    return std::move(leitura.declaradas);
}

// The general entities an entity's text refers to, as the parser reads that text: a character
// reference or one of the five predefined entities is text, not a reference.
std::vector<QString> referenciasDe(const QByteArray& valor) {
    std::vector<QString> r;
    if (!valor.contains('&'))
        return r;
    xmlNodePtr lista = xmlStringGetNodeList(nullptr, reinterpret_cast<const xmlChar*>(valor.constData()));
    for (xmlNodePtr n = lista; n; n = n->next)
        if (n->type == XML_ENTITY_REF_NODE)
            r.push_back(QLatin1Char('&') + QString::fromUtf8(reinterpret_cast<const char*>(n->name)) +
                        QLatin1Char(';'));
    xmlFreeNodeList(lista);
    return r;
}

// The first chain of internal entities whose texts lead back to where it starts ("&a;", "&b;", "&a;");
// empty when none does. Followed depth first in the order of the declarations and of each text, with a
// stack of its own: a chain of any length takes no more of the thread's stack than a short one, and each
// entity is followed once.
QStringList circulo(const std::vector<TEntidadeDeclarada>& declaradas) {
    std::map<QString, size_t> indice; // the first declaration binds
    for (size_t i = 0; i < declaradas.size(); ++i)
        if (declaradas[i].nome.startsWith('&') && !declaradas[i].externa)
            indice.emplace(declaradas[i].nome, i);
    enum TEstado : char { Novo, NoCaminho, Visto };
    std::vector<TEstado> estado(declaradas.size(), Novo);
    struct TPasso {
        size_t entidade;
        std::vector<QString> referencias;
        size_t proxima = 0;
    };
    std::vector<TPasso> caminho;
    for (size_t i = 0; i < declaradas.size(); ++i) {
        const auto primeira = indice.find(declaradas[i].nome);
        if (primeira == indice.end() || estado[primeira->second] != Novo)
            continue;
        estado[primeira->second] = NoCaminho;
        caminho.push_back({primeira->second, referenciasDe(declaradas[primeira->second].valor)});
        while (!caminho.empty()) {
            TPasso& passo = caminho.back();
            if (passo.proxima == passo.referencias.size()) {
                estado[passo.entidade] = Visto;
                caminho.pop_back();
                continue;
            }
            const auto alvo = indice.find(passo.referencias[passo.proxima++]);
            if (alvo == indice.end() || estado[alvo->second] == Visto)
                continue;
            if (estado[alvo->second] == NoCaminho) {
                QStringList volta;
                bool dentro = false;
                for (const TPasso& p : caminho) {
                    dentro = dentro || p.entidade == alvo->second;
                    if (dentro)
                        volta << declaradas[p.entidade].nome;
                }
                return volta << declaradas[alvo->second].nome;
            }
            estado[alvo->second] = NoCaminho;
            caminho.push_back({alvo->second, referenciasDe(declaradas[alvo->second].valor)});
        }
    }
    return {};
}

} // namespace

QString ValidaArquivoEntidade(const TArquivoPreparado& arquivo, const QString& pastaXSD, bool anterior,
                              int exercicio, const QString& esquema, bool* semEsquema) {
    const QString original = arquivo.arquivoDoUsuario();
    const QString mostrado = QDir::toNativeSeparators(original);
    QString escolhido = esquema;
    if (escolhido.isEmpty()) {
        QString procurado;
        escolhido = EscolheEsquemaXSD(ReferenciaEsquema(arquivo.copia), QFileInfo(original).absolutePath(),
                                      pastaXSD, anterior, exercicio, &procurado);
        if (escolhido.isEmpty()) {
            if (semEsquema)
                *semEsquema = true;
            if (!procurado.trimmed().isEmpty())
                return QStringLiteral("Localize o arquivo ") + QDir::toNativeSeparators(procurado);
            // A document that names no schema: a root of another vendor that none of the court's
            // documents has, or one of ours written without its schema location.
            const QString raiz = raizDe(arquivo.copia);
            bool conhecida = false;
            for (const char* r : kRaizes)
                conhecida = conhecida || raiz == QLatin1String(r);
            return QStringLiteral("Localize o arquivo XSD que valida o arquivo ") + mostrado +
                   QStringLiteral(": ele não declara o seu esquema (xsi:schemaLocation)") +
                   (conhecida        ? QStringLiteral(".")
                    : raiz.isEmpty() ? QStringLiteral(" e não foi possível ler o seu elemento raiz.")
                                     : QStringLiteral(" e o seu elemento raiz, \"") + TextoVisivel(raiz) +
                                           QStringLiteral("\", não é o de um documento que o sistema carrega "
                                                          "(CadastrosContabeis, BalanceteContabilGeral ou "
                                                          "DetalheMovimentoMensal)."));
        }
    }
    return mensagemValidacao(arquivo, ValidaXMLComEsquema(arquivo.copia, escolhido));
}

QString VerificaArquivoEntidade(const TArquivoPreparado& arquivo) {
    return mensagemValidacao(arquivo, VerificaBoaFormacao(arquivo.copia));
}

TArquivoPreparado PreparaArquivoEntidade(const QString& arquivo, const QString& pastaTemporaria,
                                         int exercicio) {
    TArquivoPreparado p;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        p.erro = QStringLiteral("Arquivo não encontrado ") + QDir::toNativeSeparators(arquivo) +
                 QStringLiteral("!");
        return p;
    }
    // One pass over the bytes in chunks: the head (prolog and the root's start tag) is rewritten, the rest is
    // converted as it is read.
    constexpr qint64 kBloco = 1 << 20;
    QByteArray bloco = f.read(kBloco);

    const QString mostrado = QDir::toNativeSeparators(arquivo);
    p.original = arquivo;
    const TDeclaracao declaracao = declaracaoDe(bloco);
    if (!declaracao.codificacao) {
        p.erro =
            QStringLiteral("A codificação ") + declaracao.lida() + QStringLiteral(" declarada no arquivo ") +
            mostrado +
            QStringLiteral(" não é suportada ou não corresponde aos seus bytes!!!\rO sistema lê arquivos "
                           "em UTF-8, UTF-16, ISO-8859-1, Windows-1252 e US-ASCII.");
        return p;
    }
    const qsizetype inicio = declaracao.inicio;
    TConversorEntrada conversor(*declaracao.codificacao);
    // Where the reading stopped, in the user's words: the byte, its line and element, and what likely went
    // wrong, the encoding the file declares or the one XML gives a file that declares none.
    auto recusaBytes = [&] {
        const QString elemento = conversor.elementoErro();
        const QString oQue =
            (conversor.byteErro() >= 0 ? QStringLiteral("o byte ") + byteHexa(uint(conversor.byteErro()))
                                       : QStringLiteral("o texto")) +
            QStringLiteral(" da linha ") + QString::number(conversor.linhaErro()) +
            (elemento.isEmpty() ? QString() : QStringLiteral(" (elemento ") + elemento + ')');
        const bool utf8 = declaracao.codificacao == TCodificacaoEntrada::Utf8;
        if (declaracao.declarada)
            p.erro =
                QStringLiteral("O arquivo ") + mostrado + QStringLiteral(" declara a codificação ") +
                declaracao.lida() + QStringLiteral(", mas ") + oQue +
                QStringLiteral(" não é válido nessa codificação!!!\rProvável causa: o arquivo foi gravado "
                               "numa codificação diferente da declarada") +
                (utf8 ? QStringLiteral(" (como a ISO-8859-1 ou a Windows-1252).") : QStringLiteral("."));
        else
            p.erro =
                QStringLiteral("O arquivo ") + mostrado +
                QStringLiteral(" não declara a sua codificação e por isso é lido em ") + declaracao.lida() +
                QStringLiteral(", como manda o XML, mas ") + oQue + QStringLiteral(" não é válido em ") +
                declaracao.lida() +
                QStringLiteral("!!!\rProvável causa: o arquivo foi gravado numa codificação de 8 bits "
                               "(como a ISO-8859-1 ou a Windows-1252) sem declará-la na sua primeira linha, "
                               "como em <?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>.");
        p.copia.clear();
    };

    QByteArray saida;
    bool fim = f.atEnd();
    bool vazio = soBrancos(bloco, inicio, declaracao.utf16);
    if (!conversor.converte(bloco.mid(inicio), saida, fim)) {
        recusaBytes();
        return p;
    }
    // The head: the suite's own file is known by the maker's line, another vendor's root start tag gets the
    // court's namespaces and schema location (whatever shares its line stays), and the declaration becomes
    // the copy's.
    QString cabeca = QString::fromLatin1(saida);
    saida.clear();
    const QStringList linhas = QStringView(cabeca).left(4000).toString().split('\n');
    p.kalvento = linhas.size() > 3 && linhas.at(3).toUpper().contains(QLatin1String("KALVENTO")) ? "S" : "N";
    const QRegularExpressionMatch d = declaracaoXML().match(QStringView(cabeca).left(1 << 10));
    // The copy's lines against the user's: the declaration's line breaks go, the root's change.
    if (d.hasMatch()) {
        p.linhas.antes = p.linhas.depois = int(d.captured(0).count('\n'));
        cabeca.remove(d.capturedStart(), d.capturedLength());
    }
    // Nothing but the declaration so far: the file may be as empty as one of blanks.
    const bool soDeclaracao = d.hasMatch() && cabeca.trimmed().isEmpty();
    if (p.kalvento == "N") {
        for (const char* raiz : kRaizes) {
            const QRegularExpression tag(QStringLiteral("<") + QLatin1String(raiz) +
                                         QStringLiteral("(\\s[^>]*)?>"));
            const QRegularExpressionMatch m = tag.match(QStringView(cabeca).left(1 << 16));
            if (!m.hasMatch())
                continue;
            const QString preparada = RaizPreparada(QLatin1String(raiz), exercicio);
            p.linhas.raiz = 1 + int(QStringView(cabeca).left(m.capturedStart()).count('\n'));
            p.linhas.fimRaiz = p.linhas.raiz + int(preparada.count('\n'));
            p.linhas.depois += int(m.captured(0).count('\n')) - int(preparada.count('\n'));
            cabeca.replace(m.capturedStart(), m.capturedLength(), preparada);
            break;
        }
    }
    cabeca.prepend(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    saida = cabeca.toLatin1();
    cabeca.clear();

    p.copia = QDir(pastaTemporaria).filePath(QStringLiteral("entidade_") + QFileInfo(arquivo).fileName());
    QFile s(p.copia);
    auto falhaEscrita = [&] {
        p.erro = QStringLiteral("Não foi possível preparar uma cópia do arquivo ") + mostrado +
                 QStringLiteral("!");
        p.copia.clear();
    };
    if (!s.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        falhaEscrita();
        return p;
    }
    // What an "&" near a chunk's end leaves waits for the next chunk.
    for (;;) {
        const qsizetype pronto = semECommercialSolto(saida, fim);
        if (s.write(saida.constData(), pronto) != pronto) {
            falhaEscrita();
            return p;
        }
        saida.remove(0, pronto);
        if (fim)
            break;
        bloco = f.read(kBloco);
        fim = f.atEnd();
        vazio = vazio && soBrancos(bloco, 0, declaracao.utf16);
        if (!conversor.converte(bloco, saida, fim)) {
            s.close();
            QFile::remove(s.fileName());
            recusaBytes();
            return p;
        }
    }
    if (!s.flush()) {
        falhaEscrita();
        return p;
    }
    s.close();
    // A file with no XML, or whose document type declares entities, is told as such rather than by what
    // the parser makes of it.
    QString recusa = vazio          ? mensagemVazio(mostrado, f.size(), inicio)
                     : soDeclaracao ? RecusaArquivoVazio(arquivo, mostrado)
                                    : QString();
    if (recusa.isEmpty())
        recusa = RecusaEntidadesDeclaradas(p.copia, mostrado, p.linhas);
    if (!recusa.isEmpty()) {
        QFile::remove(p.copia);
        p.copia.clear();
        p.erro = std::move(recusa);
    }
    return p;
}

QString RecusaEntidadesDeclaradas(const QString& arquivo, const QString& mostrado,
                                  const TMapaLinhas& linhas) {
    const std::vector<TEntidadeDeclarada> declaradas = entidadesDeclaradas(arquivo);
    if (declaradas.empty())
        return {};
    const auto onde = [&](int linha) {
        return QStringLiteral("\rArquivo: ") + mostrado +
               (linha > 0 ? QStringLiteral(", linha ") + QString::number(linhas.original(linha)) : QString());
    };
    const QStringList voltas = circulo(declaradas);
    if (!voltas.isEmpty()) {
        const auto d = std::find_if(declaradas.cbegin(), declaradas.cend(),
                                    [&](const TEntidadeDeclarada& x) { return x.nome == voltas.first(); });
        return QStringLiteral("Referência circular de entidades: a entidade ") +
               TextoVisivel(voltas.first()) + QStringLiteral(" remete a si mesma (") +
               TextoVisivel(voltas.join(QStringLiteral(" → "))) +
               QStringLiteral(") e não tem fim!!!\rO sistema não aceita entidades declaradas no arquivo.") +
               onde(d->linha);
    }
    const TEntidadeDeclarada& d = declaradas.front();
    if (d.externa)
        return QStringLiteral("O arquivo declara a entidade externa ") + TextoVisivel(d.nome) +
               (d.sistema.isEmpty() ? QString()
                                    : QStringLiteral(", que remete a \"") + TextoVisivel(d.sistema) + '"') +
               QStringLiteral(", e o sistema não aceita entidades externas!!!") + onde(d.linha);
    return QStringLiteral("O arquivo declara a entidade ") + TextoVisivel(d.nome) +
           QStringLiteral(
               " no seu DOCTYPE, e o sistema não aceita entidades declaradas no arquivo!!!\rGrave o "
               "arquivo com o texto da entidade no lugar de cada ") +
           TextoVisivel(d.nome) + '.' + onde(d.linha);
}

QString RecusaArquivoVazio(const QString& arquivo, const QString& mostrado) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bloco = f.read(1 << 16);
    const qsizetype marca = marcaDeOrdem(bloco);
    const qsizetype declaracao = fimDaDeclaracao(bloco);
    const bool utf16 = declaracaoDe(bloco).utf16;
    qsizetype desde = std::max(marca, declaracao);
    do {
        if (!soBrancos(bloco, desde, utf16))
            return {};
        desde = 0;
    } while (!(bloco = f.read(1 << 16)).isEmpty());
    return mensagemVazio(mostrado, f.size(), marca, declaracao > 0);
}

QString PontoDeCodigo(char32_t u) {
    return QStringLiteral("U+") + QString::number(uint(u), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

bool CaractereInvisivel(char32_t u) {
    return (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || (u >= 0x7F && u < 0xA0);
}

QString TextoVisivel(const QString& texto) {
    QString r;
    int n = 0;
    for (const char32_t u : texto.toUcs4()) {
        if (++n > 60)
            break;
        r += CaractereInvisivel(u) ? QLatin1Char('[') + PontoDeCodigo(u) + QLatin1Char(']')
                                   : QString::fromUcs4(&u, 1);
    }
    return r;
}

QString CausaProvavelC1(const QString& texto, const QString& arquivo) {
    const qsizetype c1 = primeiroC1(texto);
    if (c1 < 0)
        return {};
    QFile f(arquivo);
    return causaControle(texto, c1, declaracaoDe(f.open(QIODevice::ReadOnly) ? f.read(1024) : QByteArray()));
}

QString TMapaLinhas::noTextoOriginal(const QString& texto) const {
    // The parser's texts that give a line: "Opening and ending tag mismatch: a line 5 and b", "Premature end
    // of data in tag a line 5", "Couldn't find end of Start Tag a line 5"; a value the text quotes stays.
    static const QRegularExpression kLinha(
        QStringLiteral("(?:mismatch: |data in tag |Start Tag )\\S+ line (\\d+)\\b"));
    QString r;
    qsizetype desde = 0;
    for (auto it = kLinha.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        bool ok = false;
        const int linha = m.captured(1).toInt(&ok);
        r += QStringView(texto).mid(desde, m.capturedStart(1) - desde);
        r += ok ? QString::number(original(linha)) : m.captured(1);
        desde = m.capturedEnd(1);
    }
    r += QStringView(texto).mid(desde);
    return r;
}

int TMapaLinhas::original(int linhaCopia) const {
    if (linhaCopia <= 0)
        return linhaCopia;
    if (raiz == 0 || linhaCopia < raiz)
        return linhaCopia + antes;
    if (linhaCopia <= fimRaiz)
        return raiz + antes;
    return linhaCopia + depois;
}
