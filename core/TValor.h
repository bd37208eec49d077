#pragma once
// An exact amount: a whole number of ten-thousandths. Four decimals hold the database's NUMERIC(p,2)
// and NUMERIC(p,4) columns as they are, so sums never drift as doubles do; documents get the amount
// rounded to cents, half away from zero. The range, about ±922 trillion, is far beyond any budget;
// an operation that leaves it throws instead of wrapping.
#include <QMetaType>
#include <QString>
#include <compare>
#include <cstdint>

class TValor {
public:
    static constexpr int kCasas = 4;

    constexpr TValor() = default;
    // inteiro × 10^-casas, as a NUMERIC column stores it; more than four decimals round half away from zero.
    static TValor deEscalado(std::int64_t inteiro, int casas);
    static TValor deCentavos(std::int64_t centavos) { return deEscalado(centavos, 2); }
    // The decimal the double stands for, to four decimals (a DOUBLE PRECISION column, a legacy value).
    static TValor deReal(double valor);
    // "1234.5", "-0,01", " 12 ": a sign, digits and one decimal point or comma; ErroConversao otherwise.
    // More than four decimals round half away from zero.
    static TValor deTexto(const QString& texto);

    // In ten-thousandths.
    constexpr std::int64_t escalado() const { return v_; }
    double real() const { return double(v_) / 10000.0; }
    constexpr bool zero() const { return v_ == 0; }

    // Half away from zero, to 0..4 decimals.
    TValor arredondado(int casas = 2) const;
    // Rounded to `casas` decimals and written with a point and no grouping: "1234.50", "-0.01", "0.00".
    QString texto(int casas = 2) const;

    TValor operator-() const { return TValor(-v_); }
    TValor operator+(TValor b) const;
    TValor operator-(TValor b) const { return *this + -b; }
    TValor& operator+=(TValor b) { return *this = *this + b; }
    TValor& operator-=(TValor b) { return *this = *this - b; }
    friend constexpr auto operator<=>(TValor a, TValor b) = default;
    friend constexpr bool operator==(TValor a, TValor b) = default;

private:
    // Every value is within ±INT64_MAX, so negation never overflows.
    constexpr explicit TValor(std::int64_t v) : v_(v) {}
    std::int64_t v_ = 0;
};

Q_DECLARE_METATYPE(TValor)
