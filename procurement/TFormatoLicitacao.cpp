/*
 * Turns database values into the fixed text forms the bidding documents write: digits only,
 * integers bounded to 64 or 32 bits, ISO dates, five-decimal quantities and the message for an
 * empty field. A conversion that fails throws TErroGeracaoLicitacao.
 */
#include "procurement/TFormatoLicitacao.h"
#include "procurement/TGeracaoLicitacao.h"
#include <QDate>
#include <QDateTime>
#include <limits>

QString DigitosLicitacao(const QString& texto) {
    QString d;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d += c;
    return d;
}

namespace {
[[noreturn]] void FalhaConversaoInteiro(const QString& texto, const QString& campo, const QString& registro) {
    QString m = QStringLiteral("Valor fora do limite numérico: '%1' na coluna %2").arg(texto, campo);
    if (!registro.isEmpty())
        m += QStringLiteral(" do Processo Licitatório: ") + registro;
    throw TErroGeracaoLicitacao(m);
}
} // namespace

qint64 InteiroDigitos(const QString& texto, const QString& campo, const QString& registro) {
    bool ok = false;
    // The leading "0" makes an empty digit string parse as 0, and "12/2023" reads as "0122023",
    // which is 122023. Too many digits overflow, and ok becomes false.
    const qint64 n = (QStringLiteral("0") + DigitosLicitacao(texto)).toLongLong(&ok);
    if (!ok)
        FalhaConversaoInteiro(texto, campo, registro);
    return n;
}

int Inteiro32Digitos(const QString& texto, const QString& campo, const QString& registro) {
    const qint64 n = InteiroDigitos(texto, campo, registro);
    // Only the upper bound is checked, because the digits carry no sign and n is never negative.
    if (n > std::numeric_limits<int>::max())
        FalhaConversaoInteiro(texto, campo, registro);
    return int(n);
}

QString DataLicitacao(const QVariant& valor, const QString& campo) {
    if (valor.isNull())
        return {};
    QDate d;
    // A QDate or QDateTime value is used as it is, while any other type is read as ISO text such
    // as "2024-03-05".
    if (valor.typeId() == QMetaType::QDate)
        d = valor.toDate();
    else if (valor.typeId() == QMetaType::QDateTime)
        d = valor.toDateTime().date();
    else {
        const QString t = valor.toString().trimmed();
        if (t.isEmpty())
            return {};
        d = QDate::fromString(t, Qt::ISODate);
        // A text that is filled in but not a date is an error, not an empty field.
        if (!d.isValid())
            throw TErroGeracaoLicitacao(QStringLiteral("'%1' não é uma data válida em %2").arg(t, campo));
    }
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QString QuantidadeLicitacao(TValor valor) {
    // Four decimals held, five written: the fifth is always 0.
    return valor.arredondado(4).texto(4) + QStringLiteral("0");
}

QString MensagemVazioLicitacao(const QString& artigo, const QString& rotulo, const QString& proclic) {
    return QStringLiteral("Licitação: ") + artigo + QStringLiteral(" \"") + rotulo +
           QStringLiteral("\" não pode ser vazio para o Processo Licitatório: ") + proclic;
}
