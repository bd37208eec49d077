/*
 * Converts registry fields into the text and numbers the registers document needs. It covers
 * number/year references, agency and account pieces, court codes for account kinds and bidding
 * modalities, dates, period boundaries and file names. Amounts are parsed strictly from text, and
 * every rejection throws ErroConversao naming the field. Arquivos combines NomesAntigos and
 * NomeArquivo, so one list covers both deleting old names and writing the current one.
 */
#include "monthly/TFormatacaoCadastros.h"
#include "core/Funcoes.h"
#include "core/ValorExato.h"
#include <QRegularExpression>

namespace {
bool TemDigito(const QString& s) {
    for (const QChar c : s)
        if (c.isDigit())
            return true;
    return false;
}
} // namespace

// Leading digits make the number, and the last two characters make the year. Traces: "123/21"
// gives "123/2021"; "45/98" gives "45/1998"; a bare "12" also gives "12/2012"; "ABC 5" gives
// "0/2005". Ano is used only when the last two characters hold no digit, so "15/A" gives "15/"
// plus Ano.
QString TFormatacaoCadastros::FormataNumeroAno(const QString& Texto, const QString& Ano) {
    const QString s = Texto.trimmed();
    if (!TemDigito(s))
        return QStringLiteral("0/0000");
    QString numero;
    for (const QChar c : s) {
        if (!c.isDigit())
            break;
        numero += c;
    }
    const QString fim = s.right(2);
    if (TemDigito(fim)) {
        // Only the digits make the year: "2020/5" is of 2005, never "20/5".
        const QString digitos = SomenteNumeros(fim).rightJustified(2, '0');
        // Two-digit years up to 30 fall in the 2000s, and 31 to 99 fall in the 1900s.
        const QString seculo = digitos.toInt() > 30 ? QStringLiteral("19") : QStringLiteral("20");
        // A reference that starts with text still needs a number before the year.
        return (numero.isEmpty() ? QStringLiteral("0") : numero) + "/" + seculo + digitos;
    }
    if (numero.isEmpty())
        return QStringLiteral("0/0000");
    return numero + "/" + Ano;
}

QString TFormatacaoCadastros::CodigoAgencia(const QString& Agencia) {
    // Example: "1234-5" keeps the digits "12345", takes "1234" and pads it to "01234".
    return ZerosEsquerda(5, SomenteNumeros(Agencia).left(4));
}

QString TFormatacaoCadastros::DVAgencia(const QString& Agencia) {
    const QString d = SomenteNumeros(Agencia);
    // The sixth digit, not the fifth: "1234-56" gives "6", and "1234-5" has only five digits and
    // gives "0".
    return d.size() >= 6 ? d.mid(5, 1) : QStringLiteral("0");
}

QString TFormatacaoCadastros::NumeroConta(const QString& Conta) {
    // Drops the last character before keeping digits: "12345-6" gives "12345".
    return SomenteNumeros(Conta.left(Conta.size() - 1));
}

QString TFormatacaoCadastros::DVConta(const QString& Conta) {
    return UltimoCaractere(Conta).toUpper();
}

int TFormatacaoCadastros::TipoContaCorrente(const QString& Balco) {
    // The prefix goes through Inteiro, so a prefix that is not a number fails as Inteiro fails.
    // 3111 gives 4, 3114 gives 3, 3121 gives 2, and any other number gives 1.
    switch (Inteiro(Balco.left(4))) {
    case 3111:
        return 4;
    case 3114:
        return 3;
    case 3121:
        return 2;
    default:
        return 1;
    }
}

int TFormatacaoCadastros::ModalidadeLicitacao(const QString& Modalidade) {
    // The match ignores case through toUpper. Empty text gives 9, and text matching no rule gives
    // 0.
    const QString m = Modalidade.toUpper();
    if (m.isEmpty())
        return 9;
    // The first test that holds wins: "CONCURSO" before "CONV", "CONCOR" after "CONV".
    static const std::pair<const char*, int> regras[] = {
        {"DISPENSA ART.", 5}, {"DISPENSA", 5}, {"INEX", 6}, {"OUTRO", 9}, {"CONCUR", 1}, {"CONV", 2},
        {"TOMAD", 3},         {"CONCOR", 4},   {"PREG", 7}, {"BEC", 8},   {"LEIL", 11}};
    // Substring tests in array order: "OUTRO CONVITE" gives 9, because OUTRO is tested before
    // CONV; "CONCORRENCIA" does not contain CONCUR, so it falls through to CONCOR and gives 4.
    for (const auto& [texto, codigo] : regras)
        if (m.contains(QString::fromLatin1(texto)))
            return codigo;
    return 0;
}

