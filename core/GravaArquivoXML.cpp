/*
 * Turns the text lines a generator builds into the bytes of an XML file for the court.
 * TEscritorXML::Estado is the pipeline each line goes through: a fixed set of rewrites
 * (declaration, empty namespaces, decimal comma), then any nesting-aware renames, then the
 * replacements registered for the document kind, and finally Limpeza, which reads the markup and
 * writes single-byte bytes ending in CRLF. TEscritorXML feeds that pipeline into any QIODevice.
 * TArquivoXML wraps it around a QSaveFile, so the target file changes only on commit.
 * PreparaLinhasXML stops before the bytes and returns the rewritten lines. Rules are registered
 * per origin in a list shared under a mutex, and each writer copies the matching ones when it is
 * built; failures become a TErroArquivo whose reason is worked out from the device and the folder.
 */
#include "core/GravaArquivoXML.h"
#include "core/Codificacao.h"
#include "core/Funcoes.h"
#include "core/TArquivosRecentes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStorageInfo>
#include <QStringMatcher>
#include <QtDebug>
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace {
QString MensagemErroArquivo(const QString& arquivo, const QString& detalhe) {
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, detalhe);
}
} // namespace

// The message is kept apart from the base class so that mensagemComAviso can append the collector
// hint when the flag is set.
TErroArquivo::TErroArquivo(const QString& arquivo, const QString& detalhe, bool coletor)
    : TErroZeltra(MensagemErroArquivo(arquivo, detalhe)), arquivo_(arquivo),
      mensagem_(MensagemErroArquivo(arquivo, detalhe)), coletor_(coletor) {}

// Only an error built with the collector flag gets the hint about the running collector appended
// after a line break.
QString TErroArquivo::mensagemComAviso() const {
    return coletor_ ? ComAvisoColetor(mensagem_) : mensagem_;
}

// Names the folder of the file, in native separators, together with the reason, e.g. a pasta
// "C:\saida" não aceitou o arquivo (o disco está cheio).
QString DetalhePastaRecusou(const QString& arquivo, const QString& erro) {
    return QStringLiteral("a pasta \"%1\" não aceitou o arquivo (%2)")
        .arg(QDir::toNativeSeparators(QFileInfo(arquivo).absolutePath()), erro);
}

// Prefers the device's own reason. When that reason is empty or is Qt's generic text (in English
// or in the loaded translation), it guesses from the folder, going from the most basic cause to
// the least: missing, not writable, no free bytes, and otherwise a fixed phrase.
QString MotivoSistema(const QString& arquivo, const QString& erro) {
    const QString e = erro.trimmed();
    // Qt's text for a device that kept no reason, as the loaded translation words it.
    const QString desconhecido = QStringLiteral("Unknown error");
    if (!e.isEmpty() && e != desconhecido &&
        e != QCoreApplication::translate("QIODevice", "Unknown error").trimmed())
        return e;
    const QFileInfo pasta(QFileInfo(arquivo).absolutePath());
    if (!pasta.isDir())
        return QStringLiteral("a pasta não existe");
    if (!pasta.isWritable())
        return QStringLiteral("a pasta não permite gravar");
    const QStorageInfo disco(pasta.absoluteFilePath());
    // An invalid storage (the volume could not be read) is never reported as full.
    if (disco.isValid() && disco.bytesAvailable() == 0)
        return QStringLiteral("o disco está cheio");
    return QStringLiteral("o sistema não informou o motivo");
}

// Chooses the detail by the stage that failed. A rename failure at commit over an existing file is
// the only case built without an explicit false for the collector flag. A directory in the file's
// place, or a read-only existing file, is named as such, but only when the folder exists. Every
// other case falls to the generic detail that names the folder.
TErroArquivo ErroGravacao(const QString& arquivo, const QFileDevice& destino, TEtapaGravacao etapa) {
    const QString motivo = MotivoSistema(arquivo, destino.errorString());
    const QFileInfo alvo(arquivo);
    // Without an existing folder the more specific causes below cannot be told apart, so every
    // case goes to the last return.
    const bool pastaAceita = QFileInfo(alvo.absolutePath()).isDir();
    if (pastaAceita && etapa == TEtapaGravacao::Conclusao && destino.error() == QFileDevice::RenameError &&
        alvo.exists())
        // The collector holding the earlier file is one way.
        return TErroArquivo(arquivo,
                            QStringLiteral("o arquivo existente não pôde ser substituído (%1)").arg(motivo));
    if (pastaAceita && etapa != TEtapaGravacao::Conclusao && alvo.exists() && alvo.isDir())
        return TErroArquivo(arquivo, QStringLiteral("há uma pasta com esse nome no lugar do arquivo"), false);
    if (pastaAceita && etapa != TEtapaGravacao::Conclusao && alvo.exists() && !alvo.isWritable())
        return TErroArquivo(
            arquivo, QStringLiteral("o arquivo existente não pode ser substituído (%1)").arg(motivo), false);
    return TErroArquivo(arquivo, DetalhePastaRecusou(arquivo, motivo), false);
}

QString AvisoColetor() {
    return QStringLiteral("Verifique se o coletor zeltra esteja sendo executado! Feche-o e tente novamente!");
}

QString ComAvisoColetor(const QString& erro) {
    return erro + QLatin1Char('\n') + AvisoColetor();
}

