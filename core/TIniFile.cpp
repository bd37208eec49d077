/*
 * Reads and edits a Windows-style INI file as a list of parsed lines, so a write changes or adds
 * one line and copies every other line back with its original text. Every public method reads the
 * file anew. Separa splits the decoded text into lines, and Interpreta classifies each as a
 * header, a key or other text, with a trimmed name and value. Lookups go through AchaChave and
 * AchaSecao; writes rebuild the list and Grava stores it whole through QSaveFile.
 */
#include "core/TIniFile.h"
#include "core/Codificacao.h"
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <vector>

namespace {

enum class TipoLinha { Outra, Secao, Chave };

// One physical line of the file. texto is what gets written back; tipo, nome and valor are derived
// from it by Interpreta and serve only lookups.
struct Linha {
    QString texto; // as read, without the line break
    TipoLinha tipo = TipoLinha::Outra;
    QString nome;  // section or key name, trimmed
    QString valor; // trimmed text after the first "="
};

using Linhas = std::vector<Linha>;

bool Iguais(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Classifies a line after trimming it. A line opening with '[' is a header named up to the first
// ']', so " [ Banco ] x" gives "Banco". A line opening with ';' is a comment. A line with '='
// after a non-empty name is a key, and its value keeps everything after the first '=', so "a=b=c"
// gives "b=c". Anything else, such as "=x", stays Outra and is only copied.
Linha Interpreta(const QString& texto) {
    Linha l;
    l.texto = texto;
    const QString t = texto.trimmed();
    if (t.startsWith('[')) {
        // Windows takes a line that opens a bracket as a header even when the bracket is never closed.
        const qsizetype fim = t.indexOf(']');
        l.tipo = TipoLinha::Secao;
        // With no ']' the name is everything after '[', so "[Banco" gives "Banco".
        l.nome = t.mid(1, fim < 0 ? -1 : fim - 1).trimmed();
        return l;
    }
    if (t.startsWith(';'))
        return l;
    const qsizetype igual = t.indexOf('=');
    if (igual > 0) {
        const QString nome = t.left(igual).trimmed();
        if (!nome.isEmpty()) {
            l.tipo = TipoLinha::Chave;
            l.nome = nome;
            l.valor = t.mid(igual + 1).trimmed();
        }
    }
    return l;
}

QString Decodifica(const QByteArray& bytes) {
    // A file saved by a UTF-8 editor with its mark still reads right; it is written back in Windows-1252.
    static const QByteArray marcaUtf8("\xEF\xBB\xBF");
    if (bytes.startsWith(marcaUtf8))
        return QString::fromUtf8(bytes.mid(marcaUtf8.size()));
    return Codificacao::deCp1252(bytes);
}

// Splits on CR, LF or CRLF, each counting as one break, so "a\r\nb\rc\n" gives the three lines a,
// b and c. A final break adds no empty line, but "a\n\nb" keeps its empty middle line.
Linhas Separa(const QString& texto) {
    Linhas linhas;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        if (c != '\r' && c != '\n')
            continue;
        linhas.push_back(Interpreta(texto.mid(inicio, i - inicio)));
        if (c == '\r' && i + 1 < n && texto.at(i + 1) == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < n)
        linhas.push_back(Interpreta(texto.mid(inicio)));
    return linhas;
}

// Reads never fail: a missing or unreadable file is an empty one, as on Windows.
Linhas LeParaConsulta(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return Separa(Decodifica(f.readAll()));
}

// A write must not replace a file it could not read, or its other settings would be lost.
Linhas LeParaAlterar(const QString& arquivo) {
    // A missing file gives an empty list, which is how the first write creates the file.
    if (!QFileInfo::exists(arquivo))
        return {};
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw TErroConfiguracao(
            QString("Não foi possível ler o arquivo de configuração %1: %2").arg(arquivo, f.errorString()));
    return Separa(Decodifica(f.readAll()));
}

// Every line, the last included, is encoded to Windows-1252 from its texto and ends in CRLF, so a
// file read with LF breaks or with the mark is stored with CRLF and without it. QSaveFile replaces
// the target only on commit, so a failed write leaves the old file whole.
void Grava(const QString& arquivo, const Linhas& linhas) {
    QByteArray bytes;
    for (const Linha& l : linhas) {
        bytes += Codificacao::paraCp1252(l.texto);
        bytes += "\r\n";
    }
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw TErroConfiguracao(QString("Não foi possível gravar o arquivo de configuração %1: %2")
                                    .arg(arquivo, f.errorString()));
}

bool TemQuebra(const QString& s) {
    return s.contains('\r') || s.contains('\n');
}

// Names that would read back as something else are refused rather than written.
void ConfereNomes(const QString& arquivo, const QString& secao, const QString& chave) {
    // A ']' in a section name would end the header early when the file is read back.
    if (secao.isEmpty() || TemQuebra(secao) || secao.contains(']'))
        throw TErroConfiguracao(
            QString("Nome de seção inválido \"%1\" no arquivo de configuração %2").arg(secao, arquivo));
    // A key with '=' would split at the wrong place on the next read. A key opening with ';' or
    // '[' would come back as a comment or a header.
    if (chave.isEmpty() || TemQuebra(chave) || chave.contains('=') || chave.startsWith(';') ||
        chave.startsWith('['))
        throw TErroConfiguracao(
            QString("Nome de chave inválido \"%1\" na seção [%2] do arquivo de configuração %3")
                .arg(chave, secao, arquivo));
}

// Index of the first line of the key inside any header of the section, or -1.
qsizetype AchaChave(const Linhas& linhas, const QString& secao, const QString& chave) {
    // dentro is recomputed at every header, so repeated headers of the section are all searched
    // and the first match in file order wins. With [A] x=1 [B] [A] x=2, the answer is the line of
    // x=1.
    bool dentro = false;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const Linha& l = linhas[i];
        if (l.tipo == TipoLinha::Secao)
            dentro = Iguais(l.nome, secao);
        else if (dentro && l.tipo == TipoLinha::Chave && Iguais(l.nome, chave))
            return qsizetype(i);
    }
    return -1;
}

// The first header with that name, compared without case; WriteString adds a new key under it.
qsizetype AchaSecao(const Linhas& linhas, const QString& secao) {
    for (size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i].tipo == TipoLinha::Secao && Iguais(linhas[i].nome, secao))
            return qsizetype(i);
    return -1;
}

} // namespace

