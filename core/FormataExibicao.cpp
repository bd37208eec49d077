/*
 * Turns a TValor into display text through a mask. LeSecao parses one ';'-separated section into
 * literal text and digit rules. FormataExibicao picks a section by the sign, rounds to that
 * section's decimals and writes the digits with Brazilian separators. ExibeDecimal builds a mask
 * from a scale, or formats the double through the Brazilian locale when the scale exceeds
 * TValor::kCasas.
 */
#include "core/FormataExibicao.h"
#include "core/TConsulta.h"
#include <QLocale>
#include <QStringList>

namespace {

// One section of a display format: the literal text around its mask and what the mask asks for.
struct TSecaoFormato {
    QString antes, depois;
    bool temMascara = false;
    int casas = 0;        // '0' and '#' after the first point
    int obrigatorias = 0; // up to the last '0' after it
    int minimo = 0;       // '0' before it
    bool milhar = false;  // a comma anywhere
};

// The mask runs from the first to the last of '#', '0', ',' and '.', and characters between them
// count as mask. "R$ #,##0.00 C" gives antes "R$ ", depois " C", minimo 1, casas 2, obrigatorias 2
// and milhar true.
TSecaoFormato LeSecao(const QString& secao) {
    static const QString kMascara = QStringLiteral("#0,.");
    qsizetype ini = -1, fim = -1;
    for (qsizetype k = 0; k < secao.size(); ++k)
        if (kMascara.contains(secao.at(k))) {
            if (ini < 0)
                ini = k;
            fim = k;
        }
    TSecaoFormato f;
    if (ini < 0) {
        f.antes = secao;
        return f;
    }
    f.temMascara = true;
    f.antes = secao.left(ini);
    f.depois = secao.mid(fim + 1);
    const QString mascara = secao.mid(ini, fim - ini + 1);
    const qsizetype ponto = mascara.indexOf('.');
    f.minimo = int((ponto < 0 ? mascara : mascara.left(ponto)).count('0'));
    // A '#' before a '0' still counts as required: ".#0" gives casas 2 and obrigatorias 2.
    for (qsizetype k = ponto + 1; ponto >= 0 && k < mascara.size(); ++k)
        if (mascara.at(k) == '0')
            f.obrigatorias = ++f.casas;
        else if (mascara.at(k) == '#')
            ++f.casas;
    f.milhar = mascara.contains(',');
    return f;
}

} // namespace

QString FormataExibicao(const TValor& valor, const QString& formato) {
    const QStringList secoes = formato.split(';');
    TSecaoFormato f = LeSecao(secoes.value(0));
    // The section follows the amount as the first one rounds it: a negative that rounds to zero is zero.
    const TValor comoPrimeira = valor.arredondado(qMin(f.casas, TValor::kCasas));
    bool sinal = false;
    // A negative uses the second section, whose literal text carries any sign, or else keeps the
    // first section and marks a minus. The third section serves only a zero.
    if (comoPrimeira < TValor()) {
        if (secoes.size() > 1)
            f = LeSecao(secoes.at(1));
        else
            sinal = true;
    } else if (comoPrimeira.zero() && secoes.size() > 2) {
        f = LeSecao(secoes.at(2));
    }
    if (!f.temMascara)
        return f.antes;

    const TValor arredondado = valor.arredondado(qMin(f.casas, TValor::kCasas));
    const TValor absoluto = arredondado < TValor() ? -arredondado : arredondado;
    const QString texto = absoluto.texto(qMin(f.casas, TValor::kCasas));
    const qsizetype p = texto.indexOf('.');
    QString digitos = p < 0 ? texto : texto.left(p);
    // Decimals past TValor::kCasas are filled with zeros, then trailing zeros beyond obrigatorias
    // are dropped: 2.5 with "0.0#" keeps "5" and gives "2,5".
    QString decimais = (p < 0 ? QString() : texto.mid(p + 1)).leftJustified(f.casas, '0');
    while (decimais.size() > f.obrigatorias && decimais.endsWith('0'))
        decimais.chop(1);
    // A lone zero with no required integer digit disappears: 0.5 with "#.00" gives ",50".
    if (digitos == QLatin1String("0") && f.minimo == 0)
        digitos.clear();
    while (digitos.size() < f.minimo)
        digitos.prepend('0');
    if (f.milhar)
        for (qsizetype k = digitos.size() - 3; k > 0; k -= 3)
            digitos.insert(k, '.');
    QString numero = digitos;
    if (!decimais.isEmpty())
        numero += ',' + decimais;
    if (sinal && !arredondado.zero())
        numero.prepend('-');
    return f.antes + numero + f.depois;
}

QString ExibeDecimal(const QVariant& valor, const TInfoCampo& campo, int casas) {
    if (casas > TValor::kCasas)
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor.toDouble(), 'f', casas);
    return FormataExibicao(ValorExatoDoCampo(valor, campo),
                           casas > 0 ? "#,0." + QString(casas, QLatin1Char('0')) : QStringLiteral("#,0"));
}