namespace {

// Reescreve picks one of these two by the writer's encoding; CorrigeDeclaracao puts it in place of
// any declaration the generator wrote.
const QString kDeclaracao = QStringLiteral(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)");
const QString kDeclaracao1252 = QStringLiteral(R"(<?xml version="1.0" encoding="windows-1252"?>)");

// The fourth line of the file names the maker: the import recognises our own files by it.
const QStringList kBanner = {
    QStringLiteral("<!-- ============================================================ -->"),
    QStringLiteral("<!-- Arquivo gerado pelo sistema de contabilidade pública KALVENTO -->"),
    QStringLiteral("<!-- Prestação de contas ao Tribunal de Contas -->"),
    QStringLiteral("<!-- Não altere este arquivo manualmente -->"),
    QStringLiteral("<!-- ============================================================ -->"),
};

// Every kind: empty default namespaces go, and the two court namespaces declared with a
// trailing blank lose it (the procurement ones keep theirs).
const std::vector<TTrocaXML> kTrocasComuns = {
    {QStringLiteral(" xmlns=\"\""), QString()},
    {QStringLiteral("/zeltra/xml/conciliacoes \""), QStringLiteral("/zeltra/xml/conciliacoes\"")},
    {QStringLiteral("/zeltra/xml/balancos \""), QStringLiteral("/zeltra/xml/balancos\"")},
};

// The rules of one origin; registering the same origin again replaces its whole list.
struct Registro {
    QString origem;
    std::vector<TRegraEscritorXML> regras;
};

// A function-local static, so the mutex exists at first use whatever the order in which globals
// are initialised.
QMutex& TravaRegras() {
    static QMutex trava;
    return trava;
}

std::vector<Registro>& Registros() {
    static std::vector<Registro> registros;
    return registros;
}

// Igual compares the whole type with blanks trimmed. Contem looks for the key anywhere in the
// type. Comeca takes as many leading characters as the key has: key "LIC" matches the type
// "LICITACAO", because left(3) gives "LIC".
bool Aplica(const TRegraEscritorXML& regra, const QString& tipo) {
    switch (regra.criterio) {
    case TCriterioTipoXML::Igual:
        return tipo.trimmed() == regra.chave;
    case TCriterioTipoXML::Contem:
        return tipo.contains(regra.chave);
    case TCriterioTipoXML::Comeca:
        return tipo.left(regra.chave.size()).trimmed() == regra.chave;
    }
    return false;
}

// Copies, under the lock, every matching rule, origin by origin in registration order. The writer
// then works without the lock, and later registrations do not reach writers already built.
std::vector<TRegraEscritorXML> RegrasDoTipo(const QString& tipo) {
    QMutexLocker trava(&TravaRegras());
    std::vector<TRegraEscritorXML> regras;
    for (const Registro& r : Registros())
        for (const TRegraEscritorXML& regra : r.regras)
            if (Aplica(regra, tipo))
                regras.push_back(regra);
    return regras;
}

// The characters below 128 a text holds, and whether it holds any other (a character above 127 also
// marks one below it: the mask may hold more than the text, never less). A replacement whose text has
// a character the line lacks cannot match, which spares most searches.
struct Mascara {
    // Bit (u & 63) of word ((u >> 6) & 1): for 'é' (0xE9) that is word 1, bit 0x29, the same bit
    // as 'i' (0x69), which is why a high character also marks one below 128.
    quint64 bits[2] = {0, 0};
    // The OR of every code, so it reaches 0x80 exactly when the text holds a character above 127.
    char16_t altos = 0;

    void Adiciona(QStringView texto) {
        for (const QChar c : texto) {
            const char16_t u = c.unicode();
            bits[(u >> 6) & 1] |= quint64(1) << (u & 63);
            altos |= u;
        }
    }
    // Indexes the words by u >> 6, so it holds only for u below 128; every call in this file
    // passes an ASCII character.
    bool Tem(char16_t u) const { return (bits[u >> 6] >> (u & 63)) & 1; }
    // True when every bit of this mask is present in the line's mask and, if this text has a high
    // character, the line has one too; false proves the text cannot occur in the line.
    bool Cabe(const Mascara& linha) const {
        return (bits[0] & ~linha.bits[0]) == 0 && (bits[1] & ~linha.bits[1]) == 0 &&
               (altos < 0x80 || linha.altos >= 0x80);
    }
};

Mascara MascaraDe(QStringView texto) {
    Mascara m;
    m.Adiciona(texto);
    return m;
}

// A replacement with its search built once for the writer's life.
class TrocaPronta {
public:
    // de_ is declared before busca_ and mascara_, so it is already built when the matcher and the
    // mask are made from it.
    explicit TrocaPronta(const TTrocaXML& t)
        : de_(t.de), para_(t.para), busca_(de_), mascara_(MascaraDe(de_)) {}

    // Every occurrence, left to right and not overlapping, as QString::replace does, written to
    // `saida` (not where `texto` lies); false, and `saida` untouched, when there is none. `linha`
    // tells the characters the line may hold and learns those the replacement brings.
    bool Aplica(QStringView texto, QString& saida, Mascara& linha) const {
        // An empty search text skips the mask and the matcher, leaves the result to
        // QString::replace and always counts as a change.
        if (de_.isEmpty()) {
            saida = texto.toString().replace(de_, para_);
            linha.Adiciona(para_);
            return true;
        }
        // The cheap mask test comes first; only a line that may hold the text pays for the search.
        if (!mascara_.Cabe(linha))
            return false;
        qsizetype pos = busca_.indexIn(texto);
        if (pos < 0)
            return false;
        // Trace: texto `a xmlns="" b`, search ` xmlns=""` (9 characters), replacement empty. pos =
        // 1, so saida = "a" and de = 10; no further match, so " b" is appended and the result is
        // "a b".
        saida.resize(0);
        qsizetype de = 0;
        while (pos >= 0) {
            saida += texto.mid(de, pos - de);
            saida += para_;
            de = pos + de_.size();
            pos = busca_.indexIn(texto, de);
        }
        saida += texto.mid(de);
        // Later replacements search the new text, so the mask learns the inserted characters.
        // Characters that were removed stay marked, which only makes the mask larger.
        linha.Adiciona(para_);
        return true;
    }

private:
    QString de_;
    QString para_;
    QStringMatcher busca_;
    Mascara mascara_;
};

// Two buffers in turn: each step writes its text to the one the text at hand is not in.
class TextoEmTroca {
public:
    // Points either to the caller's text or to one of the two buffers.
    QStringView atual;