// Names are trimmed as Interpreta trims them, so " Banco " finds [Banco]. A key with nothing after
// '=' returns an empty string, not padrao.
QString TIniFile::ReadString(const QString& secao, const QString& chave, const QString& padrao) const {
    const Linhas linhas = LeParaConsulta(arquivo_);
    const qsizetype i = AchaChave(linhas, secao.trimmed(), chave.trimmed());
    return i < 0 ? padrao : linhas[size_t(i)].valor;
}

// Hex needs a digit after the prefix: "0x1F" gives 31, while "0x" alone is read as decimal, fails
// and gives padrao. "12abc" also fails, and "-5" gives -5.
int TIniFile::ReadInteger(const QString& secao, const QString& chave, int padrao) const {
    const QString s = ReadString(secao, chave, {});
    bool ok = false;
    int n = 0;
    if (s.size() > 2 && s.at(0) == '0' && (s.at(1) == 'x' || s.at(1) == 'X'))
        n = s.mid(2).toInt(&ok, 16);
    else
        n = s.toInt(&ok, 10);
    return ok ? n : padrao;
}

bool TIniFile::ReadBool(const QString& secao, const QString& chave, bool padrao) const {
    // The default passes through ReadInteger as 1 or 0, so a missing key comes back as padrao
    // itself.
    return ReadInteger(secao, chave, padrao ? 1 : 0) != 0;
}

bool TIniFile::SectionExists(const QString& secao) const {
    return AchaSecao(LeParaConsulta(arquivo_), secao.trimmed()) >= 0;
}

bool TIniFile::ValueExists(const QString& secao, const QString& chave) const {
    return AchaChave(LeParaConsulta(arquivo_), secao.trimmed(), chave.trimmed()) >= 0;
}

// Keys under repeated headers of the section are merged. A key repeated in any casing is listed
// once, with the spelling of its first appearance.
QStringList TIniFile::ReadSection(const QString& secao) const {
    QStringList chaves;
    bool dentro = false;
    const QString nome = secao.trimmed();
    for (const Linha& l : LeParaConsulta(arquivo_)) {
        if (l.tipo == TipoLinha::Secao)
            dentro = Iguais(l.nome, nome);
        else if (dentro && l.tipo == TipoLinha::Chave && !chaves.contains(l.nome, Qt::CaseInsensitive))
            chaves << l.nome;
    }
    return chaves;
}

