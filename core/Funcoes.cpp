/*
 * Shared helpers for text, numbers, dates and SQL fragments. The text cleaners prepare values for
 * files: RemoveAcentos maps characters through two parallel tables built once, and
 * RemoveCaracteresInvalidos keeps a fixed set. Failed conversions throw ErroConversao, which shows
 * itself as a warning. The account mask sets vDigitosConta and vNiveisConta at load and again in
 * InicializaMascaraConta, and CompletaConta pads to that count. The SQL builders paste their
 * arguments into the text, quoting values through Literal; field names and filters go in as given.
 */
#include "core/Funcoes.h"
#include "core/FormataExibicao.h"
#include "core/Mensagens.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <iterator>

#ifndef ZELTRA_VERSAO
#define ZELTRA_VERSAO "0.0.0.0"
#endif

namespace {

// A value placed between single quotes must not close the literal.
QString Literal(const QString& valor) {
    // "D'AVILA" becomes "D''AVILA".
    QString saida = valor;
    return saida.replace(QLatin1Char('\''), QStringLiteral("''"));
}

// Counts the placeholders '9', '0' and '#' in the section before any ';': "!9.9.9.99.99.99;0;_"
// gives 9.
int DigitosDaMascara(const QString& mascara) {
    const QString formato = mascara.section(QLatin1Char(';'), 0, 0);
    int digitos = 0;
    for (QChar c : formato)
        if (c == QLatin1Char('9') || c == QLatin1Char('0') || c == QLatin1Char('#'))
            ++digitos;
    return digitos;
}

int NiveisDaMascara(const QString& mascara) {
    // One level more than the dots of the first section, so five dots give six levels.
    return int(mascara.section(QLatin1Char(';'), 0, 0).count(QLatin1Char('.'))) + 1;
}

// Used below to decide whether an entity code enters the SQL as a bare number or as a quoted
// literal.
bool EhInteiro(const QString& texto) {
    bool ok = false;
    texto.toLongLong(&ok);
    return ok;
}

// Position by position: a character of the first table becomes the one below it in the second.
// 0x87 is the cp1252 byte of the double dagger, for callers that kept the raw code page.
constexpr char16_t kLetras[] = u"âêîôûãõáéíóúàèìòùäëïöüç"
                               u"ÂÊÎÔÛÃÕÁÉÍÓÚÀÈÌÒÙÄËÏÖÜÇ"
                               u"º°ª‡\x87&";
constexpr char16_t kPlanas[] = u"aeiouaoaeiouaeiouaeiouc"
                               u"AEIOUAOAEIOUAEIOUAEIOUC"
                               u"ooaccE";
constexpr char16_t kBrancos[] = u"*?!#´`¨^~\"><§¢¬£³²¹@',\x0C\x1F";
static_assert(std::size(kLetras) == std::size(kPlanas), "the two tables run in parallel");

const QString& TabelaComAcento() {
    // The letters come first and kBrancos after them, the same order as TabelaSemAcento.
    static const QString tabela = QString::fromUtf16(kLetras) + QString::fromUtf16(kBrancos);
    return tabela;
}

const QString& TabelaSemAcento() {
    static const QString tabela =
        QString::fromUtf16(kPlanas) + QString(qsizetype(std::size(kBrancos) - 1), QLatin1Char(' '));
    return tabela;
}

} // namespace

// Shown as a warning, with "Valor inválido: " before the exception's message.
void ErroConversao::mostra() const {
    MensagemTitulo(QStringLiteral("Valor inválido: ") + mensagem(), QStringLiteral("Atenção"), mtWarning);
}

int TextoParaInteiro(const QString& texto) {
    bool ok = false;
    // The text is trimmed first, so " 42 " gives 42. The message quotes the text as it was
    // received, so "4a" is reported as '4a'.
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    return n;
}

// Rounds by printing the value in fixed point and reading it back. Casas outside 0 to 18 is
// clamped. For example, -0.004 at two places prints "-0.00", which reads back as -0.0, and the
// added zero turns that into 0.0.
double Arredonda(int Casas, double Valor) {
    // Infinities and NaN are returned unchanged, without formatting.
    if (!std::isfinite(Valor))
        return Valor;
    // The fixed-point text carries at most 18 decimals.
    const int casas = qBound(0, Casas, 18);
    // Adding zero turns a rounded -0 into 0, which would otherwise print as "-0".
    return QString::number(Valor, 'f', casas).toDouble() + 0.0;
}

// The same rounding, with the arguments in the other order.
double Arredonda(double Valor, int Casas) {
    return Arredonda(Casas, Valor);
}