    void Comeca(QStringView texto) {
        atual = texto;
        em_ = -1;
    }
    void Troca(const std::vector<TrocaPronta>& trocas, Mascara& caracteres) {
        for (const TrocaPronta& t : trocas) {
            // Aplica reads atual while it writes saida, so it must always write to the buffer
            // atual is not in; with em_ at -1 that is buffer 0.
            const int livre = em_ == 0 ? 1 : 0;
            // When nothing matches, atual and the free buffer stay as they were, so the next
            // replacement reuses the same buffer.
            if (t.Aplica(atual, buffers_[livre], caracteres)) {
                em_ = livre;
                atual = buffers_[livre];
            }
        }
    }
    // The text at hand in a buffer of its own, to be changed in place; Comeca or Troca come after.
    QString& Proprio() {
        // Copies the caller's text into buffer 0 only the first time; after a replacement the text
        // is already in a buffer of its own.
        if (em_ < 0) {
            buffers_[0].resize(0);
            buffers_[0] += atual;
            em_ = 0;
        }
        return buffers_[em_];
    }
    // Changing a QString in place may move its data, so the view is taken again from the buffer.
    void Mudou() { atual = buffers_[em_]; }

private:
    QString buffers_[2];
    int em_ = -1; // the buffer the text at hand is in; -1: the caller's
};

// Looks for a comma followed by a digit without copying the line, so Proprio copies only lines
// that will change: "1234,50" qualifies, "a, b" does not.
bool TemVirgulaDecimal(QStringView linha) {
    for (qsizetype i = linha.indexOf(QLatin1Char(',')); i >= 0 && i + 1 < linha.size();
         i = linha.indexOf(QLatin1Char(','), i + 1))
        if (linha[i + 1] >= QLatin1Char('0') && linha[i + 1] <= QLatin1Char('9'))
            return true;
    return false;
}

// The generators leave the regional decimal comma in amounts; the court wants a point.
void TrocaVirgulaDecimal(QString& linha) {
    // Ignores markup: every comma that precedes a digit becomes a point, in text and in attribute
    // values alike, so "1234,50" becomes "1234.50". A rule with mantemVirgulas turns this step
    // off.
    for (qsizetype i = 0; i + 1 < linha.size(); ++i)
        if (linha[i] == QLatin1Char(',') && linha[i + 1] >= QLatin1Char('0') &&
            linha[i + 1] <= QLatin1Char('9'))
            linha[i] = QLatin1Char('.');
}

void CorrigeDeclaracao(QString& linha, const QString& declaracaoNova) {
    // The lookahead requires a blank or '?' after "xml", so "<?xml-stylesheet" is left alone;
    // [^?]* stops the match at the first '?'.
    static const QRegularExpression declaracao(QStringLiteral(R"(<\?xml(?=[\s?])[^?]*\?>)"));
    static const QRegularExpression standalone(QStringLiteral(R"(standalone\s*=\s*["'](yes|no)["'])"));
    // A substring test rules out most lines before the regular expression runs.
    if (!linha.contains(QLatin1String("<?xml")))
        return;
    const auto m = declaracao.match(linha);
    if (!m.hasMatch())
        return;
    QString nova = declaracaoNova;
    const auto s = standalone.match(m.captured(0));
    // A standalone pseudo-attribute is kept by inserting it before the closing "?>": `<?xml
    // version="1.0" encoding="UTF-8" standalone="yes"?>` becomes the chosen declaration with
    // standalone="yes".
    if (s.hasMatch())
        nova.insert(nova.size() - 2, QStringLiteral(" standalone=\"%1\"").arg(s.captured(1)));
    // Only the first declaration in the line is replaced.
    linha.replace(m.capturedStart(0), m.capturedLength(0), nova);
}

// Renames, by nesting rather than by text, the elements named in `filhos` directly under `pai`.
// Takes the text in pieces: a construct cut between pieces waits for the rest.
class RenomeiaFilhos {
public:
    // The child names go into a set so that each opening tag checks them in one lookup.
    RenomeiaFilhos(const QString& pai, const QStringList& filhos, const QString& sufixo)
        : pai_(pai), filhos_(filhos.cbegin(), filhos.cend()), sufixo_(sufixo) {}

    // Appends the renamed text of what is complete so far to `saida`.
    void Processa(QStringView pedaco, QString& saida, bool fim) {
        // Text held back from the last call is joined with the new piece; without it the piece is
        // read where it lies, with no copy.
        QStringView texto = pedaco;
        if (!texto_.isEmpty()) {
            texto_ += pedaco;
            texto = texto_;
        }
        const qsizetype n = texto.size();
        qsizetype i = 0;
        // Everything before copiado has already gone to saida; a rename copies up to the end of
        // the name and then adds the suffix.
        qsizetype copiado = 0; // the text before it is in `saida`
        auto copia = [&](qsizetype ate) {
            saida += texto.mid(copiado, ate - copiado);
            copiado = ate;
        };
        // Returns the position after the terminator. When the terminator is missing it returns -1
        // while more text may come; at the end it returns n, taking the rest as that construct.
        auto fimDe = [&](qsizetype de, QLatin1String ate) -> qsizetype {
            const qsizetype f = texto.indexOf(ate, de);
            if (f < 0 && !fim)
                return -1;
            return f < 0 ? n : f + ate.size();
        };
        while (i < n) {
            const qsizetype lt = texto.indexOf(QLatin1Char('<'), i);
            if (lt < 0) {
                i = n;
                break;
            }
            i = lt;
            const QStringView resto = texto.mid(lt);
            // A rest such as "<" or "<![CD" is a prefix of the CDATA opener and could still turn
            // out to be CDATA, so it waits; "<a" is not a prefix and goes on.
            if (!fim && resto.size() < 9 && QLatin1String("<![CDATA[").startsWith(resto))
                break; // too short to tell the construct
            // -2 marks an ordinary tag; the branches above give a position or -1.
            qsizetype proximo = -2;
            if (resto.startsWith(QLatin1String("<!--")))
                proximo = fimDe(lt, QLatin1String("-->"));
            else if (resto.startsWith(QLatin1String("<![CDATA[")))
                proximo = fimDe(lt, QLatin1String("]]>"));
            else if (resto.startsWith(QLatin1String("<?")))
                proximo = fimDe(lt, QLatin1String("?>"));
            else if (resto.startsWith(QLatin1String("<!")))
                proximo = fimDe(lt, QLatin1String(">"));
            if (proximo == -1)
                break;
            if (proximo >= 0) {
                i = proximo;
                continue;
            }
            // Attribute values may hold '>'.
            qsizetype j = lt + 1;
            char16_t aspas = 0;
            for (; j < n; ++j) {
                const char16_t c = texto[j].unicode();
                if (aspas == 0) {
                    if (c == u'"' || c == u'\'')
                        aspas = c;
                    else if (c == u'>')
                        break;
                } else if (c == aspas) {
                    aspas = 0;
                }
            }
            // An unfinished tag waits for the next piece; at the end it is left as it stands and
            // copied as is.
            if (j >= n) {
                if (!fim)
                    break;
                i = n;
                break;
            }
            const QStringView tag = texto.mid(lt, j - lt + 1);
            const bool fecha = tag.startsWith(QLatin1String("</"));
            const bool vazio = !fecha && tag.endsWith(QLatin1String("/>"));
            // The name runs from after "<" or "</" up to a blank, '/' or '>'.
            const qsizetype inicioNome = fecha ? 2 : 1;
            qsizetype fimNome = inicioNome;
            while (fimNome < tag.size() && !tag[fimNome].isSpace() && tag[fimNome] != QLatin1Char('/') &&
                   tag[fimNome] != QLatin1Char('>'))
                ++fimNome;
            const QStringView nome = tag.mid(inicioNome, fimNome - inicioNome);
            bool sufixa = false;
            // A closing tag pops only when it matches the innermost open element, and it gets the
            // suffix exactly when that opening got one, so renamed pairs stay matched.
            if (fecha) {
                if (!pilha_.empty() && Nome(pilha_.back()) == nome) {
                    sufixa = pilha_.back().renomeado;
                    nomes_.resize(pilha_.back().inicio);
                    pilha_.pop_back();
                }
            } else {
                // An opening is renamed when its direct parent, by its name as written, is pai_
                // and its own name is one of the children. An empty element is never pushed
                // because it closes itself.
                sufixa = !pilha_.empty() && Nome(pilha_.back()) == pai_ && filhos_.contains(nome.toString());
                if (!vazio) {
                    pilha_.push_back({nomes_.size(), nome.size(), sufixa});
                    nomes_ += nome;
                }
            }
            // The suffix goes right after the name: with suffix "_2", `<Item a="1">` becomes
            // `<Item_2 a="1">`.
            if (sufixa) {
                copia(lt + fimNome);
                saida += sufixo_;
            }
            i = j + 1;
        }
        // What was read is copied out; an unfinished construct stays in texto_ for the next call,
        // trimmed in place when it was already there.
        copia(i);
        if (i >= n)
            texto_.resize(0);
        else if (texto.data() == texto_.constData())
            texto_.remove(0, i);
        else
            texto_ = texto.mid(i).toString();
    }

private:
    // The open elements' names lie one after another in nomes_.
    struct Aberto {
        qsizetype inicio;
        qsizetype tamanho;
        bool renomeado;
    };
    QStringView Nome(const Aberto& a) const { return QStringView(nomes_).mid(a.inicio, a.tamanho); }