// A header repeated in any casing is listed once, spelled as first found.
QStringList TIniFile::ReadSections() const {
    QStringList secoes;
    for (const Linha& l : LeParaConsulta(arquivo_))
        if (l.tipo == TipoLinha::Secao && !secoes.contains(l.nome, Qt::CaseInsensitive))
            secoes << l.nome;
    return secoes;
}

// Names are trimmed and checked, and a value with a line break is refused before the file is read,
// so an invalid call throws without touching the file. There are three cases: replace the first
// matching key, add the key under the first matching header, or append a new section.
void TIniFile::WriteString(const QString& secao, const QString& chave, const QString& valor) {
    const QString nomeSecao = secao.trimmed();
    const QString nomeChave = chave.trimmed();
    ConfereNomes(arquivo_, nomeSecao, nomeChave);
    if (TemQuebra(valor))
        throw TErroConfiguracao(QString("O valor da chave %1 da seção [%2] não pode ter quebra de linha (%3)")
                                    .arg(nomeChave, nomeSecao, arquivo_));
    Linhas linhas = LeParaAlterar(arquivo_);
    const qsizetype existente = AchaChave(linhas, nomeSecao, nomeChave);
    if (existente >= 0) {
        // The key keeps the spelling it was written with.
        Linha& l = linhas[size_t(existente)];
        // The line is rebuilt as name=value, losing the old spacing, and the name keeps the file's
        // casing: writing "porta" over "Porta=1" gives "Porta=2". Later duplicates of the key stay
        // as they were.
        l = Interpreta(l.nome + "=" + valor);
    } else if (const qsizetype cabecalho = AchaSecao(linhas, nomeSecao); cabecalho >= 0) {
        // After the section's last key: a comment just above the next header belongs to that header.
        size_t apos = size_t(cabecalho) + 1;
        // apos starts right after the header and moves past each key until the next header. With
        // [A] a=1 ;note b=2 ;about B [B], the new key goes after b=2 and ";about B" stays above
        // [B].
        for (size_t i = apos; i < linhas.size() && linhas[i].tipo != TipoLinha::Secao; ++i)
            if (linhas[i].tipo == TipoLinha::Chave)
                apos = i + 1;
        linhas.insert(linhas.begin() + qsizetype(apos), Interpreta(nomeChave + "=" + valor));
    } else {
        // A new section goes at the file's end, header first.
        linhas.push_back(Interpreta("[" + nomeSecao + "]"));
        linhas.push_back(Interpreta(nomeChave + "=" + valor));
    }
    // The whole file is rewritten even when the value did not change.
    Grava(arquivo_, linhas);
}

void TIniFile::WriteInteger(const QString& secao, const QString& chave, int valor) {
    WriteString(secao, chave, QString::number(valor));
}

void TIniFile::WriteBool(const QString& secao, const QString& chave, bool valor) {
    WriteString(secao, chave, valor ? "1" : "0");
}

// Drops each header with that name and every line after it up to the next other header, comments
// and blank lines included. The file is written only when something was removed, so erasing a
// missing section, or erasing from a missing file, writes nothing.
void TIniFile::EraseSection(const QString& secao) {
    const QString nome = secao.trimmed();
    Linhas linhas = LeParaAlterar(arquivo_);
    Linhas restantes;
    bool dentro = false;
    for (Linha& l : linhas) {
        if (l.tipo == TipoLinha::Secao)
            dentro = Iguais(l.nome, nome);
        if (!dentro)
            restantes.push_back(std::move(l));
    }
    if (restantes.size() != linhas.size())
        Grava(arquivo_, restantes);
}

// Unlike WriteString, names are not checked here: a name that cannot occur matches nothing, and
// then nothing is written.
void TIniFile::DeleteKey(const QString& secao, const QString& chave) {
    const QString nomeSecao = secao.trimmed();
    const QString nomeChave = chave.trimmed();
    Linhas linhas = LeParaAlterar(arquivo_);
    Linhas restantes;
    bool dentro = false;
    for (Linha& l : linhas) {
        if (l.tipo == TipoLinha::Secao)
            dentro = Iguais(l.nome, nomeSecao);
        // Every copy goes, so an older duplicate cannot surface after the delete.
        if (!(dentro && l.tipo == TipoLinha::Chave && Iguais(l.nome, nomeChave)))
            restantes.push_back(std::move(l));
    }
    if (restantes.size() != linhas.size())
        Grava(arquivo_, restantes);
}