// Pads on the left only: (5, "42") gives "00042". A text already at least Tamanho long is returned
// unchanged and never cut.
QString ZerosEsquerda(int Tamanho, const QString& Texto) {
    if (Texto.size() >= Tamanho)
        return Texto;
    return QString(Tamanho - Texto.size(), QLatin1Char('0')) + Texto;
}

// Keeps only the digits, pads them and keeps the rightmost Tamanho: ("12-345", 4) gives "2345",
// and ("7", 3) gives "007".
QString NumeroComZeros(const QString& Texto, int Tamanho) {
    if (Tamanho <= 0)
        return QString();
    return ZerosEsquerda(Tamanho, SomenteNumeros(Texto)).right(Tamanho);
}

// Takes the day before the first of the next month: month 2 of 2024 gives 1 March minus one day,
// which is 29. Month 12 or anything above answers 31 without building a date. A negative month, or
// a year QDate rejects, throws ErroConversao.
int UltimoDiaMes(int Mes, int Ano) {
    // Month 0 is the day before January 1st, December of the year before.
    if (Mes >= 12 || Mes == 0)
        return 31;
    const QDate seguinte(Ano, Mes + 1, 1);
    if (Mes < 0 || !seguinte.isValid())
        throw ErroConversao(QStringLiteral("Mês %1 do ano %2 não é uma data válida").arg(Mes).arg(Ano));
    return seguinte.addDays(-1).day();
}

// Windows-1252 characters (bytes 0x80 to 0x9F) in plain letters, for documents declared ISO-8859-1.
const char* EquivalenteCp1252(char16_t c) {
    // Returns an ASCII spelling for each listed character and nullptr for any other, including
    // ordinary letters. Some spellings are longer than one character, such as "..." or "TM".
    switch (c) {
    case 0x20AC:
        return "EUR";
    case 0x201A:
        return ",";
    case 0x0192:
        return "f";
    case 0x201E:
        return "\"";
    case 0x2026:
        return "...";
    case 0x2020:
        return "+";
    case 0x2021:
        return "+";
    case 0x02C6:
        return "^";
    case 0x2030:
        return "%o";
    case 0x0160:
        return "S";
    case 0x2039:
        return "<";
    case 0x0152:
        return "OE";
    case 0x017D:
        return "Z";
    case 0x2018:
        return "'";
    case 0x2019:
        return "'";
    case 0x201C:
        return "\"";
    case 0x201D:
        return "\"";
    case 0x2022:
        return "-";
    case 0x2013:
        return "-";
    case 0x2014:
        return "-";
    case 0x02DC:
        return "~";
    case 0x2122:
        return "TM";
    case 0x0161:
        return "s";
    case 0x203A:
        return ">";
    case 0x0153:
        return "oe";
    case 0x017E:
        return "z";
    case 0x0178:
        return "Y";
    default:
        return nullptr;
    }
}

// Each character is looked up in TabelaComAcento and replaced by the one at the same position of
// TabelaSemAcento. Characters found in neither table are kept.
QString RemoveAcentos(const QString& Texto) {
    const QString& com = TabelaComAcento();
    const QString& sem = TabelaSemAcento();
    QString saida = Texto;
    for (qsizetype i = 0; i < saida.size(); ++i) {
        QChar c = saida.at(i);
        // A typographic form that the writer turns into one plain character ("’" into "'") is
        // cleaned as that character, so the file never carries what the cleaning removes.
        if (com.indexOf(c) < 0) {
            const char* eq = EquivalenteCp1252(c.unicode());
            // Only one-character equivalents are used. So "…" stays as it is, while "’" becomes
            // "'", which the tables then turn into a space.
            if (eq && eq[0] && !eq[1])
                c = QLatin1Char(eq[0]);
        }
        const qsizetype pos = com.indexOf(c);
        saida[i] = pos >= 0 ? sem.at(pos) : c;
    }
    return saida;
}

// Keeps ASCII letters, digits and the characters of outros, and drops every other character
// instead of replacing it: "a_b=c" gives "abc", and a tab or line break disappears.
QString RemoveCaracteresInvalidos(const QString& Texto) {
    static const QString outros =
        QStringLiteral(u" àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜº°ª#$%´`¨^~\"',.;:/?]}[{!&*()+-\\|@");
    QString saida;
    saida.reserve(Texto.size());
    for (QChar c : Texto) {
        const char16_t u = c.unicode();
        const bool valido = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') ||
                            (u >= u'a' && u <= u'z') || outros.contains(c);
        if (valido)
            saida.append(c);
    }
    return saida;
}

// Keeps only '0' to '9'. Signs and points are dropped, so "-1.5" gives "15".
QString SomenteNumeros(const QString& Texto) {
    QString saida;
    saida.reserve(Texto.size());
    for (QChar c : Texto)
        if (c.unicode() >= u'0' && c.unicode() <= u'9')
            saida.append(c);
    return saida;
}