    QString pai_;
    QSet<QString> filhos_;
    QString sufixo_;
    std::vector<Aberto> pilha_;
    QString nomes_;
    QString texto_; // not yet processed
};

// XML 1.0 admits tab, line feed and carriage return of the C0 controls; the C1 controls would
// be bytes 0x80 to 0x9F, which a single-byte declaration reads as something else.
bool Proibido(char16_t c) {
    // Besides the C0 and C1 controls, 0xFFFE and 0xFFFF are not XML characters; Limpeza writes a
    // blank for each forbidden character and reports it.
    return (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || (c >= 0x7F && c <= 0x9F) || c == 0xFFFE ||
           c == 0xFFFF;
}

// A character that the cleaning leaves as it is and both code pages write as its own byte.
constexpr bool Simples(char16_t c) {
    // 'é' (0xE9) is simple, because both code pages hold it at the same byte; '€' is not, so it
    // goes through Caractere. Line breaks are left out on purpose.
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF) || c == 0x09;
}

// Ends an element's name (the simple characters only: the others take the long way).
constexpr bool ParteNome(char16_t c) {
    // QChar::isSpace is true for each blank listed here, including 0xA0, so the fast run ends a
    // name where Caractere would.
    return c == u' ' || c == u'\t' || c == u'/' || c == u'>' || c == 0xA0;
}

// The simple characters that change nothing in a state: in text, all but '<'; in a quoted value,
// all but its quote; in a name, all that do not end it; in a tag, all but quotes and '>'; in a
// comment and the like, all but '>'.
enum class Corrida { Texto, Aspas, Apostrofo, Nome, Marca, Fim, Quantas };

// Built at compile time. A character that is not simple is false in every row, so a run stops
// there and Caractere deals with it.
struct TabelaCorridas {
    bool passa[int(Corrida::Quantas)][256] = {};

    constexpr TabelaCorridas() {
        for (int c = 0; c < 256; ++c) {
            const auto u = char16_t(c);
            if (!Simples(u))
                continue;
            passa[int(Corrida::Texto)][c] = u != u'<';
            passa[int(Corrida::Aspas)][c] = u != u'"';
            passa[int(Corrida::Apostrofo)][c] = u != u'\'';
            passa[int(Corrida::Nome)][c] = !ParteNome(u);
            passa[int(Corrida::Marca)][c] = u != u'"' && u != u'\'' && u != u'>';
            passa[int(Corrida::Fim)][c] = u != u'>';
        }
    }
};

constexpr TabelaCorridas kCorridas;

// Copies, as bytes, the characters from `i` that pass the run's table; returns where they stop.
inline qsizetype Corre(Corrida corrida, const char16_t* l, qsizetype i, qsizetype n, char*& o) {
    // The check l[i] < 256 comes before the table lookup; the byte written is the code itself,
    // since both code pages agree from 0xA0 to 0xFF and below 0x7F.
    const bool* passa = kCorridas.passa[int(corrida)];
    char* p = o;
    while (i < n && l[i] < 256 && passa[l[i]])
        *p++ = char(l[i++]);
    o = p;
    return i;
}

// Reads the written text as markup, so that a replaced character is told apart by where it
// stands: its record for the report, and the quotes an attribute value must escape. Writes the
// file's bytes as it reads.
class Limpeza {
public:
    // The most bytes a character of the line can become.
    static constexpr qsizetype kBytesPorCaractere = 6;

    // iso_ selects ISO-8859-1; otherwise Windows-1252 is written.
    Limpeza(bool iso, TRelatorioGravacaoXML* relatorio) : iso_(iso), relatorio_(relatorio) {}

