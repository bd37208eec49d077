#include "entities/TCarregaXMLEntidade.h"
#include "bindings/TDocumentoMensal.h"
#include "core/Codificacao.h"
#include "core/Funcoes.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TErroZeltra.h"
#include "core/TEscopoTransacao.h"
#include "core/TValidadorXSD.h"
#include "core/TValor.h"
#include "entities/TTiposCargaEntidade.h"
#include "monthly/TDmBalanceteZELTRA.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringConverter>
#include <QVariantMap>
#include <algorithm>
#include <cstdio>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlreader.h>
#include <map>
#include <optional>

namespace {

// A check of the file that refuses the load: its message is the whole report.
class TRecusaCarga : public TErroZeltra {
public:
    using TErroZeltra::TErroZeltra;
};

// The element's name as written in the file, prefix included.
QString nomeBruto(const xmlNode* n) {
    if (!n || n->type != XML_ELEMENT_NODE)
        return {};
    QString nome = QString::fromUtf8(reinterpret_cast<const char*>(n->name));
    if (n->ns && n->ns->prefix)
        nome = QString::fromUtf8(reinterpret_cast<const char*>(n->ns->prefix)) + ':' + nome;
    return nome;
}

QString nomeQualificado(const xmlNode* n) {
    QString r = nomeBruto(n);
    for (QChar& c : r)
        if (c >= 'a' && c <= 'z')
            c = QChar(c.unicode() - 32);
    return r;
}

bool elementoTexto(const xmlNode* n) {
    return n->children && !n->children->next && n->children->type == XML_TEXT_NODE;
}

QString textoDe(const xmlNode* n) {
    if (elementoTexto(n))
        return QString::fromUtf8(reinterpret_cast<const char*>(n->children->content));
    xmlChar* c = xmlNodeGetContent(n);
    const QString t = QString::fromUtf8(reinterpret_cast<const char*>(c));
    xmlFree(c);
    return t;
}

QString doisDigitos(int mes) {
    return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

// A code read as a number and written with at least `digitos` digits.
QString codigoComDigitos(const QString& texto, int digitos, const QString& elemento) {
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    if (!ok || v < 0 || v > 1e15)
        throw TRecusaCarga(QStringLiteral("Valor \"") + texto +
                           QStringLiteral("\" não numérico no elemento ") + elemento + QStringLiteral("!!!"));
    return QStringLiteral("%1").arg(static_cast<qlonglong>(v + 0.5), digitos, 10, QLatin1Char('0'));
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
    explicit TConversorEntrada(TCodificacaoEntrada c)
        : c_(c),
          utf16_(c == TCodificacaoEntrada::Utf16BE ? QStringConverter::Utf16BE : QStringConverter::Utf16LE) {}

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
            return true;
        case TCodificacaoEntrada::Cp1252: {
            saida.reserve(saida.size() + entrada.size());
            for (qsizetype i = 0; i < entrada.size(); ++i) {
                const auto b = static_cast<unsigned char>(entrada.at(i));
                if (b < 0x80 || b >= 0xA0) {
                    saida.append(static_cast<char>(b));
                    continue;
                }
                const QString c = Codificacao::deCp1252(QByteArray(1, static_cast<char>(b)));
                // The five bytes the code page leaves undefined come back as themselves.
                if (c.at(0).unicode() < 0x100)
                    return falhaEm(entrada, i);
                poeCaractere(saida, c.at(0).unicode());
            }
            contaLinhas(entrada, entrada.size());
            return true;
        }
        case TCodificacaoEntrada::Utf8:
            return utf8(entrada, saida, fim);
        case TCodificacaoEntrada::Utf16LE:
        case TCodificacaoEntrada::Utf16BE: {
            const QString t = utf16_(entrada);
            if (utf16_.hasError() || (fim && t.isEmpty() && !entrada.isEmpty()))
                return falhaEm(entrada, 0);
            for (qsizetype i = 0; i < t.size(); ++i) {
                char32_t c = t.at(i).unicode();
                if (t.at(i).isHighSurrogate() && i + 1 < t.size() && t.at(i + 1).isLowSurrogate())
                    c = QChar::surrogateToUcs4(t.at(i), t.at(i + 1)), ++i;
                poeCaractere(saida, c);
            }
            return true;
        }
        }
        return true;
    }

    qint64 linhaErro() const { return linha_; }

private:
    void contaLinhas(const QByteArray& b, qsizetype ate) {
        linha_ += std::count(b.cbegin(), b.cbegin() + ate, '\n');
    }
    bool falhaEm(const QByteArray& b, qsizetype i) {
        contaLinhas(b, i);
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

    TCodificacaoEntrada c_;
    QStringDecoder utf16_;
    QByteArray pendente_;
    qint64 linha_ = 1;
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

} // namespace

QString ValidaArquivoEntidade(const QString& copia, const QString& pastaDocumento, const QString& pastaXSD,
                              bool anterior, int exercicio, const QString& esquema, bool* semEsquema) {
    QString escolhido = esquema;
    if (escolhido.isEmpty()) {
        QString procurado;
        escolhido = EscolheEsquemaXSD(ReferenciaEsquema(copia), pastaDocumento, pastaXSD, anterior, exercicio,
                                      &procurado);
        if (escolhido.isEmpty()) {
            if (semEsquema)
                *semEsquema = true;
            return QStringLiteral("Localize o arquivo ") + procurado;
        }
    }
    return ValidaXMLComEsquema(copia, escolhido).mensagem();
}

QString TipoDescritorCarga(TTipoArquivoCarga tipo) {
    return tipo == TTipoArquivoCarga::Cadastros         ? QStringLiteral("CADASTRO")
           : tipo == TTipoArquivoCarga::ContasContabeis ? QStringLiteral("CONTABIL")
                                                        : QStringLiteral("CORRENTE");
}

QString SqlEntidadesCarga(bool anterior) {
    return QStringLiteral(
               "SELECT EMPRESA, NOME, INCORPORADO, INCORPORADO_DETALHADO, (SELECT FIRST 1 DATAE FROM "
               "CONDIA_TCE B WHERE B.UG = TABEMPRESA.EMPRESA AND B.IE >= 33) LANC_FINAL FROM TABEMPRESA "
               "WHERE ") +
           (anterior
                ? QStringLiteral("((TIPO = 1 AND EMPRESA IN (SELECT CADCLI.EMPRESA FROM CADCLI)) OR "
                                 "(GERA_ZELTRA = 'S') OR (EMPRESA IN (SELECT CADCLI.EMPRESA FROM CADCLI)))")
                : QStringLiteral("TIPO <> '1' AND TIPO IS NOT NULL")) +
           QStringLiteral(" ORDER BY NOME");
}

TEntidadeCarga ProcuraEntidadeCarga(TDM& dm, const QString& entidade, bool anterior) {
    TEntidadeCarga r;
    bool ok = false;
    const int numero = entidade.trimmed().toInt(&ok);
    if (!ok)
        return r;
    TConsulta q(
        dm.Conexao,
        anterior
            ? QStringLiteral("SELECT EMPRESA, NOME, (SELECT FIRST 1 EMPRESA FROM CADCLI) CLIENTE FROM "
                             "TABEMPRESA WHERE ((TIPO = 1 AND EMPRESA IN (SELECT CADCLI.EMPRESA FROM "
                             "CADCLI)) OR (GERA_ZELTRA = 'S') OR (EMPRESA IN (SELECT CADCLI.EMPRESA FROM "
                             "CADCLI))) AND EMPRESA = ?")
            : QStringLiteral("SELECT EMPRESA, NOME, EMPRESA CLIENTE FROM TABEMPRESA WHERE TIPO <> '1' "
                             "AND EMPRESA = ?"));
    q.setParam(0, numero);
    q.abre();
    if (q.eof())
        return r;
    r.encontrada = true;
    r.nome = q.texto("NOME");
    r.outraQueCliente = anterior && q.inteiro("EMPRESA") != q.inteiro("CLIENTE");
    return r;
}

QList<int> MesesCarregados(TDM& dm, const QString& entidade, TTipoArquivoCarga tipo, bool anterior) {
    QList<int> meses;
    bool ok = false;
    const int numero = entidade.trimmed().toInt(&ok);
    if (!ok)
        return meses;
    const int ano = dm.Exercicio().toInt() - (anterior ? 1 : 0);
    TConsulta q(dm.Conexao,
                "SELECT DISTINCT MES FROM DESCRITOR WHERE EXERC = ? AND ENTIDADE_QORN = ? AND TIPO = ?");
    q.setParam(0, ano);
    q.setParam(1, numero);
    q.setParam(2, TipoDescritorCarga(tipo));
    for (q.abre(); !q.eof(); q.proximo()) {
        const int m = q.texto("MES").toInt(&ok);
        if (ok)
            meses << m;
    }
    return meses;
}

QString RETORNA_APLICACAO(const QString& codigo, int exercicio) {
    if (codigo.trimmed().isEmpty())
        return {};
    const int L = codigo.size();
    auto detalhe = [&](int inicio, int tamanho) {
        QString d = codigo.mid(inicio, tamanho).trimmed();
        if (d.isEmpty())
            d = QStringLiteral("0");
        bool ok = false;
        const int v = d.toInt(&ok);
        if (!ok)
            throw TRecusaCarga(QStringLiteral("Código de aplicação \"") + codigo +
                               QStringLiteral("\" inválido!!!"));
        return v;
    };
    if (exercicio <= 2020) {
        if (L == 6 || L > 7)
            return codigo;
        if (L == 7) {
            const int v = detalhe(3, 4);
            return v < 1000 ? codigo.left(3) + QStringLiteral("%1").arg(v, 3, 10, QLatin1Char('0'))
                            : codigo.left(3) + codigo.mid(3, 4).trimmed();
        }
        return codigo.left(3) + QStringLiteral("%1").arg(detalhe(3, 3), 3, 10, QLatin1Char('0'));
    }
    if (L >= 7)
        return codigo;
    return codigo.left(3) + QStringLiteral("%1").arg(detalhe(3, 4), 4, 10, QLatin1Char('0'));
}

TArquivoPreparado PreparaArquivoEntidade(const QString& arquivo, const QString& pastaTemporaria,
                                         bool anterior, int exercicio) {
    TArquivoPreparado p;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        p.erro = QStringLiteral("Arquivo não encontrado ") + arquivo + QStringLiteral("!");
        return p;
    }
    // One pass over the bytes in chunks: the head (prolog and the root's start tag) is rewritten, the rest is
    // converted as it is read.
    constexpr qint64 kBloco = 1 << 20;
    QByteArray bloco = f.read(kBloco);