bool DataVazia(const QString& Texto) {
    // Spellings of the zero date of the database and of an untouched date mask.
    static const QStringList vazias = {QStringLiteral("30.12.1899"), QStringLiteral("12.30.1899"),
                                       QStringLiteral("30/12/1899"), QStringLiteral("12/30/1899"),
                                       QStringLiteral("30121899"),   QStringLiteral("12301899"),
                                       QStringLiteral("/  /"),       QStringLiteral("00/00/0000"),
                                       QStringLiteral("00.00.0000"), QStringLiteral("00000000")};
    // The text is trimmed before comparing, so a blank text also counts as an empty date.
    const QString texto = Texto.trimmed();
    return texto.isEmpty() || vazias.contains(texto);
}

QString QuebraLinha() {
    return QStringLiteral("\r");
}

// An empty input gives an empty text; otherwise the last character is returned in upper case.
QString UltimoCaractere(const QString& Texto) {
    if (Texto.isEmpty())
        return QString();
    return Texto.right(1).toUpper();
}

QString CopiaTexto(const QString& Texto) {
    return Texto;
}

const QString MascaraConta = QStringLiteral("!9.9.9.99.99.99;0;_");
// Derived at load as well, so that a helper used before the data module exists still pads to nine.
int vDigitosConta = DigitosDaMascara(MascaraConta);
// The first section "!9.9.9.99.99.99" has nine placeholders and five dots, so these start as 9 and
// 6.
int vNiveisConta = NiveisDaMascara(MascaraConta);

// Recomputes both values from the same mask, so the results match those set at load.
void InicializaMascaraConta() {
    vDigitosConta = DigitosDaMascara(MascaraConta);
    vNiveisConta = NiveisDaMascara(MascaraConta);
}

// Pads on the right with zeros up to vDigitosConta: "1234" becomes "123400000". Codes that are
// already full or longer are returned unchanged.
QString CompletaConta(const QString& Conta) {
    if (Conta.size() >= vDigitosConta)
        return Conta;
    return Conta + QString(vDigitosConta - Conta.size(), QLatin1Char('0'));
}

QString ConverteTipoConvenio(const QString& Tipo, const QString& Estado, int Exercicio) {
    // Only SP from 2020 on is converted; other states and years get Tipo back untouched, spaces
    // included.
    if (Estado.trimmed() != QLatin1String("SP") || Exercicio < 2020)
        return Tipo;
    const QString tipo = Tipo.trimmed();
    if (tipo.isEmpty())
        return QString();
    // TextoParaInteiro throws ErroConversao for a type that is not a whole number.
    const int codigo = TextoParaInteiro(Tipo);
    static const char* const layout2020[] = {"00", "01", "02", "03", "04", "05", "06", "09",
                                             "09", "08", "07", "11", "10", "13", "12"};
    // The code indexes the 2020 table directly: 7 gives "09" and 9 gives "08". A code outside 0 to
    // 14 gives an empty text.
    if (codigo < 0 || codigo > 14)
        return QString();
    return QString::fromLatin1(layout2020[codigo]);
}

// Formats with Brazilian separators and then swaps them: 1234.5 gives "1.234,50" and then
// "1,234.50". The negative section writes its minus as literal text, so -1234.5 gives "-1,234.50".
QString FormataValorTrocaSeparador(TValor Valor) {
    QString texto = FormataExibicao(Valor, QStringLiteral("#,0.00;-#,0.00"));
    for (QChar& c : texto)
        c = c == QLatin1Char(',') ? QLatin1Char('.') : c == QLatin1Char('.') ? QLatin1Char(',') : c;
    return texto;
}

// Builds one case-insensitive prefix match per ';'-separated part and joins them with OR. Every
// part except the last is trimmed, so "ana; jo" gives 'ANA%' and ' JO%'. An empty Texto gives a
// single '%' condition. Campo goes in unquoted.
QString MontaFiltroLikeOR(const QString& Campo, const QString& Texto) {
    const QStringList partes = Texto.split(QLatin1Char(';'));
    QStringList condicoes;
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const QString parte = i + 1 < partes.size() ? partes.at(i).trimmed() : partes.at(i);
        condicoes << QStringLiteral(" (Upper(") + Campo + QStringLiteral(") like '") +
                         Literal(parte.toUpper() + QLatin1Char('%')) + QStringLiteral("')");
    }
    return QLatin1Char('(') + condicoes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// Only the first 15 items are used, and an empty item becomes IS NULL. An empty list gives an