    // Writes the bytes of the cleaned line from `o`, which has room for kBytesPorCaractere per
    // character; returns where they end.
    char* Limpa(QStringView linha, char* o) {
        // Lines are counted from 1, matching the way the report records the line where an element
        // opened.
        ++linha_;
        const char16_t* const l = linha.utf16();
        const qsizetype n = linha.size();
        qsizetype i = 0;
        while (i < n) {
            // Runs of characters that change neither the state nor their byte.
            switch (estado_) {
            case Estado::Texto:
                i = Corre(Corrida::Texto, l, i, n, o);
                break;
            case Estado::Aspas:
                i = Corre(aspas_ == u'"' ? Corrida::Aspas : Corrida::Apostrofo, l, i, n, o);
                break;
            case Estado::Comentario:
            case Estado::Cdata:
            case Estado::Instrucao:
            case Estado::Declaracao:
                // While pula_ counts down the characters of an opening marker, they go one at a
                // time through Caractere.
                if (pula_ == 0)
                    i = Corre(Corrida::Fim, l, i, n, o);
                break;
            case Estado::Nome:
                if (pula_ == 0) {
                    const qsizetype de = i;
                    i = Corre(Corrida::Nome, l, i, n, o);
                    // The characters of a name are gathered into nomes_ as they are copied, so
                    // FimNome can push or compare the name.
                    nomes_.append(l + de, size_t(i - de));
                }
                break;
            case Estado::Marca:
                i = Corre(Corrida::Marca, l, i, n, o);
                break;
            }
            // The character that stopped the run changes the state or its byte, and is handled on
            // its own.
            if (i < n)
                o = Caractere(linha, i++, o);
        }
        // A name cannot run past the end of a line; the line break ends it.
        if (estado_ == Estado::Nome)
            FimNome();
        return o;
    }

private:
    enum class Estado { Texto, Nome, Marca, Aspas, Comentario, Cdata, Instrucao, Declaracao };

    // The open elements' names lie one after another in nomes_.
    struct Aberto {
        qsizetype inicio;
        qsizetype tamanho;
        qint64 linha;
    };

    std::u16string_view Nome(const Aberto& a) const {
        return std::u16string_view(nomes_).substr(size_t(a.inicio), size_t(a.tamanho));
    }
    static QString ComoTexto(std::u16string_view nome) {
        return QStringView(nome.data(), qsizetype(nome.size())).toString();
    }

    void Desempilha() {
        nomes_.resize(size_t(pilha_.back().inicio));
        pilha_.pop_back();
    }

    // A closing name is compared with the innermost open element and then dropped from nomes_. An
    // opening name stays and is pushed with the line where it opened; an unmatched closing tag
    // leaves the stack as it is.
    void FimNome() {
        estado_ = Estado::Marca;
        const qsizetype tamanho = qsizetype(nomes_.size()) - inicioNome_;
        if (fechando_) {
            const bool fechaTopo =
                !pilha_.empty() &&
                Nome(pilha_.back()) == std::u16string_view(nomes_).substr(size_t(inicioNome_));
            nomes_.resize(size_t(inicioNome_));
            if (fechaTopo)
                Desempilha();
        } else {
            pilha_.push_back({inicioNome_, tamanho, linha_});
        }
    }

    // The record is the open element at profundidadeRegistro, held between 0 and the innermost
    // level. Corrections within the same record (same name and opening line) merge. The field is
    // the innermost element, with '@' when the character was not in text content. Example: depth
    // 1, stack Doc > Empenho > Valor, a control character in Valor's text gives record "Empenho"
    // and field "Valor".
    void Reporta() {
        if (!relatorio_ || pilha_.empty())
            return;
        const size_t nivel =
            std::min(static_cast<size_t>(std::max(relatorio_->profundidadeRegistro, 0)), pilha_.size() - 1);
        const Aberto& registro = pilha_[nivel];
        auto& lista = relatorio_->corrigidos;
        const QString nome = ComoTexto(Nome(registro));
        if (lista.empty() || lista.back().linha != registro.linha || lista.back().registro != nome)
            lista.push_back({nome, registro.linha, {}});
        QString campo = ComoTexto(Nome(pilha_.back()));
        if (estado_ != Estado::Texto)
            campo += QLatin1Char('@');
        if (!lista.back().campos.contains(campo))
            lista.back().campos << campo;
    }

    // In ISO-8859-1 a character above 0xFF becomes '?'; in Windows-1252 the byte comes from
    // Codificacao::ByteCp1252.
    char Byte(char16_t u) const {
        if (iso_)
            return u <= 0xFF ? char(u) : '?';
        return Codificacao::ByteCp1252(u);
    }

    // Escapes '<' and '>' in text and in quoted values, and the active quote inside a value, so a
    // substitute cannot open markup or end the value: "’" gives "'", which in a value quoted with
    // ' is written "&apos;". The state is not changed here.
    char* Emite(char* o, const char* texto) const {
        for (const char* p = texto; *p; ++p) {
            const char ch = *p;
            const bool emValor = estado_ == Estado::Texto || estado_ == Estado::Aspas;
            const char* troca = nullptr;
            if (emValor && ch == '<')
                troca = "&lt;";
            else if (emValor && ch == '>')
                troca = "&gt;";
            else if (estado_ == Estado::Aspas && char16_t(ch) == aspas_)
                troca = ch == '"' ? "&quot;" : "&apos;";
            if (!troca) {
                *o++ = ch;
                continue;
            }
            for (const char* t = troca; *t; ++t)
                *o++ = *t;
        }
        return o;
    }

    // True when the characters just before i are the given text; at the '>' of "-->" the text "--"
    // is found. It looks only within the current line.
    static bool Antes(QStringView l, qsizetype i, const char* texto) {
        const qsizetype n = qsizetype(std::strlen(texto));
        return i >= n && l.mid(i - n, n) == QLatin1String(texto);
    }

    static bool Segue(QStringView l, qsizetype i, const char* texto) {
        return l.mid(i).startsWith(QLatin1String(texto));
    }

