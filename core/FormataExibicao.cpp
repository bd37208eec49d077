#include "core/FormataExibicao.h"
#include "core/TConsulta.h"
#include <QLocale>
#include <QStringList>

QString FormataExibicao(const TValor& valor, const QString& formato) {
    const QStringList secoes = formato.split(';');
    QString secao = secoes.value(0);
    bool sinal = false;
    if (valor < TValor()) {
        if (secoes.size() > 1)
            secao = secoes.at(1);
        else
            sinal = true;
    } else if (valor.zero() && secoes.size() > 2) {
        secao = secoes.at(2);
    }
    static const QString kMascara = QStringLiteral("#0,.");
    qsizetype ini = -1, fim = -1;
    for (qsizetype k = 0; k < secao.size(); ++k)
        if (kMascara.contains(secao.at(k))) {
            if (ini < 0)
                ini = k;
            fim = k;
        }
    if (ini < 0)
        return secao;
    const QString mascara = secao.mid(ini, fim - ini + 1);
    // The first point is the decimal point; every '0' or '#' after it is a decimal, the last '0' the
    // last one always written. A comma anywhere switches the thousands separator on.
    const qsizetype ponto = mascara.indexOf('.');
    const QString inteira = ponto < 0 ? mascara : mascara.left(ponto);
    int casas = 0, obrigatorias = 0;
    for (qsizetype k = ponto + 1; ponto >= 0 && k < mascara.size(); ++k)
        if (mascara.at(k) == '0')
            obrigatorias = ++casas;
        else if (mascara.at(k) == '#')
            ++casas;
    const int minimo = int(inteira.count('0'));
    const bool milhar = mascara.contains(',');

    const TValor arredondado = valor.arredondado(qMin(casas, TValor::kCasas));
    QString texto = (arredondado < TValor() ? -arredondado : arredondado).texto(qMin(casas, TValor::kCasas));
    const qsizetype p = texto.indexOf('.');
    QString digitos = p < 0 ? texto : texto.left(p);
    QString decimais = p < 0 ? QString() : texto.mid(p + 1);
    decimais = decimais.leftJustified(casas, '0');
    while (decimais.size() > obrigatorias && decimais.endsWith('0'))
        decimais.chop(1);
    if (digitos == QLatin1String("0") && minimo == 0)
        digitos.clear();
    while (digitos.size() < minimo)
        digitos.prepend('0');
    if (milhar)
        for (qsizetype k = digitos.size() - 3; k > 0; k -= 3)
            digitos.insert(k, '.');
    QString numero = digitos;
    if (!decimais.isEmpty())
        numero += ',' + decimais;
    // A negative amount that rounds to zero is not written with a sign.
    if (sinal && !arredondado.zero())
        numero.prepend('-');
    return secao.left(ini) + numero + secao.mid(fim + 1);
}

QString ExibeDecimal(const QVariant& valor, const TInfoCampo& campo, int casas) {
    if (casas > TValor::kCasas)
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor.toDouble(), 'f', casas);
    return FormataExibicao(ValorExatoDoCampo(valor, campo),
                           casas > 0 ? "#,0." + QString(casas, QLatin1Char('0')) : QStringLiteral("#,0"));
}