QString TFormatacaoCadastros::Data(const QVariant& Valor, const QString& Campo) {
    const QDate d = Valor.toDate();
    // A value that is not a date converts to an invalid QDate and is rejected in the same way as
    // null.
    if (Valor.isNull() || !d.isValid())
        throw ErroConversao(QStringLiteral("Data não informada em %1").arg(Campo));
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QString TFormatacaoCadastros::MaisDeDuasCasas(const QString& Valor, const QString& Campo) {
    return QStringLiteral("Valor \"%1\" com mais de duas casas decimais em %2").arg(Valor, Campo);
}

TValor TFormatacaoCadastros::ValorTexto(const QString& Texto, const QString& Campo) {
    const QString t = Texto.trimmed();
    const auto invalido = [&] {
        return ErroConversao(QStringLiteral("Valor \"%1\" inválido em %2").arg(Texto, Campo));
    };
    if (t.isEmpty())
        throw ErroConversao(QStringLiteral("Valor não informado em %1").arg(Campo));
    const qsizetype ponto = t.lastIndexOf(QLatin1Char('.')), virgula = t.lastIndexOf(QLatin1Char(','));
    QChar decimal, grupo;
    // With both separators present, the later one is the decimal: in "1.234,56" the comma is the
    // decimal and the point groups.
    if (ponto >= 0 && virgula >= 0) {
        decimal = ponto > virgula ? QLatin1Char('.') : QLatin1Char(',');
        grupo = ponto > virgula ? QLatin1Char(',') : QLatin1Char('.');
    } else if (ponto >= 0 || virgula >= 0) {
        const QChar unico = ponto >= 0 ? QLatin1Char('.') : QLatin1Char(',');
        // One separator is the decimal one; repeated, it can only group thousands.
        (t.count(unico) == 1 ? decimal : grupo) = unico;
    }
    // "1.2.3,4" passes this test but fails the grouping pattern below, while "1,2.3.4" fails here.
    if (!decimal.isNull() && t.count(decimal) != 1)
        throw invalido();
    const qsizetype fim = decimal.isNull() ? t.size() : t.indexOf(decimal);
    // Cents are the document's last digit: a third decimal is never rounded away (nor taken for
    // thousands: "1.234" may be either).
    if (t.size() - fim - 1 > 2)
        throw ErroConversao(MaisDeDuasCasas(Texto, Campo));
    QString inteiro = t.left(fim);
    if (!grupo.isNull()) {
        // The separator is regex-escaped, and at least one full group of three is required:
        // "1.234.567" becomes "1234567", while "12.34" and "1234.567.8" are rejected.
        const QRegularExpression milhares(QStringLiteral("^[+-]?\\d{1,3}(\\%1\\d{3})+$").arg(grupo));
        if (!milhares.match(inteiro).hasMatch())
            throw invalido();
        inteiro.remove(grupo);
    }
    const QString normal = decimal.isNull() ? inteiro : inteiro + QLatin1Char('.') + t.mid(fim + 1);
    try {
        // The text reaching deTexto uses only a point as decimal: "1.234,56" arrives as "1234.56".
        return TValor::deTexto(normal);
    } catch (const ErroConversao&) {
        throw invalido();
    } catch (const TErroZeltra& e) {
        // Other deTexto failures keep their own message, prefixed with the field.
        throw ErroConversao(QStringLiteral("%1: %2").arg(Campo, e.mensagem()));
    }
}

int TFormatacaoCadastros::Inteiro(const QVariant& Valor) {
    if (Valor.isNull())
        return 0;
    return TextoParaInteiro(Valor.toString().trimmed());
}

QDate TFormatacaoCadastros::PrimeiroDia(int Mes, int Ano) {
    // Periods 13 and above have no month of their own; both the first and the last day are 31
    // December.
    return Mes >= 13 ? QDate(Ano, 12, 31) : QDate(Ano, Mes, 1);
}

QDate TFormatacaoCadastros::UltimoDia(int Mes, int Ano) {
    return Mes >= 13 ? QDate(Ano, 12, 31) : QDate(Ano, Mes, UltimoDiaMes(Mes, Ano));
}

QString TFormatacaoCadastros::NomeArquivo(const QString& Tipo, const QString& AnoSchema, int Mes,
                                          const QString& MesTexto, bool Reenvio) {
    // The month is zero-padded to two digits: month 3 becomes "_03_" between AnoSchema and
    // MesTexto.
    return Tipo + (Reenvio ? QStringLiteral("_Reenvio_") : QStringLiteral("_")) + AnoSchema + "_" +
           QString::number(Mes).rightJustified(2, '0') + "_" + MesTexto + "_Cadastros-Contabeis_A.XML";
}

QStringList TFormatacaoCadastros::NomesAntigos(const QString& Tipo, const QString& AnoSchema,
                                               const QString& MesTexto, bool Reenvio) {
    // The second old name is the current one without the month number.
    return {Tipo +
                (Reenvio ? QStringLiteral("_CadastrosContabeis_A_Reenvio_")
                         : QStringLiteral("_CadastrosContabeis_A_")) +
                AnoSchema + "_" + MesTexto + ".XML",
            Tipo + (Reenvio ? QStringLiteral("_Reenvio_") : QStringLiteral("_")) + AnoSchema + "_" +
                MesTexto + "_Cadastros-Contabeis_A.XML"};
}

QStringList TFormatacaoCadastros::Arquivos(const QString& Tipo, const QString& AnoSchema, int Mes,
                                           const QString& MesTexto, bool Reenvio) {
    return NomesAntigos(Tipo, AnoSchema, MesTexto, Reenvio)
           << NomeArquivo(Tipo, AnoSchema, Mes, MesTexto, Reenvio);
}