    // A forbidden character is written as a blank and is reported; it also ends a name in
    // progress. In ISO-8859-1, a character with an equivalent is written as that equivalent and
    // never changes the state. Every other character writes its byte first and then moves the
    // state.
    char* Caractere(QStringView l, qsizetype i, char* o) {
        const char16_t u = l[i].unicode();
        if (Proibido(u)) {
            Reporta();
            *o++ = ' ';
            if (estado_ == Estado::Nome)
                FimNome();
            return o;
        }
        if (iso_ && u > 0xFF) {
            if (const char* eq = EquivalenteCp1252(u))
                return Emite(o, eq);
        }
        *o++ = Byte(u);
        switch (estado_) {
        case Estado::Texto:
            if (u == '<') {
                const char16_t seguinte = i + 1 < l.size() ? l[i + 1].unicode() : 0;
                // pula_ is the number of marker characters after '<' that are passed before the
                // state looks for its end: 3 for "!--", 8 for "![CDATA[", 1 for '?'.
                if (seguinte == u'!' && Segue(l, i, "<!--"))
                    estado_ = Estado::Comentario, pula_ = 3;
                else if (seguinte == u'!' && Segue(l, i, "<![CDATA["))
                    estado_ = Estado::Cdata, pula_ = 8;
                else if (seguinte == u'?')
                    estado_ = Estado::Instrucao, pula_ = 1;
                else if (seguinte == u'!')
                    estado_ = Estado::Declaracao;
                else {
                    estado_ = Estado::Nome;
                    fechando_ = seguinte == u'/';
                    // For a closing tag the '/' is skipped; otherwise it would end the name at
                    // once.
                    pula_ = fechando_ ? 1 : 0;
                    inicioNome_ = qsizetype(nomes_.size());
                }
            }
            return o;
        case Estado::Nome:
            if (pula_ > 0) {
                --pula_;
                return o;
            }
            // A blank, '/' or '>' ends the name and is then read as part of the tag, so the '>'
            // closes it.
            if (QChar::isSpace(char32_t(u)) || u == '/' || u == '>') {
                FimNome();
                Marca(l, i, u);
            } else {
                nomes_ += u;
            }
            return o;
        case Estado::Marca:
            Marca(l, i, u);
            return o;
        case Estado::Aspas:
            if (u == aspas_)
                estado_ = Estado::Marca;
            return o;
        case Estado::Comentario:
            if (pula_ > 0)
                --pula_;
            else if (u == '>' && Antes(l, i, "--"))
                estado_ = Estado::Texto;
            return o;
        case Estado::Cdata:
            if (pula_ > 0)
                --pula_;
            else if (u == '>' && Antes(l, i, "]]"))
                estado_ = Estado::Texto;
            return o;
        case Estado::Instrucao:
            if (pula_ > 0)
                --pula_;
            else if (u == '>' && Antes(l, i, "?"))
                estado_ = Estado::Texto;
            return o;
        case Estado::Declaracao:
            if (u == '>')
                estado_ = Estado::Texto;
            return o;
        }
        return o;
    }

    // A quote opens a value, and the same quote closes it again. At '>', the "/>" of an opening
    // tag pops the element that FimNome has just pushed.
    void Marca(QStringView l, qsizetype i, char16_t u) {
        if (u == '"' || u == '\'') {
            aspas_ = u;
            estado_ = Estado::Aspas;
        } else if (u == '>') {
            // An empty element closes where it opens.
            if (i > 0 && l[i - 1] == QLatin1Char('/') && !fechando_ && !pilha_.empty())
                Desempilha();
            estado_ = Estado::Texto;
        }
    }

    bool iso_;
    TRelatorioGravacaoXML* relatorio_;
    Estado estado_ = Estado::Texto;
    std::vector<Aberto> pilha_;
    std::u16string nomes_;
    qsizetype inicioNome_ = 0;
    bool fechando_ = false;
    int pula_ = 0;
    char16_t aspas_ = 0;
    qint64 linha_ = 0;
};

// A pointer that the code here never deletes, set by DefineArquivosRecentes; while it is null
// nothing is recorded.
TArquivosRecentes*& ListaRecentes() {
    static TArquivosRecentes* lista = nullptr;
    return lista;
}

// Called only after a successful commit.
void RegistraRecente(const QString& arquivo) {
    if (TArquivosRecentes* lista = ListaRecentes()) {
        // The document is saved; a list that cannot be updated must not turn that into a failure.
        try {
            lista->XML_RECENTES(arquivo);
        } catch (const TErroArquivo& e) {
            qWarning().noquote() << e.mensagem();
        }
    }
}

} // namespace

// Replaces the rules of an origin already registered, keeping its place in the order; writers
// already built keep the rules they copied.
void RegistraRegrasEscritorXML(const QString& origem, std::vector<TRegraEscritorXML> regras) {
    QMutexLocker trava(&TravaRegras());
    for (Registro& r : Registros())
        if (r.origem == origem) {
            r.regras = std::move(regras);
            return;
        }
    Registros().push_back({origem, std::move(regras)});
}

// Gives four replacements for each name: the opening followed by '>', by a blank or by "/>", and
// the closing tag. With de "ns:" and para "", "<ns:Valor>" becomes "<Valor>"; the trailing
// character keeps "<ns:ValorTotal" from matching "Valor".
std::vector<TTrocaXML> TrocaPrefixoXML(const QStringList& nomes, const QString& de, const QString& para) {
    std::vector<TTrocaXML> trocas;
    for (const QString& nome : nomes) {
        for (const QString& fim : {QStringLiteral(">"), QStringLiteral(" "), QStringLiteral("/>")})
            trocas.push_back({"<" + de + nome + fim, "<" + para + nome + fim});
        trocas.push_back({"</" + de + nome + ">", "</" + para + nome + ">"});
    }
    return trocas;
}

// ---- The writer's stages: input lines, the rewrites of every line, the renames, the bytes.

struct TEscritorXML::Estado {
    // Bytes gathered before they go to the device.
    static constexpr qsizetype kLote = 1 << 16;

    // Rules are read in order: the last one that defines an encoding wins, any mantemVirgulas
    // turns off the comma swap, and each rule with children adds one rename pass.
    Estado(QIODevice* d, const QString& tipo, TRelatorioGravacaoXML* relatorio,
           std::function<void(const QString&)> linhaPronta)
        : destino(d), pronta(std::move(linhaPronta)) {
        for (const TTrocaXML& t : kTrocasComuns)
            comuns.emplace_back(t);
        for (const TRegraEscritorXML& r : RegrasDoTipo(tipo)) {
            for (const TTrocaXML& t : r.trocas)
                daRegra.emplace_back(t);
            if (r.defineCodificacao)
                codificacao = r.codificacao;
            if (!r.filhos.isEmpty())
                renomes.emplace_back(r.pai, r.filhos, r.sufixo);
            if (r.mantemVirgulas)
                trocaVirgulas = false;
        }
        declaracao = codificacao == TCodificacaoXML::Iso88591 ? kDeclaracao : kDeclaracao1252;
        // Built only after the encoding is settled, since the cleaning's byte choice depends on
        // it.
        limpeza = std::make_unique<Limpeza>(codificacao == TCodificacaoXML::Iso88591, relatorio);
    }