    // The encoding: a byte-order mark, else the declaration, else UTF-8.
    qsizetype inicio = 0;
    std::optional<TCodificacaoEntrada> codificacao;
    QByteArray nome;
    const bool utf16LE = bloco.startsWith("\xFF\xFE") || bloco.startsWith(QByteArray("<\0?\0", 4));
    const bool utf16BE = bloco.startsWith("\xFE\xFF") || bloco.startsWith(QByteArray("\0<\0?", 4));
    static const QRegularExpression kDeclaracao(
        QStringLiteral("^\\s*<\\?xml\\s[^>]*?encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    if (utf16LE || utf16BE) {
        inicio = bloco.startsWith("\xFF\xFE") || bloco.startsWith("\xFE\xFF") ? 2 : 0;
        codificacao = utf16LE ? TCodificacaoEntrada::Utf16LE : TCodificacaoEntrada::Utf16BE;
        QStringDecoder d(utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        const QString cabeca = d(bloco.mid(inicio, 400));
        const QRegularExpressionMatch m = kDeclaracao.match(cabeca);
        nome = m.hasMatch() ? m.captured(1).toLatin1() : QByteArray("UTF-16");
        const auto declarada = codificacaoDeclarada(nome);
        if (!declarada ||
            (*declarada != TCodificacaoEntrada::Utf16LE && *declarada != TCodificacaoEntrada::Utf16BE))
            codificacao.reset();
    } else {
        if (bloco.startsWith("\xEF\xBB\xBF"))
            inicio = 3;
        const QRegularExpressionMatch m = kDeclaracao.match(QString::fromLatin1(bloco.mid(inicio, 400)));
        nome = m.hasMatch() ? m.captured(1).toLatin1() : QByteArray("UTF-8");
        codificacao = codificacaoDeclarada(nome);
        // A UTF-16 name over single bytes, or any other name after a UTF-8 mark, is not what the bytes are.
        if (codificacao &&
            (*codificacao == TCodificacaoEntrada::Utf16LE || *codificacao == TCodificacaoEntrada::Utf16BE ||
             (inicio == 3 && *codificacao != TCodificacaoEntrada::Utf8)))
            codificacao.reset();
    }
    if (!codificacao) {
        p.erro = QStringLiteral("A codificação \"") + QString::fromLatin1(nome.left(40)) +
                 QStringLiteral("\" declarada no arquivo ") + arquivo +
                 QStringLiteral(" não é suportada ou não corresponde aos seus bytes!!!");
        return p;
    }
    TConversorEntrada conversor(*codificacao);
    auto recusaBytes = [&] {
        p.erro = QStringLiteral("O arquivo ") + arquivo +
                 QStringLiteral(" tem bytes inválidos para a codificação \"") +
                 QString::fromLatin1(nome.left(40)) + QStringLiteral("\" que declara (linha ") +
                 QString::number(conversor.linhaErro()) + QStringLiteral(")!!!");
        p.copia.clear();
    };

    QByteArray saida;
    bool fim = f.atEnd();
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
    static const QRegularExpression kSoDeclaracao(QStringLiteral("^\\s*<\\?xml[^>]*\\?>"));
    const QRegularExpressionMatch d = kSoDeclaracao.match(QStringView(cabeca).left(1 << 10));
    if (d.hasMatch())
        cabeca.remove(d.capturedStart(), d.capturedLength());
    if (p.kalvento == "N") {
        for (const char* raiz : kRaizes) {
            const QRegularExpression tag(QStringLiteral("<") + QLatin1String(raiz) +
                                         QStringLiteral("(\\s[^>]*)?>"));
            const QRegularExpressionMatch m = tag.match(QStringView(cabeca).left(1 << 16));
            if (!m.hasMatch())
                continue;
            cabeca.replace(m.capturedStart(), m.capturedLength(),
                           RaizPreparada(QLatin1String(raiz), exercicio));
            break;
        }
    }
    (void)anterior; // the schema of a closing file is the exercise before's in either mode
    cabeca.prepend(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    saida = cabeca.toLatin1();
    cabeca.clear();

    p.copia = QDir(pastaTemporaria).filePath(QStringLiteral("entidade_") + QFileInfo(arquivo).fileName());
    QFile s(p.copia);
    auto falhaEscrita = [&] {
        p.erro =
            QStringLiteral("Não foi possível preparar uma cópia do arquivo ") + arquivo + QStringLiteral("!");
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
    return p;
}

struct TCarregaXMLEntidade::Impl {
    TDM& dm;
    std::function<void(const QString&)> progresso;
    TEscolhasCarga e;
    int entidade = 0;
    int exercicio = 0;
    QString est, anoAtual;
    int entidadeZeltraPadrao = 0;
    bool fazMscDepara = false;
    // walk state
    int situacao = 0;
    QString exerc;
    bool conjunto = false;
    int entidadeZeltra = 0;
    int entidadeQorn = 0;
    bool entidadeVista = false;
    bool gravar = true;
    QString nati, natf;
    QVariantMap linhaBalancete;
    QHash<QString, QString> catecDePara;
    bool catecCarregado = false;
    // Looked up once per run, on first use: the chart's expense classifications, the commitments
    // carried over, the municipality's agreements and the entity's kind.
    std::optional<QHash<QString, bool>> catecs;
    std::optional<QHash<QString, QVariantMap>> restos;
    std::optional<QHash<QString, QVariantMap>> convenios;
    std::optional<std::pair<int, QString>> tipoEntidade;
    QHash<QString, QHash<QString, TInfoCampo>> camposDe;
    std::map<QString, std::unique_ptr<TConsulta>> insercoes;

    Impl(TDM& d, std::function<void(const QString&)> p) : dm(d), progresso(std::move(p)) {}

    void mostra(const char* texto) {
        if (texto && progresso)
            progresso(QString::fromUtf8(texto));
    }

    // The rows the statement changed.
    int executaSql(const QString& sql, const QVariantList& parametros) {
        TConsulta q(dm.Conexao, sql);
        for (int i = 0; i < parametros.size(); ++i)
            q.setParam(i, parametros.at(i));
        return q.executa();
    }

    QString anoRemocao() const { return QString::number(e.anterior ? exercicio - 1 : exercicio); }

    // A staging table the database lacks holds no earlier load; writing to it is what fails.
    QStringList existentes(const QStringList& tabelas) {
        QStringList r;
        TConsulta q(dm.Conexao, "SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?");
        for (const QString& t : tabelas) {
            q.setParam(0, t);
            q.abre();
            if (!q.eof())
                r << t;
            q.fecha();
        }
        return r;
    }

    // The rows removed, the DESCRITOR row included.
    int apagaTabela() {
        const QString tipo = e.tipo == TTipoArquivoCarga::Cadastros         ? "CADASTRO"
                             : e.tipo == TTipoArquivoCarga::ContasContabeis ? "CONTABIL"
                                                                            : "CORRENTE";
        const QString mm = doisDigitos(e.mes);
        const QString ano = anoRemocao();
        int linhas =
            executaSql("DELETE FROM DESCRITOR WHERE ENTIDADE_QORN = ? AND MES = ? AND EXERC = ? AND TIPO = ?",
                       {entidade, mm, ano.toInt(), tipo});
        if (e.tipo == TTipoArquivoCarga::Cadastros) {
            for (const QString& t : existentes(TabelasCadastro()))
                linhas +=
                    executaSql("DELETE FROM " + t +
                                   " WHERE ENTIDADE_QORN = ? AND MES = ? AND (EXERC = ? OR EXERC IS NULL)",
                               {entidade, mm, ano});
        } else if (e.tipo == TTipoArquivoCarga::ContasContabeis) {
            linhas += executaSql("DELETE FROM CONPLA_TCE_MES WHERE UG = ? AND MES = ?", {entidade, e.mes});
        } else {
            for (const QString& t : existentes(TabelasContaCorrente()))
                linhas +=
                    executaSql("DELETE FROM " + t + " WHERE ENTIDADE_QORN = ? AND MES = ? AND EXERC = ?",
                               {entidade, mm, ano});
        }
        return linhas;
    }

    const QHash<QString, TInfoCampo>& campos(const QString& tabela) {
        auto it = camposDe.find(tabela);
        if (it != camposDe.end())
            return *it;
        QHash<QString, TInfoCampo> c;
        try {
            TConsulta q(dm.Conexao, "SELECT * FROM " + tabela + " WHERE 1 = 0");
            q.abre();
            for (const TInfoCampo& i : q.campos())
                c.insert(i.nome.toUpper(), i);
            q.fecha();
        } catch (const std::exception& ex) {
            throw TRecusaCarga(QStringLiteral("Tabela ") + tabela + QStringLiteral(" não encontrada!!!\r") +
                               TextoDoErro(ex));
        }
        return *camposDe.insert(tabela, c);
    }

    // One staging row: its columns come from the kind tables, its values are bound.
    void insere(const QString& tabela, const QVariantMap& linha) {
        const QHash<QString, TInfoCampo>& info = campos(tabela);
        QStringList colunas;
        QVariantList valores;
        for (auto it = linha.cbegin(); it != linha.cend(); ++it) {
            const auto c = info.constFind(it.key());
            if (c == info.cend())
                throw TRecusaCarga(QStringLiteral("Campo ") + it.key() +
                                   QStringLiteral(" não encontrado na tabela ") + tabela +
                                   QStringLiteral("!!!"));
            const QVariant& v = it.value();
            const QString texto = v.toString();
            auto recusa = [&](const char* porque) {
                return TRecusaCarga(QStringLiteral("Valor \"") + texto.left(60) + QStringLiteral("\" ") +
                                    QString::fromUtf8(porque) + QStringLiteral(" para o campo ") + it.key() +
                                    QStringLiteral(" da tabela ") + tabela + QStringLiteral("!!!"));
            };
            QVariant valor;
            switch (c->tipo) {
            case TTipoCampo::Inteiro:
            case TTipoCampo::Inteiro64: {
                if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
                    valor = v;
                    break;
                }
                if (texto.trimmed().isEmpty())
                    continue;
                bool ok = false;
                const qlonglong n = texto.trimmed().toLongLong(&ok);
                if (!ok || (c->tipo == TTipoCampo::Inteiro && (n > 2147483647LL || n < -2147483648LL)))
                    throw recusa("não numérico");
                valor = n;
                break;
            }
            case TTipoCampo::Decimal:
            case TTipoCampo::Real: {
                if (v.canConvert<TValor>() && v.userType() == qMetaTypeId<TValor>()) {
                    valor = v;
                    break;
                }
                if (texto.trimmed().isEmpty())
                    continue;
                try {
                    valor = QVariant::fromValue(TValor::deTexto(texto));
                } catch (const std::exception&) {
                    throw recusa("não numérico");
                }
                break;
            }
            default: {
                // The database's code page holds the text as the writer would write it, never a "?".
                QString semEquivalente;
                const QString mapeado = Codificacao::paraTextoCp1252(texto, &semEquivalente);
                if (!semEquivalente.isEmpty())
                    throw TRecusaCarga(QStringLiteral("Caractere \"") + semEquivalente +
                                       QStringLiteral("\" sem equivalente no banco de dados no valor \"") +
                                       texto.left(60) + QStringLiteral("\" do campo ") + it.key() +
                                       QStringLiteral(" da tabela ") + tabela + QStringLiteral("!!!"));
                if (c->tamanho > 0 && mapeado.size() > c->tamanho)
                    throw recusa("maior que o tamanho");
                valor = mapeado;
            }
            }
            colunas << it.key();
            valores << valor;
        }
        QStringList marcas;
        for (int i = 0; i < colunas.size(); ++i)
            marcas << QStringLiteral("?");
        const QString sql =
            "INSERT INTO " + tabela + " (" + colunas.join(", ") + ") VALUES (" + marcas.join(", ") + ")";
        std::unique_ptr<TConsulta>& q = insercoes[sql];
        if (!q)
            q = std::make_unique<TConsulta>(dm.Conexao, sql);
        for (int i = 0; i < valores.size(); ++i)
            q->setParam(i, valores.at(i));
        q->executa();
    }

    [[noreturn]] void recusa(const QString& mensagem) {
        situacao = 99;
        throw TRecusaCarga(mensagem);
    }

    void verificaRaiz(const QString& nome) {
        mostra("Verificando Arquivo...");
        QStringList aceitas;
        if (e.tipo == TTipoArquivoCarga::Cadastros)
            aceitas = {"CADASTROSCONTABEIS"};
        else if (e.tipo == TTipoArquivoCarga::ContasContabeis)
            aceitas = {"BALANCETECONTABILGERAL", "BALANCETECONTABILGERAL_13", "BALANCETECONTABILGERAL_14"};
        else
            aceitas = {"DETALHEMOVIMENTOMENSAL", "DETALHEMOVIMENTOMENSAL_13", "DETALHEMOVIMENTOMENSAL_14"};
        if (!aceitas.contains(nome))
            recusa(QStringLiteral("Arquivo XML não é referente ao Arquivo Selecionado!!!"));
        situacao = 1;
    }

    void cabecalho(const QString& nome, const QString& texto) {
        if (nome == "GEN:ANOEXERCICIO") {
            mostra("Verificando Ano Exercício...");
            exerc = texto;
            // A file of another exercise, registers included: the removal and the documents of the month
            // know the rows of the expected exercise only.
            const QString esperado = QString::number(e.anterior ? exercicio - 1 : exercicio);
            if (texto != esperado)
                recusa(QStringLiteral("Arquivo XML não é referente ao Exercício de ") + esperado +
                       QStringLiteral("!!!\rO arquivo é do Exercício de ") + texto + QStringLiteral("."));
        } else if (nome == "GEN:MESEXERCICIO") {
            mostra("Verificando Mês...");
            bool ok = false;
            const int mes = texto.trimmed().toInt(&ok);
            if (!ok || mes != e.mes)
                recusa(QStringLiteral("Arquivo XML não é referente ao Mês Selecionado!!!"));
        } else if (nome == "GEN:TIPODOCUMENTO") {
            conjunto = texto.toUpper().contains(QLatin1String("CONJUNTO"));
        } else if (nome == "GEN:ENTIDADE") {
            mostra("Verificando Entidade...");
            if (conjunto) {
                entidadeZeltra = entidadeZeltraPadrao;
                entidadeQorn = entidade;
            } else {
                bool ok = false;
                const int codigo = texto.trimmed().toInt(&ok);
                TConsulta q(dm.Conexao, "SELECT EMPRESA FROM TABEMPRESA WHERE CODZELTRA = ?");
                q.setParam(0, codigo);
                q.abre();
                if (!ok || q.eof())
                    recusa(QStringLiteral("Código da Entidade do Zeltra não Encontrada!!!"));
                if (q.inteiro("EMPRESA") != entidade)
                    recusa(QStringLiteral("XML selecionado não pertence a Entidade selecionada!!!"));
                entidadeZeltra = codigo;
                entidadeQorn = entidade;
            }
            entidadeVista = true;
        }
    }

    // Records are stored only under a header that named the entity and the exercise.
    void exigeCabecalho() {
        if (!entidadeVista || exerc.trimmed().isEmpty())
            recusa(QStringLiteral("Arquivo XML sem Descritor com o Exercício e a Entidade!!!"));
    }

    static bool paiConfere(const char* regra, const QString& pai) {
        if (!regra)
            return true;
        const QString r = QLatin1String(regra);
        if (r.startsWith('!'))
            return pai != r.mid(1);
        return r.split('|').contains(pai);
    }

    QString despesa(const QString& texto) {
        if (!e.anterior)
            return texto;
        if (!catecCarregado) {
            catecCarregado = true;
            if (!dm.ConexaoPCASP.conectado())
                dm.ConexaoPCASP.conectar();
            TConsulta q(dm.ConexaoPCASP,
                        "SELECT CATEC_ANT, CATEC_ATUAL FROM CORRELACAO_DESPESA WHERE UF = 'SP' AND ANO = ?");
            q.setParam(0, exercicio);
            for (q.abre(); !q.eof(); q.proximo())
                catecDePara.insert(q.texto("CATEC_ANT").trimmed(), q.texto("CATEC_ATUAL").trimmed());
        }
        const auto it = catecDePara.constFind(SomenteNumeros(texto));
        return it != catecDePara.cend() ? *it : texto;
    }

    QString receita(const QString& texto) {
        if (!e.anterior)
            return texto;
        if (exercicio == 2017)
            return texto == "12202900" ? QStringLiteral("12300000") : texto;
        QString c = texto.trimmed();
        if (exercicio == 2022) {
            c += "00";
            if (c.size() >= 8 && c.at(7) == '9')
                c = c.left(7) + "3" + "00";
        }
        return dm.Retorna_codre_correlacao(c, false, exercicio >= 2023).left(8);
    }

    bool invertido(const QVariantMap& linha) {
        const QString anterior = linha.value("CONTA_ANTERIOR").toString();
        return e.anterior && !anterior.trimmed().isEmpty() &&
               dm.InverteOrigemCorrelacao(anterior, est, anoAtual, "N") == "S";
    }

    QString converte(TConversaoCarga conversao, const QString& texto, const QString& elemento) {
        switch (conversao) {
        case TConversaoCarga::Aplicacao:
            return RETORNA_APLICACAO(texto, exercicio);
        case TConversaoCarga::DoisDigitos:
            return codigoComDigitos(texto, 2, elemento);
        case TConversaoCarga::QuatroDigitos:
            return codigoComDigitos(texto, 4, elemento);
        case TConversaoCarga::Despesa:
            return despesa(texto);
        case TConversaoCarga::Receita:
            return receita(texto);
        case TConversaoCarga::Corte255:
            return texto.left(255);
        case TConversaoCarga::TipoConvenio:
            try {
                return ConverteTipoConvenio(texto, est, exercicio);
            } catch (const std::exception&) {
                throw TRecusaCarga(QStringLiteral("Valor \"") + texto.left(60) +
                                   QStringLiteral("\" não numérico no elemento ") + elemento +
                                   QStringLiteral("!!!"));
            }
        case TConversaoCarga::Digitos:
            return SomenteNumeros(texto);
        case TConversaoCarga::DigitosDoisDigitos: {
            const QString digitos = SomenteNumeros(texto);
            if (digitos.isEmpty())
                throw TRecusaCarga(QStringLiteral("Valor \"") + texto.left(60) +
                                   QStringLiteral("\" não numérico no elemento ") + elemento +
                                   QStringLiteral("!!!"));
            return codigoComDigitos(digitos, 2, elemento);
        }
        case TConversaoCarga::Texto:
        case TConversaoCarga::Orgao:
        case TConversaoCarga::Fundeb:
        case TConversaoCarga::NaoFundeb:
            break;
        }
        return texto;
    }

    // Whether a completion applies in this run: its exercise, and the previous-year mode where it needs it.
    bool ativo(const TRegraComplemento& c) const {
        if (c.exercicio != 0 && exercicio != c.exercicio)
            return false;
        return e.anterior || (c.regra != TComplementoCarga::FonteDoConvenio &&
                              c.regra != TComplementoCarga::FonteDaEntidade);
    }

    // A column the entity's kind decides is not read from the file.
    bool fixada(const TTipoCarga& tipo, const QString& coluna) const {
        for (const TRegraComplemento& c : tipo.complementos)
            if (c.regra == TComplementoCarga::FonteDaEntidade && coluna == QLatin1String(c.coluna) &&
                ativo(c))
                return true;
        return false;
    }

    void aplicaRegras(const TTipoCarga& tipo, const QString& nome, const QString& pai, const QString& texto,
                      QVariantMap& linha) {
        for (const TRegraCarga& r : tipo.regras) {
            if (nome != QLatin1String(r.elemento) || !paiConfere(r.pai, pai))
                continue;
            const QString coluna = QLatin1String(r.coluna);
            if ((r.desde != 0 && exercicio < r.desde) || fixada(tipo, coluna))
                continue;
            linha[coluna] = converte(r.conversao, texto, nome);
            if (r.conversao == TConversaoCarga::Orgao)
                linha["ENTIDADE_ZELTRA"] = texto;
            else if (r.conversao == TConversaoCarga::Fundeb)
                linha["FUNDEB"] = "S";
            else if (r.conversao == TConversaoCarga::NaoFundeb)
                linha["FUNDEB"] = "N";
        }
    }

    // The expense-classification check: whether the chart lets a classification stand in a staged row.
    bool verificaCatec(const QString& catec) {
        if (!catecs) {
            QHash<QString, bool> h;
            if (!dm.ConexaoPCASP.conectado())
                dm.ConexaoPCASP.conectar();
            TConsulta q(
                dm.ConexaoPCASP,
                "SELECT SUBSTRING(A.CATEC FROM 1 FOR 8) AS CATEC, A.TIPO, A.EXCLUIDO, A.PERMITE_RESTOS "
                "FROM TABCATEC A WHERE UF = 'SP' AND ANO = ? ORDER BY A.CATEC");
            q.setParam(0, exercicio);
            for (q.abre(); !q.eof(); q.proximo()) {
                const QString codigo = q.texto("CATEC");
                if (h.contains(codigo))
                    continue;
                const bool permiteRestos = q.texto("PERMITE_RESTOS").trimmed() == "S";
                const QString excluido = q.texto("EXCLUIDO").trimmed();
                h.insert(codigo, q.texto("TIPO").trimmed() == "S"
                                     ? permiteRestos
                                     : (excluido.isEmpty() || excluido == "N" || permiteRestos));
            }
            catecs = std::move(h);
        }
        return catecs->value(catec, false);
    }

    static QString numeroOuTexto(const QVariant& v) {
        bool ok = false;
        const int n = v.toString().trimmed().toInt(&ok);
        return ok ? QString::number(n) : v.toString().trimmed();
    }

    // The commitment carried over that a staged commitment row names: number, its year, budget and
    // executing units and entity. Empty when there is none.
    QVariantMap resto(const QVariantMap& linha) {
        auto chave = [](const QVariant& numero, const QVariant& ano, const QVariant& uo, const QVariant& ue,
                        const QVariant& empresa) {
            return QStringList{numero.toString().trimmed(), ano.toString().trimmed(), numeroOuTexto(uo),
                               numeroOuTexto(ue), numeroOuTexto(empresa)}
                .join(QChar(0x1f));
        };
        if (!restos) {
            QHash<QString, QVariantMap> h;
            TConsulta q(
                dm.Conexao,
                "SELECT COALESCE(A.NEMPG_XML, CAST(A.NEMPG AS VARCHAR(20))) NEMPG, "
                "COALESCE(C.TIPO, '00') AS CONVENIO_TIPO, COALESCE(D.TIPOCO, A.CONTRATO_TIPO, '99') AS "
                "CONTRATO_TIPO, A.ANO_RESTO, A.CATEC_ANT, A.UO_ZELTRA, A.UE_ZELTRA, B.EMPRESA FROM DESPES A "
                "INNER JOIN DESDIS B ON B.FICHA = A.FICHA LEFT JOIN CADCONV C ON C.CONVENIO = A.CONVENIO "
                "LEFT JOIN CONTRATOS D ON D.CODIGO = A.CONTRATO WHERE B.BALCO LIKE '3211%' "
                "ORDER BY A.PKEMP");
            for (q.abre(); !q.eof(); q.proximo()) {
                const QString k = chave(q.valor("NEMPG"), q.valor("ANO_RESTO"), q.valor("UO_ZELTRA"),
                                        q.valor("UE_ZELTRA"), q.valor("EMPRESA"));
                if (h.contains(k))
                    continue;
                h.insert(k, {{"CONVENIO_TIPO", q.texto("CONVENIO_TIPO")},
                             {"CONTRATO_TIPO", q.texto("CONTRATO_TIPO")},
                             {"CATEC_ANT", q.texto("CATEC_ANT")}});
            }
            restos = std::move(h);
        }
        return restos->value(chave(linha.value("NUMEROEMPENHO"), linha.value("ANOEMPENHO"), linha.value("UO"),
                                   linha.value("UE"), linha.value("ENTIDADE_QORN")));
    }

    // An agreement movement without a fund: the municipality's agreement of that entity, number and year.
    void fonteDoConvenio(QVariantMap& linha) {
        auto chave = [](const QVariant& empresa, const QString& numero, const QVariant& ano) {
            return QStringList{numeroOuTexto(empresa), numero.trimmed(), ano.toString().trimmed()}.join(
                QChar(0x1f));
        };
        if (!convenios) {
            QHash<QString, QVariantMap> h;
            bool comoEscrito = false;
            {
                TConsulta c(dm.Conexao, "SELECT FIRST 1 CARREGA_XML, ADP_CONV FROM CADCLI" +
                                            (dm.CADCLI ? dm.CADCLI->FiltroDB({}, "WHERE") : QString()));
                c.abre();
                comoEscrito = !c.eof() && (c.texto("CARREGA_XML").trimmed() == "S" ||
                                           c.texto("ADP_CONV").trimmed() == "S");
            }
            TConsulta q(dm.Conexao,
                        "SELECT EMPRESA, NUMCONV, ANO, FONGRUPO, VINGRUPO, VINCODIGO FROM CADCONV "
                        "ORDER BY CONVENIO");
            for (q.abre(); !q.eof(); q.proximo()) {
                const QString numero = comoEscrito ? q.texto("NUMCONV") : SomenteNumeros(q.texto("NUMCONV"));
                const QString k = chave(q.valor("EMPRESA"), numero, q.valor("ANO"));
                if (!h.contains(k))
                    h.insert(k, {{"FONGRUPO", q.texto("FONGRUPO")},
                                 {"VINGRUPO", q.texto("VINGRUPO")},
                                 {"VINCODIGO", q.texto("VINCODIGO")}});
            }
            convenios = std::move(h);
        }
        const auto it =
            convenios->constFind(chave(linha.value("ENTIDADE_QORN"), linha.value("NUMEROCONVENIO").toString(),
                                       linha.value("ANOCONVENIO")));
        if (it == convenios->cend()) {
            linha["FONTERECURSOS"] = QStringLiteral("01");
            linha["CODIGOAPLICACAO"] = QStringLiteral("1100000");
            return;
        }
        const QString fonte = it->value("FONGRUPO").toString();
        linha["FONTERECURSOS"] =
            fonte.trimmed().isEmpty() ? QStringLiteral("01") : codigoComDigitos(fonte, 2, "FONGRUPO");
        const QString grupo = it->value("VINGRUPO").toString().trimmed();
        linha["CODIGOAPLICACAO"] =
            grupo.isEmpty() || grupo == "001"
                ? QStringLiteral("1100000")
                : grupo + RetornaDetalheVinculo(grupo, it->value("VINCODIGO").toString(), false);
    }

    // Fund and application code by the entity's kind: the pension institute's own, the indirect
    // administration's, or the treasury's.
    QString fonteDaEntidade(const QString& coluna) {
        if (!tipoEntidade) {
            TConsulta q(dm.Conexao, "SELECT TIPO, ADM FROM TABEMPRESA WHERE EMPRESA = ?");
            q.setParam(0, entidadeQorn);
            q.abre();
            tipoEntidade = q.eof() ? std::make_pair(0, QString())
                                   : std::make_pair(q.inteiro("TIPO"), q.texto("ADM").trimmed());
        }
        const bool previdencia = tipoEntidade->first == 8;
        const bool indireta = tipoEntidade->second == "I";
        if (coluna == "FONTERECURSOS")
            return previdencia || indireta ? QStringLiteral("04") : QStringLiteral("01");
        return previdencia ? QStringLiteral("600000") : QStringLiteral("110000");
    }

    // The kind's completions: those of the mapping (`mapeamento`) or those made just before the row is
    // stored.
    void completa(const TTipoCarga& tipo, QVariantMap& linha, bool mapeamento) {
        for (const TRegraComplemento& c : tipo.complementos) {
            if ((c.regra == TComplementoCarga::FonteDaEntidade) != mapeamento || !ativo(c))
                continue;
            const QString coluna = QLatin1String(c.coluna);
            switch (c.regra) {
            case TComplementoCarga::DoResto:
                if (e.anterior && c.origem && linha.value(coluna).toString().isEmpty()) {
                    const QString v = resto(linha).value(QLatin1String(c.origem)).toString();
                    if (!v.isEmpty())
                        linha[coluna] = converte(c.conversao, v, QLatin1String(c.origem));
                }
                if (c.padrao && linha.value(coluna).toString().trimmed().isEmpty())
                    linha[coluna] = QLatin1String(c.padrao);
                break;
            case TComplementoCarga::CategoriaDoResto:
                // An earlier commitment without a classification of its own leaves the row's as mapped.
                if (!verificaCatec(linha.value(coluna).toString())) {
                    const QVariantMap r = resto(linha);
                    const QString v = converte(c.conversao, r.value(QLatin1String(c.origem)).toString(),
                                               QLatin1String(c.origem));
                    if (!v.isEmpty())
                        linha[coluna] = v;
                }
                break;
            case TComplementoCarga::FonteDoConvenio:
                if (linha.value(coluna).toString().trimmed().isEmpty())
                    fonteDoConvenio(linha);
                break;
            case TComplementoCarga::FonteDaEntidade:
                linha[coluna] = fonteDaEntidade(coluna);
                break;
            }
        }
    }

    // The balances, movements and natures of a current-account record, each met once.
    QSet<QString> quantias;
    void quantiaUnica(const TTipoCarga& tipo, const QString& nome) {
        if (quantias.contains(nome))
            throw TRecusaCarga(QStringLiteral("Elemento ") + nome + QStringLiteral(" repetido no registro ") +
                               QLatin1String(tipo.elemento) + QStringLiteral(" do arquivo!!!"));
        quantias.insert(nome);
    }

    // An account of the chart is written in digits.
    static void contaValida(const QString& conta) {
        const QString c = conta.trimmed();
        if (c.isEmpty() || !std::all_of(c.cbegin(), c.cend(), [](QChar ch) { return ch.isDigit(); }))
            throw TRecusaCarga(QStringLiteral("Conta contábil \"") + conta.left(40) +
                               QStringLiteral("\" inválida no arquivo!!!"));
    }

    void comuns(const TTipoCarga& tipo, const QString& nome, const QString& texto, QVariantMap& linha) {
        if (nome == "CONTACONTABIL") {
            const QString v = texto.left(18);
            contaValida(v);
            if (!e.anterior) {
                linha["CONTACONTABIL"] = v;
            } else {
                linha["CONTA_ANTERIOR"] = v;
                if (exercicio >= 2014)
                    linha["CONTACONTABIL"] = dm.ContaCorrelacionada(v, est, anoAtual, "N");
                else if (exercicio != 2013)
                    linha["CONTACONTABIL"] = v;
            }
        } else if (nome == "ENTIDADE" && tipo.entidade) {
            linha["ENTIDADE_ZELTRA"] = texto;
        } else if (nome == "SALDOINICIAL" || nome == "SALDOFINAL") {
            quantiaUnica(tipo, nome);
            linha[nome] = texto;
        } else if (nome == "MOVIMENTODEBITO" || nome == "MOVIMENTOCREDITO") {
            quantiaUnica(tipo, nome);
            const bool troca = invertido(linha);
            linha[troca ? (nome == "MOVIMENTODEBITO" ? "MOVIMENTOCREDITO" : "MOVIMENTODEBITO") : nome] =
                texto;
        } else if (nome == "NATINICIAL" || nome == "NATFINAL") {
            quantiaUnica(tipo, nome);
            const QString natureza = nome == "NATINICIAL" ? texto.trimmed() : texto;
            linha[nome] = invertido(linha) ? (natureza == "D" ? "C" : "D") : texto;
        }
    }

    void carregaValor(const TTipoCarga& tipo, const xmlNode* n, QVariantMap& linha, bool contaCorrente) {
        if (n->type == XML_ENTITY_REF_NODE)
            referenciaNaoResolvida(QString::fromUtf8(reinterpret_cast<const char*>(n->name)));
        if (n->type != XML_ELEMENT_NODE)
            return;
        if (tipo.colunaAtributo && exercicio >= tipo.atributoDesde)
            for (const xmlAttr* a = n->properties; a; a = a->next) {
                xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
                linha[QLatin1String(tipo.colunaAtributo)] =
                    QString::fromUtf8(reinterpret_cast<const char*>(v));
                xmlFree(v);
            }
        if (!contaCorrente && n->properties)
            for (const TAtributoCadastro& a : AtributosCadastroQualquerTipo()) {
                if (nomeBruto(n) != QLatin1String(a.elementoBruto) ||
                    !campos(QLatin1String(tipo.tabela)).contains(QLatin1String(a.coluna)))
                    continue;
                for (const xmlAttr* at = n->properties; at; at = at->next) {
                    xmlChar* v = xmlNodeListGetString(n->doc, at->children, 1);
                    linha[QLatin1String(a.coluna)] = QString::fromUtf8(reinterpret_cast<const char*>(v));
                    xmlFree(v);
                }
            }
        for (const TRegraAtributo& a : tipo.atributos) {
            if ((a.paiBruto && nomeBruto(n->parent) != QLatin1String(a.paiBruto)) ||
                (a.elementoBruto && nomeBruto(n) != QLatin1String(a.elementoBruto)))
                continue;
            for (const xmlAttr* at = n->properties; at; at = at->next) {
                xmlChar* v = xmlNodeListGetString(n->doc, at->children, 1);
                linha[QLatin1String(a.coluna)] = QString::fromUtf8(reinterpret_cast<const char*>(v));
                xmlFree(v);
            }
        }
        const bool texto = elementoTexto(n);
        if (texto || !tipo.soTexto) {
            const QString nome = nomeQualificado(n);
            const QString pai = nomeQualificado(n->parent);
            const QString valor = textoDe(n);
            if (contaCorrente)
                comuns(tipo, nome, valor, linha);
            aplicaRegras(tipo, nome, pai, valor, linha);
        }
        for (const xmlNode* c = n->children; c; c = c->next)
            carregaValor(tipo, c, linha, contaCorrente);
    }

    // Keys the accounting-matrix tables lack are added with an empty equivalent.
    void deParaMsc(const TTipoCarga& tipo, const QVariantMap& linha) {
        static const QStringList fontes{"ALTERACAODOTACAOORCAMENTARIA",
                                        "ANTECIPACAORECEITAORCAMENTARIA",
                                        "ARRECADACAODIARIA",
                                        "RECEITAARRECADAR",
                                        "DOMICILIOBANCARIO",
                                        "CRONOGRAMATRANSFERENCIASFINANCEIRAS",
                                        "CRONOGRAMATRANSFERENCIASPREVIDENCIARIAS",
                                        "DISPONIBILIDADEFINANCEIRA",
                                        "DOTACAOORCAMENTARIA",
                                        "DOTACAOUTILIZADA",
                                        "EMISSAOEMPENHO",
                                        "PREEMPENHO",
                                        "PREVISAORECEITAORCAMENTARIA",
                                        "TRANSFERENCIAPREVIDENCIARIA"};
        static const QStringList classificacoes{"ALTERACAODOTACAOORCAMENTARIA", "DOTACAOORCAMENTARIA",
                                                "DOTACAOUTILIZADA", "EMISSAOEMPENHO", "PREEMPENHO"};
        const QString kind = QLatin1String(tipo.elemento);
        const QString fonte = linha.value("FONTERECURSOS").toString().trimmed();
        const QString aplicacao = linha.value("CODIGOAPLICACAO").toString().trimmed();
        if (fontes.contains(kind) && !fonte.isEmpty() && !aplicacao.isEmpty())
            executaSql(
                "UPDATE OR INSERT INTO MSC_DEPARA_FONTE (FONGRUPO, VINGRUPO, VINCODIGO) VALUES (?, ?, ?) "
                "MATCHING (FONGRUPO, VINGRUPO, VINCODIGO)",
                {fonte.left(3), aplicacao.left(3).trimmed(), aplicacao.mid(3, 3)});
        const QString c = linha.value("CLASSIFICACAO").toString().trimmed();
        if (classificacoes.contains(kind) && !c.isEmpty()) {
            const QString chave =
                c.mid(0, 1) + '.' + c.mid(1, 1) + '.' + c.mid(2, 2) + '.' + c.mid(4, 2) + '.' + c.mid(6, 2);
            executaSql("UPDATE OR INSERT INTO MSC_DEPARA_CATEC (CATEC) VALUES (?) MATCHING (CATEC)", {chave});
        }
    }

    void registroContaCorrente(const TTipoCarga& tipo, const xmlNode* n) {
        exigeCabecalho();
        mostra(tipo.progresso);
        QVariantMap linha;
        quantias.clear();
        carregaValor(tipo, n, linha, true);
        completa(tipo, linha, true);
        // The equivalence tables learn the keys of every record, also of the other entities of a
        // consolidated file.
        if (fazMscDepara)
            deParaMsc(tipo, linha);
        linha["ENTIDADE_QORN"] = entidadeQorn;
        linha["MES"] = doisDigitos(e.mes);
        linha["EXERC"] = exerc;
        linha["CODIGO"] = 0;
        const QString entidadeRegistro = linha.value("ENTIDADE_ZELTRA").toString().trimmed();
        if (entidadeRegistro.isEmpty())
            throw TRecusaCarga(QStringLiteral("Registro ") + QLatin1String(tipo.elemento) +
                               QStringLiteral(" sem a Entidade no arquivo!!!"));
        if (conjunto && entidadeRegistro.toInt() != entidadeZeltraPadrao)
            return;
        completa(tipo, linha, false);
        insere(QLatin1String(tipo.tabela), linha);
    }

    void registroCadastro(const TTipoCarga& tipo, const xmlNode* n) {
        exigeCabecalho();
        mostra(tipo.progresso);
        QVariantMap linha;
        carregaValor(tipo, n, linha, false);
        linha["ENTIDADE_QORN"] = entidadeQorn;
        linha["ENTIDADE_ZELTRA"] = entidadeZeltra;
        linha["MES"] = doisDigitos(e.mes);
        linha["EXERC"] = exerc;
        linha["CODIGO"] = 0;
        insere(QLatin1String(tipo.tabela), linha);
    }

    void valorBalancete(const xmlNode* n) {
        if (n->type == XML_ENTITY_REF_NODE)
            referenciaNaoResolvida(QString::fromUtf8(reinterpret_cast<const char*>(n->name)));
        if (n->type != XML_ELEMENT_NODE)
            return;
        if (elementoTexto(n)) {
            const QString nome = nomeQualificado(n);
            const QString v = textoDe(n);
            if (nome == "ENTIDADECTB") {
                bool ok = false;
                entidadeZeltra = v.trimmed().toInt(&ok);
                if (!ok)
                    throw TRecusaCarga(QStringLiteral("Valor \"") + v.left(60) +
                                       QStringLiteral("\" não numérico no elemento EntidadeCtb!!!"));
            } else if (nome == "CONTACONTABIL") {
                contaValida(v.left(18));
                linhaBalancete["BALCO"] = v.left(18);
            } else if (nome == "SALDOINICIAL") {
                linhaBalancete["SALDO_INICIAL"] = v;
            } else if (nome == "MOVIMENTOCREDITO") {
                linhaBalancete["CREDI"] = v;
            } else if (nome == "MOVIMENTODEBITO") {
                linhaBalancete["DEBIT"] = v;
            } else if (nome == "SALDOFINAL") {
                linhaBalancete["SALDO_FINAL"] = v;
            } else if (nome == "NATINICIAL") {
                nati = v;
            } else if (nome == "NATFINAL") {
                natf = v;
            }
            gravar = !nati.trimmed().isEmpty() && !natf.trimmed().isEmpty();
            for (const char* c : {"BALCO", "SALDO_INICIAL", "CREDI", "DEBIT", "SALDO_FINAL"})
                gravar = gravar && !linhaBalancete.value(QLatin1String(c)).toString().isEmpty();
        }
        for (const xmlNode* c = n->children; c; c = c->next)
            valorBalancete(c);
    }

    static QVariant comSinal(const QVariant& v, const QString& natureza) {
        TValor valor = TValor::deTexto(v.toString());
        if (natureza == "C" && valor != TValor())
            valor = -valor;
        return QVariant::fromValue(valor);
    }

    void entradaBalancete(const xmlNode* n) {
        exigeCabecalho();
        if (gravar) {
            mostra("Movimento Mensal...");
            nati.clear();
            natf.clear();
            linhaBalancete.clear();
        }
        valorBalancete(n);
        if (!gravar || entidadeZeltra != entidadeZeltraPadrao)
            return;
        QVariantMap linha = linhaBalancete;
        linha["UG"] = entidadeQorn;
        linha["MES"] = e.mes;
        try {
            linha["SALDO_INICIAL"] = comSinal(linha.value("SALDO_INICIAL"), nati);
            linha["SALDO_FINAL"] = comSinal(linha.value("SALDO_FINAL"), natf);
        } catch (const std::exception&) {
            throw TRecusaCarga(QStringLiteral("Saldo não numérico na conta ") +
                               linha.value("BALCO").toString() + QStringLiteral("!!!"));
        }
        insere(QStringLiteral("CONPLA_TCE_MES"), linha);
    }

    void percorre(const xmlNode* n) {
        if (n->type == XML_ENTITY_REF_NODE)
            referenciaNaoResolvida(QString::fromUtf8(reinterpret_cast<const char*>(n->name)));
        if (n->type != XML_ELEMENT_NODE)
            return;
        const QString nome = nomeQualificado(n);
        const QString pai = nomeQualificado(n->parent);
        if (situacao == 0)
            verificaRaiz(nome);
        if (elementoTexto(n)) {
            cabecalho(nome, textoDe(n));
        } else {
            if (situacao == 1) {
                apagaTabela();
                situacao = 2;
            }
            if (pai == "LISTACADASTROS" && e.tipo == TTipoArquivoCarga::Cadastros) {
                for (const TTipoCarga& t : TiposCadastro())
                    if (nome == QLatin1String(t.elemento)) {
                        registroCadastro(t, n);
                        return;
                    }
            }
            if (pai == "MOVIMENTOMENSAL" && e.tipo == TTipoArquivoCarga::ContasContabeis) {
                entradaBalancete(n);
                return;
            }
        }
        if ((pai == "CONTASCORRENTES" || pai == "CONTASCORRENTES_14") &&
            e.tipo == TTipoArquivoCarga::ContasCorrentes) {
            static const QHash<QString, const TTipoCarga*> porNome = [] {
                QHash<QString, const TTipoCarga*> h;
                for (const TTipoCarga& t : TiposContaCorrente()) {
                    h.insert(QLatin1String(t.elemento), &t);
                    h.insert(QLatin1String(t.elemento) + QStringLiteral("_14"), &t);
                }
                return h;
            }();
            if (const TTipoCarga* t = porNome.value(nome)) {
                registroContaCorrente(*t, n);
                return; // a stored record's elements match no rule of the walk
            }
        }
        for (const xmlNode* c = n->children; c; c = c->next)
            percorre(c);
    }

    QString tipoDescritor() const {
        return e.tipo == TTipoArquivoCarga::Cadastros         ? "CADASTRO"
               : e.tipo == TTipoArquivoCarga::ContasContabeis ? "CONTABIL"
                                                              : "CORRENTE";
    }

    // The first parser error of the load (warnings are no failure).
    struct TErroLeitura {
        bool houve = false;
        int linha = 0;
        QString causa;
    };
    static void guardaErroLeitura(void* dados, xmlErrorPtr erro) {
        auto* p = static_cast<TErroLeitura*>(dados);
        if (p->houve || !FalhaXML(erro))
            return;
        p->houve = true;
        p->linha = erro->line;
        p->causa = QString::fromUtf8(erro->message ? erro->message : "").trimmed();
    }

    // An element still open in the streamed walk: whether it holds one text node and nothing else.
    struct TAberto {
        QString nome;
        int filhos = 0;
        bool texto = false;
        QString valor;
        bool branco = false; // only blanks so far, which count as its text when nothing else comes
        QString brancos;
    };

    [[noreturn]] void referenciaNaoResolvida(const QString& nome) {
        throw TRecusaCarga(QStringLiteral("Referência à entidade &") + nome.left(60) +
                           QStringLiteral("; não resolvida no arquivo!!!"));
    }

    // The file is read record by record: the elements outside the records are streamed (the header checks
    // act on their text elements), and each element of a record list is taken whole and walked.
    void carrega() {
        TErroLeitura erro;
        using Leitor = std::unique_ptr<xmlTextReader, decltype(&xmlFreeTextReader)>;
        Leitor leitor(xmlReaderForFile(QFile::encodeName(e.arquivo).constData(), nullptr,
                                       XML_PARSE_NONET | XML_PARSE_NOBLANKS),
                      xmlFreeTextReader);
        auto invalido = [&] {
            return TRecusaCarga(
                QStringLiteral("Arquivo XML inválido: ") + e.arquivo + QStringLiteral("\r") +
                (erro.houve ? QStringLiteral("LINHA:") + QString::number(erro.linha) + ' ' + erro.causa
                            : QString()));
        };
        if (!leitor)
            throw invalido();
        xmlTextReaderSetStructuredErrorHandler(leitor.get(), guardaErroLeitura, &erro);
        xmlTextReader* r = leitor.get();
        std::vector<TAberto> abertos;
        auto naoTexto = [&] {
            if (situacao == 1) {
                apagaTabela();
                situacao = 2;
            }
        };
        auto fecha = [&] {
            TAberto a = std::move(abertos.back());
            abertos.pop_back();
            if (a.filhos == 1 && a.texto)
                cabecalho(a.nome, a.valor);
            else if (a.filhos == 0 && a.branco)
                cabecalho(a.nome, a.brancos);
            else
                naoTexto();
        };
        bool raiz = true;
        int res = xmlTextReaderRead(r);
        while (res == 1) {
            const int tipo = xmlTextReaderNodeType(r);
            const auto* nomeC = reinterpret_cast<const char*>(xmlTextReaderConstName(r));
            switch (tipo) {
            case XML_READER_TYPE_ELEMENT: {
                QString nome = QString::fromUtf8(nomeC);
                for (QChar& c : nome)
                    if (c >= 'a' && c <= 'z')
                        c = QChar(c.unicode() - 32);
                if (raiz) {
                    raiz = false;
                    verificaRaiz(nome);
                }
                const QString pai = abertos.empty() ? QString() : abertos.back().nome;
                if (!abertos.empty()) {
                    ++abertos.back().filhos;
                    abertos.back().texto = false;
                }
                naoTexto(); // its parent holds an element
                if (pai == "LISTACADASTROS" || pai == "MOVIMENTOMENSAL" || pai == "CONTASCORRENTES" ||
                    pai == "CONTASCORRENTES_14") {
                    const xmlNode* n = xmlTextReaderExpand(r);
                    if (!n)
                        throw invalido();
                    percorre(n);
                    res = xmlTextReaderNext(r);
                    continue;
                }
                TAberto aberto;
                aberto.nome = nome;
                abertos.push_back(std::move(aberto));
                if (xmlTextReaderIsEmptyElement(r))
                    fecha();
                break;
            }
            case XML_READER_TYPE_END_ELEMENT:
                if (!abertos.empty())
                    fecha();
                break;
            case XML_READER_TYPE_TEXT:
                if (!abertos.empty()) {
                    TAberto& a = abertos.back();
                    a.texto = ++a.filhos == 1;
                    a.valor = QString::fromUtf8(reinterpret_cast<const char*>(xmlTextReaderConstValue(r)));
                }
                break;
            case XML_READER_TYPE_WHITESPACE:
            case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
                if (!abertos.empty() && abertos.back().filhos == 0) {
                    abertos.back().branco = true;
                    abertos.back().brancos +=
                        QString::fromUtf8(reinterpret_cast<const char*>(xmlTextReaderConstValue(r)));
                }
                break;
            case XML_READER_TYPE_ENTITY_REFERENCE:
                referenciaNaoResolvida(QString::fromUtf8(nomeC));
            case XML_READER_TYPE_CDATA:
            case XML_READER_TYPE_COMMENT:
            case XML_READER_TYPE_PROCESSING_INSTRUCTION:
                if (!abertos.empty()) {
                    ++abertos.back().filhos;
                    abertos.back().texto = false;
                }
                break;
            default:
                break;
            }
            res = xmlTextReaderRead(r);
        }
        if (res < 0 || erro.houve)
            throw invalido();
        if (raiz)
            recusa(QStringLiteral("Arquivo XML não é referente ao Arquivo Selecionado!!!"));
        if (situacao == 1) {
            apagaTabela();
            situacao = 2;
        }
        if (exerc.trimmed().isEmpty())
            exerc = QString::number(exercicio);
        bool ok = false;
        const int ano = exerc.trimmed().toInt(&ok);
        if (!ok)
            throw TRecusaCarga(QStringLiteral("Exercício \"") + exerc.left(20) +
                               QStringLiteral("\" inválido no arquivo!!!"));
        const QString mm = doisDigitos(e.mes);
        executaSql("DELETE FROM DESCRITOR WHERE ENTIDADE_QORN = ? AND MES = ? AND EXERC = ? AND TIPO = ?",
                   {entidade, mm, ano, tipoDescritor()});
        executaSql("INSERT INTO DESCRITOR (ENTIDADE_QORN, MES, EXERC, TIPO, KALVENTO) VALUES (?, ?, ?, ?, ?)",
                   {entidade, mm, ano, tipoDescritor(), e.kalvento});
    }
};

TCarregaXMLEntidade::TCarregaXMLEntidade(TDM& dm, std::function<void(const QString&)> progresso)
    : d_(std::make_unique<Impl>(dm, std::move(progresso))) {}

TCarregaXMLEntidade::~TCarregaXMLEntidade() = default;

QString VerificaInicioCarga(TDM& dm, const TEscolhasCarga& escolhas) {
    if (escolhas.mes < 1 || escolhas.mes > 14)
        return QStringLiteral("Informe o Mês de Referência!!!");
    bool ok = false;
    const int entidade = escolhas.entidade.trimmed().toInt(&ok);
    if (!ok || entidade <= 0)
        return QStringLiteral("Informe a Entidade do QORN!!!");
    TConsulta q(dm.Conexao, "SELECT CODZELTRA FROM TABEMPRESA WHERE EMPRESA = ?");
    q.setParam(0, entidade);
    q.abre();
    if (q.eof() || q.inteiro("CODZELTRA") == 0)
        return QStringLiteral("Informe o Código do Zeltra para a Entidade ") + escolhas.entidade.trimmed() +
               QStringLiteral(" !!!");
    q.fecha();
    // The load commits or rolls back whole: it cannot be part of another change.
    if (dm.Conexao.emTransacao())
        return QStringLiteral("Existe uma transação em aberto na conexão com o banco de dados. Conclua ou "
                              "cancele a operação em andamento antes de carregar ou excluir o XML!!!");
    return {};
}

TResultadoCarga TCarregaXMLEntidade::Executa(const TEscolhasCarga& escolhas) {
    Impl& d = *d_;
    d.e = escolhas;
    // Every run starts from a clean walk: nothing of an earlier load carries over.
    d.situacao = 0;
    d.exerc.clear();
    d.conjunto = false;
    d.entidadeVista = false;
    d.entidadeZeltra = d.entidadeQorn = 0;
    d.gravar = true;
    d.nati.clear();
    d.natf.clear();
    d.linhaBalancete.clear();
    d.catecDePara.clear();
    d.catecCarregado = false;
    d.catecs.reset();
    d.restos.reset();
    d.convenios.reset();
    d.tipoEntidade.reset();
    d.insercoes.clear();
    d.camposDe.clear();
    const bool gravando = !escolhas.excluir;
    try {
        const QString recusa = VerificaInicioCarga(d.dm, escolhas);
        if (!recusa.isEmpty())
            return {false, recusa, true};
        d.entidade = escolhas.entidade.trimmed().toInt();
        d.exercicio = d.dm.Exercicio().toInt();
        d.est = d.dm.Estado();
        d.anoAtual = d.dm.Exercicio();
        {
            TConsulta q(d.dm.Conexao, "SELECT CODZELTRA, INCORPORADO FROM TABEMPRESA WHERE EMPRESA = ?");
            q.setParam(0, d.entidade);
            q.abre();
            d.entidadeZeltraPadrao = q.inteiro("CODZELTRA");
            d.fazMscDepara = q.texto("INCORPORADO") == "S" && d.exercicio > 2018;
        }
        if (gravando && (escolhas.arquivo.trimmed().isEmpty() || !QFileInfo::exists(escolhas.arquivo)))
            return {false, QStringLiteral("Arquivo não encontrado ") + escolhas.arquivo + QStringLiteral("!"),
                    true};
        if (escolhas.anterior)
            d.dm.Retorna_codre_correlacao(QStringLiteral("-1"), true, true);
        // The load's own transaction: the removal, every row, the DESCRITOR row and the trial balance's
        // fill-in are committed together or not at all.
        TEscopoTransacao t(d.dm.Conexao);
        if (!t.propria())
            return {false, VerificaInicioCarga(d.dm, escolhas), true};
        if (escolhas.excluir) {
            if (d.apagaTabela() == 0)
                return {false,
                        QStringLiteral("Nenhum Registro do XML Carregado para a Entidade ") +
                            QString::number(d.entidade) + QStringLiteral(", Mês ") +
                            doisDigitos(escolhas.mes) + QStringLiteral(" e Exercício ") + d.anoRemocao() +
                            QStringLiteral("!!!"),
                        true};
        } else {
            d.carrega();
            if (escolhas.tipo == TTipoArquivoCarga::ContasContabeis) {
                TConsulta q(
                    d.dm.Conexao,
                    "UPDATE CONPLA_TCE_MES B SET B.ISF = (SELECT IDENTIFICADOR_SUP_FINAN FROM CONPLA_TCE "
                    "A WHERE A.BALCO = B.BALCO) WHERE B.ISF IS NULL AND (B.BALCO LIKE '1%' OR B.BALCO "
                    "LIKE '2%')");
                q.executa();
            }
        }
        d.insercoes.clear();
        t.commit();
    } catch (const TRecusaCarga& ex) {
        d.insercoes.clear();
        return {false, ex.mensagem(), d.situacao == 99};
    } catch (const std::exception& ex) {
        d.insercoes.clear();
        return {false, (gravando ? QStringLiteral("Erro ao Gravar os Registros do XML!!!\r")
                                 : QStringLiteral("Erro ao Excluir os Registros!!!\r")) +
                           TextoDoErro(ex)};
    }
    return {true, gravando ? QStringLiteral("Registros do XML Gravados com Sucesso!!!")
                           : QStringLiteral("Registros do Excluídos com Sucesso!!!")};
}