// empty text, so the caller can leave the filter out.
QString MontaFiltroCheckList(const QStringList& Itens, const QString& Coluna) {
    constexpr qsizetype limite = 15;
    QStringList condicoes;
    for (const QString& item : Itens.mid(0, limite)) {
        if (item.isEmpty())
            condicoes << QLatin1Char(' ') + Coluna + QStringLiteral(" IS NULL");
        else
            condicoes << QLatin1Char(' ') + Coluna + QStringLiteral(" = '") + Literal(item) +
                             QLatin1Char('\'');
    }
    if (condicoes.isEmpty())
        return QString();
    return QLatin1Char('(') + condicoes.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

bool VerificaDiretorio(const QString& Diretorio, bool Cria) {
    // An empty name would otherwise stand for the working folder.
    if (Diretorio.trimmed().isEmpty())
        return false;
    // mkpath also reports success when the folder already exists. Without Cria, only an existing
    // directory counts.
    if (Cria)
        return QDir().mkpath(Diretorio);
    return QFileInfo(Diretorio).isDir();
}

QString VersaoExe(const QString& Texto, const QString& Parte) {
    Q_UNUSED(Parte);
    // The version of another program file is not known here.
    if (!Texto.isEmpty())
        return QString();
    return QStringLiteral(ZELTRA_VERSAO);
}

void MontaSQLContaCorrente(const QString& Especific, const QString& Balco, int SoComSaldo, QString& SQL,
                           const QString& UG, bool ApenasIE33, const QString& Filtro, const QString& Estado,
                           int Exercicio) {
    // Cleared first, so states other than SP, or years before 2010, leave SQL empty.
    SQL.clear();
    if (Estado.trimmed() != QLatin1String("SP") || Exercicio < 2010)
        return;

    // The trimmed kind only chooses the grouping; the LIKE below uses Especific as it was
    // received.
    const QString tipo = Especific.trimmed();
    QString grupo;
    if (tipo == QLatin1String("(14)") || tipo == QLatin1String("(15)"))
        grupo = QStringLiteral("UG,CONDIA_TCE.BALCO,UO,UE,DATA_XML,ANO_DOC,NDOC");
    else if (tipo == QLatin1String("(27)"))
        grupo = QStringLiteral("UG,CONDIA_TCE.BALCO,CDCATEC,UO,UE,CDFUNCAO,CDSUBFUNCAO,CDPROGRAMA,CDPROJATIV,"
                               "FONGRUPO,VINGRUPO,VINCODIGO");
    else
        // Entity and account: the part of the key that every kind shares.
        grupo = QStringLiteral("UG,CONDIA_TCE.BALCO");

    QStringList condicoes;
    if (!Filtro.trimmed().isEmpty())
        condicoes << Filtro;
    // The conditions are joined with AND: the caller's Filtro as written, the kind, the account
    // when one is given, and IE 33 when asked for.
    condicoes << QStringLiteral("CONPLA_TCE.ESPECIFIC LIKE '%") + Literal(Especific) + QStringLiteral("%'");
    if (!Balco.isEmpty())
        condicoes << QStringLiteral("CONDIA_TCE.BALCO='") + Literal(Balco) + QLatin1Char('\'');
    if (ApenasIE33)
        condicoes << QStringLiteral("CONDIA_TCE.IE=33");
    const QString onde = QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));

    QString entidade;
    if (!UG.isEmpty()) {
        const QString ug = UG.trimmed();
        // A UG that parses as a whole number is compared unquoted; any other UG is quoted as a
        // literal.
        entidade = EhInteiro(ug) ? QStringLiteral(" AND CONDIA_TCE.UG=") + ug
                                 : QStringLiteral(" AND CONDIA_TCE.UG='") + Literal(UG) + QLatin1Char('\'');
    }

    // Only SoComSaldo equal to 1 adds the HAVING that drops groups whose debits and credits
    // cancel; any other value keeps those groups.
    const QString comSaldo =
        SoComSaldo == 1
            ? QStringLiteral(
                  " HAVING CAST(SUM(CONDIA_TCE.DEBIT)-SUM(CONDIA_TCE.CREDI) AS NUMERIC(14,2)) <>0 ")
            : QString();

    // The same list is both selected and grouped by, so every column that is not summed is a group
    // key. Each sum is cast to NUMERIC(14,2).
    SQL = QStringLiteral("SELECT ") + grupo +
          QStringLiteral(",CAST(SUM(CONDIA_TCE.DEBIT) AS NUMERIC(14,2)) DEBIT,CAST(SUM(CONDIA_TCE.CREDI) AS "
                         "NUMERIC(14,2)) CREDI,CAST(SUM(CONDIA_TCE.DEBIT-CONDIA_TCE.CREDI) AS NUMERIC(14,2)) "
                         "SALDO FROM CONDIA_TCE ") +
          QStringLiteral("INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO=CONDIA_TCE.BALCO ") + onde + entidade +
          QStringLiteral(" GROUP BY ") + grupo + comSaldo;
}