    // Splits on "\n", "\r" and "\r\n" alike. "a\r\nb\n" gives the lines "a", "b" and an empty last
    // line, and that empty line is written too once the header is out.
    void Entrada(const QString& bloco) {
        // A caller may hand over whole blocks of text; the file gets one line end style.
        const QStringView texto(bloco);
        const Mascara caracteres = MascaraDe(texto);
        if (!caracteres.Tem(u'\n') && !caracteres.Tem(u'\r')) {
            Uma(texto, caracteres);
            return;
        }
        const qsizetype n = texto.size();
        qsizetype inicioLinha = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = texto[i].unicode();
            if (c != u'\n' && c != u'\r')
                continue;
            const QStringView umaLinha = texto.mid(inicioLinha, i - inicioLinha);
            Uma(umaLinha, MascaraDe(umaLinha));
            if (c == u'\r' && i + 1 < n && texto[i + 1] == QLatin1Char('\n'))
                ++i;
            inicioLinha = i + 1;
        }
        const QStringView ultima = texto.mid(inicioLinha);
        Uma(ultima, MascaraDe(ultima));
    }

    // `caracteres`: the mask of the line.
    void Uma(QStringView texto, const Mascara& caracteres) {
        // Only the very first line loses a byte-order mark. Blank lines before the content are
        // dropped. A first line that is a declaration becomes the header's first line, with its
        // encoding corrected; otherwise our declaration comes first and the line follows it.
        if (inicio) {
            if (primeira && texto.startsWith(QChar(0xFEFF)))
                texto = texto.mid(1);
            primeira = false;
            if (texto.trimmed().isEmpty())
                return;
            inicio = false;
            // Without a declaration a reader would take our single-byte text for UTF-8.
            if (!texto.trimmed().startsWith(QLatin1String("<?xml"))) {
                Cabecalho(declaracao);
            } else {
                Cabecalho(texto);
                return;
            }
        }
        Reescreve(texto, caracteres);
    }

    // Declaration, blank, banner, blank: this keeps the maker's line at the fourth line. Each line
    // goes through Reescreve like any other.
    void Cabecalho(QStringView primeiraLinha) {
        Reescreve(primeiraLinha);
        Reescreve(QStringView());
        for (const QString& b : kBanner)
            Reescreve(b);
        Reescreve(QStringView());
    }

    void Reescreve(QStringView entrada) { Reescreve(entrada, MascaraDe(entrada)); }

    void Reescreve(QStringView entrada, Mascara caracteres) {
        comum.Comeca(entrada);
        // The declaration fix runs only when the line has a '?'. The mask then learns the new
        // text, because the common replacements are tested against it.
        if (caracteres.Tem(u'?')) {
            CorrigeDeclaracao(comum.Proprio(), declaracao);
            comum.Mudou();
            caracteres.Adiciona(comum.atual);
        }
        comum.Troca(comuns, caracteres);
        if (trocaVirgulas && caracteres.Tem(u',') && TemVirgulaDecimal(comum.atual)) {
            TrocaVirgulaDecimal(comum.Proprio());
            comum.Mudou();
        }
        // The renamers read a stream, so the line is passed to them with its '\n', and Renomeia
        // splits it back into lines.
        if (renomes.empty()) {
            Final(comum.atual, caracteres);
            return;
        }
        linha.resize(0);
        linha += comum.atual;
        linha += QLatin1Char('\n');
        Renomeia(linha, false);
    }

    // A single renamer writes straight into pendente; several are chained through renomeada and
    // reserva. A renamer may hold text back, so a line can come out later than it went in.
    void Renomeia(QStringView entrada, bool fim) {
        if (renomes.size() == 1) {
            renomes.front().Processa(entrada, pendente, fim);
        } else {
            renomeada.resize(0);
            renomeada += entrada;
            for (RenomeiaFilhos& r : renomes) {
                reserva.resize(0);
                r.Processa(renomeada, reserva, fim);
                std::swap(renomeada, reserva);
            }
            pendente += renomeada;
        }
        qsizetype inicioLinha = 0;
        for (qsizetype q = pendente.indexOf(QLatin1Char('\n')); q >= 0;
             q = pendente.indexOf(QLatin1Char('\n'), inicioLinha)) {
            const QStringView terminada = QStringView(pendente).mid(inicioLinha, q - inicioLinha);
            Final(terminada, MascaraDe(terminada));
            inicioLinha = q + 1;
        }
        if (inicioLinha >= pendente.size())
            pendente.resize(0);
        else
            pendente.remove(0, inicioLinha);
    }

    // The kind's replacements run after the renames, so they see the renamed names. With pronta
    // set, the line leaves as text, without cleaning, bytes or CRLF.
    void Final(QStringView entrada, Mascara caracteres) {
        porRegra.Comeca(entrada);
        porRegra.Troca(daRegra, caracteres);
        if (pronta) {
            pronta(porRegra.atual.toString());
            return;
        }
        // Room for the worst case plus CRLF: with nothing in use, a 100-character line needs 602
        // bytes, and the buffer then grows to 98304, that is 1.5 × kLote. Bytes are flushed once
        // 65536 are in use.
        const qsizetype falta = usado + porRegra.atual.size() * Limpeza::kBytesPorCaractere + 2;
        if (qsizetype(bytes.size()) < falta)
            bytes.resize(size_t(std::max(falta, kLote + kLote / 2)));
        char* o = limpeza->Limpa(porRegra.atual, bytes.data() + usado);
        *o++ = '\r';
        *o++ = '\n';
        usado = o - bytes.data();
        if (usado >= kLote)
            Descarrega();
    }

    // After the first failed write, later bytes are dropped and erro keeps the first reason; usado
    // is reset in every case.
    void Descarrega() {
        const qsizetype n = std::exchange(usado, 0);
        if (!erro.isEmpty() || n == 0)
            return;
        if (destino->write(bytes.data(), n) != n)
            erro = destino->errorString().isEmpty() ? QStringLiteral("falha de escrita")
                                                    : destino->errorString();
    }

    // Runs once. An empty document still gets its header. Renames finish with fim set, so text
    // they held back comes out, and what follows the last break becomes a final line.
    void Conclui() {
        if (concluido)
            return;
        concluido = true;
        if (inicio) {
            inicio = false;
            Cabecalho(declaracao);
        }
        if (!renomes.empty()) {
            Renomeia(QStringView(), true);
            if (!pendente.isEmpty()) {
                linha = std::exchange(pendente, QString());
                Final(linha, MascaraDe(linha));
            }
        }
        if (!pronta)
            Descarrega();
    }

    QIODevice* destino;
    std::vector<TrocaPronta> comuns;  // every kind's
    std::vector<TrocaPronta> daRegra; // the kind's rules', in their order
    std::vector<RenomeiaFilhos> renomes;
    std::function<void(const QString&)> pronta; // set: the lines go there instead of the device
    TCodificacaoXML codificacao = TCodificacaoXML::Iso88591;
    QString declaracao;
    std::unique_ptr<Limpeza> limpeza;
    bool inicio = true, primeira = true, concluido = false;
    bool trocaVirgulas = true;
    TextoEmTroca comum;    // the line through the rewrites every kind has
    TextoEmTroca porRegra; // the line through the kind's replacements
    QString linha;         // a line with its break, for the renames
    QString reserva;       // the other buffer of a rename
    QString renomeada;     // renamed text of the line
    QString pendente;      // renamed text of a line not yet ended
    std::string bytes;     // the file's bytes not yet written; its size is the room
    qsizetype usado = 0;
    QString erro;
};

