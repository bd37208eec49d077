/*
 * Implements TValor, an exact amount kept as a 64-bit integer scaled by 10^kCasas (10000, as
 * comoReal divides by it), within ±INT64_MAX. Amounts come in through deEscalado, deTexto, deReal
 * or ValorExato from a QVariant; deReal and most of ValorExato go through deTexto, so the decimal
 * paths share one parser. Rounding in divide and deTexto, and therefore in arredondado and texto,
 * goes half away from zero, and any result outside the range throws rather than wrapping.
 * QMetaType converters, registered when this file is statically initialized, let a TValor held in
 * a QVariant read as a double, an integer, a bool or text.
 */
#include "core/TValor.h"
#include "core/Funcoes.h"
#include "core/ValorExato.h"
#include <QLocale>
#include <cmath>
#include <limits>

namespace {

// The range is kept symmetric at ±kMaximo, so negating an amount never overflows.
constexpr std::int64_t kMaximo = std::numeric_limits<std::int64_t>::max();

// The double nearest the amount.
double comoReal(const TValor& v) {
    return double(v.escalado()) / 10000.0;
}

// A TValor set into a dataset's field, or read from a NUMERIC column, reads as a number as a double does.
[[maybe_unused]] const bool conversoes = [] {
    QMetaType::registerConverter<TValor, double>(&TValor::real);
    // Whole numbers and truth as a double of the same value gives them.
    QMetaType::registerConverter<TValor, int>([](const TValor& v) { return QVariant(comoReal(v)).toInt(); });
    QMetaType::registerConverter<TValor, qlonglong>(
        [](const TValor& v) { return QVariant(comoReal(v)).toLongLong(); });
    QMetaType::registerConverter<TValor, bool>([](const TValor& v) { return !v.zero(); });
    QMetaType::registerConverter<TValor, QString>(
        [](const TValor& v) { return QString::number(comoReal(v), 'g', QLocale::FloatingPointShortest); });
    return true;
}();

[[noreturn]] void foraDoLimite() {
    throw TErroZeltra(QStringLiteral("Valor fora do limite representável (cerca de 922 trilhões)."));
}

// Only n up to 18 fits, since 10^18 lies below INT64_MAX, which is about 9.22 × 10^18.
std::int64_t potencia10(int n) {
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// a × 10^n within ±INT64_MAX.
std::int64_t multiplica(std::int64_t a, int n) {
    // Any nonzero a times more than 10^18 is out of range; multiplica(10, 18) also throws, because
    // 10 exceeds INT64_MAX / 10^18 = 9.
    if (n > 18 && a != 0)
        foraDoLimite();
    const std::int64_t f = potencia10(n);
    if (a > kMaximo / f || a < -kMaximo / f)
        foraDoLimite();
    return a * f;
}

// a / 10^n, half away from zero.
std::int64_t divide(std::int64_t a, int n) {
    if (n > 18)
        return 0;
    const std::int64_t d = potencia10(n);
    std::int64_t q = a / d;
    const std::int64_t r = a % d;
    // |r| < d <= 10^18, so doubling it cannot overflow.
    if ((r < 0 ? -r : r) >= d - (r < 0 ? -r : r))
        q += a < 0 ? -1 : 1;
    return q;
}

} // namespace

TValor TValor::deEscalado(std::int64_t inteiro, int casas) {
    // The pair reads as inteiro / 10^casas, so deEscalado(1234, 2) is 12.34, stored as 123400;
    // INT64_MIN is refused to keep the range symmetric.
    if (inteiro == std::numeric_limits<std::int64_t>::min())
        foraDoLimite();
    return TValor(casas <= kCasas ? multiplica(inteiro, kCasas - casas) : divide(inteiro, casas - kCasas));
}

TValor TValor::deReal(double valor) {
    if (!std::isfinite(valor))
        throw ErroConversao(QStringLiteral("Valor numérico inválido: %1").arg(valor));
    // The shortest decimal that reads back as the same double: 0.1 + 0.2 gives "0.30000000000000004",
    // and 2.675 stays 2.675 (its binary value is slightly below), so rounding it to cents gives 2.68.
    return deTexto(QString::number(valor, 'f', QLocale::FloatingPointShortest));
}

TValor TValor::deTexto(const QString& texto) {
    const QString t = texto.trimmed();
    const auto invalido = [&texto] {
        return ErroConversao(QStringLiteral("'%1' não é um valor numérico válido").arg(texto));
    };
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        negativo = t[i++] == '-';
    std::int64_t inteiro = 0;
    int digitos = 0, decimais = 0;
    bool separador = false, arredondaAcima = false, resto = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // Only the first '.' or ',' is a decimal separator; a second one fails as a non-digit, so
        // "1,234.5" throws.
        if ((c == '.' || c == ',') && !separador) {
            separador = true;
            continue;
        }
        if (c < '0' || c > '9')
            throw invalido();
        ++digitos;
        const int d = c.unicode() - '0';
        // From the fifth decimal on, only the fifth decides: "2.67455" keeps 26745, then the final
        // 5 rounds it up to 26746, that is 2.6746.
        if (separador && decimais == kCasas) {
            // Beyond four decimals only the first digit decides, half away from zero.
            if (!resto)
                arredondaAcima = d >= 5;
            resto = true;
            continue;
        }
        // Checked before multiplying, so inteiro * 10 + d never exceeds kMaximo.
        if (inteiro > (kMaximo - d) / 10)
            foraDoLimite();
        inteiro = inteiro * 10 + d;
        if (separador)
            ++decimais;
    }
    // Text with no digits, such as "", "-" or ".", is rejected.
    if (digitos == 0)
        throw invalido();
    // Scales to four places: "12.3" gives inteiro 123 with one decimal, times 10^3, which is
    // 12300.
    std::int64_t v = multiplica(inteiro, kCasas - decimais);
    // The magnitude is rounded before the sign is applied, which makes the rounding half away from
    // zero.
    if (arredondaAcima) {
        if (v == kMaximo)
            foraDoLimite();
        ++v;
    }
    return TValor(negativo ? -v : v);
}