// The device is only referred to, not owned; it must outlive the writer.
TEscritorXML::TEscritorXML(QIODevice& destino, const QString& tipo, TRelatorioGravacaoXML* relatorio)
    : e_(std::make_unique<Estado>(&destino, tipo, relatorio, nullptr)) {}

TEscritorXML::~TEscritorXML() = default;

void TEscritorXML::Linha(const QString& linha) {
    e_->Entrada(linha);
}

void TEscritorXML::Linhas(const QStringList& linhas) {
    for (const QString& l : linhas)
        e_->Entrada(l);
}

void TEscritorXML::Conclui() {
    e_->Conclui();
}

// Set only by a write that failed during a flush. Lines are flushed in batches, so a failure may
// show only after a later call or after Conclui.
bool TEscritorXML::Falhou() const {
    return !e_->erro.isEmpty();
}

QString TEscritorXML::Erro() const {
    return e_->erro;
}

// QSaveFile writes to a temporary file and replaces the target only on commit; a failed open is
// thrown at the Abertura stage.
TArquivoXML::TArquivoXML(const QString& arquivo, const QString& tipo, TRelatorioGravacaoXML* relatorio)
    : arquivo_(arquivo), destino_(std::make_unique<QSaveFile>(arquivo)) {
    if (!destino_->open(QIODevice::WriteOnly))
        throw ErroGravacao(arquivo_, *destino_, TEtapaGravacao::Abertura);
    escritor_ = std::make_unique<TEscritorXML>(*destino_, tipo, relatorio);
}

// Once committed, the QSaveFile is closed; if it is still open here, no commit happened (an
// exception, or no Conclui), and the temporary file is dropped, so any earlier file stays as it
// was.
TArquivoXML::~TArquivoXML() {
    if (destino_ && destino_->isOpen())
        destino_->cancelWriting();
}

// A failed flush cancels the save and throws; the target keeps its earlier content.
void TArquivoXML::verifica() {
    if (escritor_->Falhou()) {
        const QString erro = escritor_->Erro();
        destino_->cancelWriting();
        throw TErroArquivo(arquivo_, DetalhePastaRecusou(arquivo_, MotivoSistema(arquivo_, erro)), false);
    }
}

void TArquivoXML::Linha(const QString& linha) {
    escritor_->Linha(linha);
    verifica();
}

void TArquivoXML::Linhas(const QStringList& linhas) {
    escritor_->Linhas(linhas);
    verifica();
}

// The writer flushes its last bytes before the check and the commit; the recent list is updated
// only once the file is in place.
void TArquivoXML::Conclui() {
    escritor_->Conclui();
    verifica();
    if (!destino_->commit())
        throw ErroGravacao(arquivo_, *destino_, TEtapaGravacao::Conclusao);
    RegistraRecente(arquivo_);
}

// Runs the pipeline without a device: pronta collects the lines, header included, before the
// cleaning. Descarrega is never reached, so the null device is never used.
QStringList PreparaLinhasXML(const QStringList& linhas, const QString& tipo) {
    QStringList saida;
    TEscritorXML::Estado e(nullptr, tipo, nullptr, [&saida](const QString& l) { saida << l; });
    for (const QString& l : linhas)
        e.Entrada(l);
    e.Conclui();
    return saida;
}

// The file's bytes in memory; no file is written.
QByteArray ConteudoArquivoXML(const QStringList& linhas, const QString& tipo,
                              TRelatorioGravacaoXML* relatorio) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TEscritorXML escritor(buffer, tipo, relatorio);
    escritor.Linhas(linhas);
    escritor.Conclui();
    return bytes;
}

// Writes the given bytes whole through the QSaveFile. On a short write the error is built before
// cancelWriting, so the reason is read from the failed write.
void GravaBytesSeguro(QSaveFile& destino, const QByteArray& bytes) {
    const QString arquivo = destino.fileName();
    if (!destino.open(QIODevice::WriteOnly))
        throw ErroGravacao(arquivo, destino, TEtapaGravacao::Abertura);
    if (destino.write(bytes) != bytes.size()) {
        const TErroArquivo erro = ErroGravacao(arquivo, destino, TEtapaGravacao::Escrita);
        destino.cancelWriting();
        throw erro;
    }
    if (!destino.commit())
        throw ErroGravacao(arquivo, destino, TEtapaGravacao::Conclusao);
}

// If a line or the commit throws, the destructor of TArquivoXML cancels the save.
void GravaArquivoXML(const QStringList& linhas, const QString& arquivo, const QString& tipo,
                     TRelatorioGravacaoXML* relatorio) {
    TArquivoXML destino(arquivo, tipo, relatorio);
    destino.Linhas(linhas);
    destino.Conclui();
}

// Nothing here deletes the list; passing nullptr stops the recording.
void DefineArquivosRecentes(TArquivosRecentes* lista) {
    ListaRecentes() = lista;
}