TValor TValor::arredondado(int casas) const {
    if (casas >= kCasas)
        return *this;
    // A negative casas counts as 0. Rounding 1.2345 (12345) to two places: divide(12345, 2) is
    // 123, since 45 < 55, and scaling back up gives 12300.
    const int n = kCasas - (casas < 0 ? 0 : casas);
    return TValor(multiplica(divide(v_, n), n));
}

QString TValor::texto(int casas) const {
    // casas is clamped to 0–4. For v_ = -12345 and two places, q is -123 and the text is "-1.23";
    // a negative amount that rounds to 0 prints without a sign.
    casas = casas < 0 ? 0 : casas > kCasas ? kCasas : casas;
    const std::int64_t q = divide(v_, kCasas - casas);
    const std::int64_t m = q < 0 ? -q : q;
    const std::int64_t f = potencia10(casas);
    QString s = q < 0 ? QStringLiteral("-") : QString();
    s += QString::number(m / f);
    if (casas > 0)
        s += '.' + QString::number(m % f).rightJustified(casas, '0');
    return s;
}

TValor TValor::operator+(TValor b) const {
    // Checked before adding, so the sum never leaves ±kMaximo.
    if ((b.v_ > 0 && v_ > kMaximo - b.v_) || (b.v_ < 0 && v_ < -kMaximo - b.v_))
        foraDoLimite();
    return TValor(v_ + b.v_);
}

TValor ValorExato(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return TValor();
    if (v.metaType() == QMetaType::fromType<TValor>())
        return v.value<TValor>();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
        // Integer types are whole amounts, with no decimal places.
        return TValor::deEscalado(v.toLongLong(), 0);
    case QMetaType::Double:
    case QMetaType::Float:
        return TValor::deReal(v.toDouble());
    default:
        // Anything else goes through its text, so text that is not a number throws.
        return TValor::deTexto(v.toString());
    }
}
