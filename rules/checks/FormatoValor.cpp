/*
 * Renders a TValor by a display pattern: it reads the decimal places and mandatory integer digits
 * from the pattern, then rebuilds the text with dot groups and a decimal comma.
 */
#include "rules/checks/FormatoValor.h"
#include <QRegularExpression>

QString FormataValor(TValor valor, const QString& padrao) {
    const int ponto = padrao.indexOf(u'.');
    const QString inteira = ponto < 0 ? padrao : padrao.left(ponto);
    const QString decimal = ponto < 0 ? QString() : padrao.mid(ponto + 1);
    const int casas = int(decimal.count(u'0') + decimal.count(u'#'));
    const bool milhares = padrao.contains(u',');
    const int minimoInteiro = int(inteira.count(u'0'));

    QString texto = valor.texto(qMin(casas, TValor::kCasas));
    // texto gives at most kCasas decimals; a pattern asking for more gets zeros appended.
    while (casas > TValor::kCasas && texto.size() - texto.indexOf(u'.') - 1 < casas)
        texto += u'0';
    const bool negativo = texto.startsWith(u'-');
    if (negativo)
        texto.remove(0, 1);
    const int p = texto.indexOf(u'.');
    QString digitos = p < 0 ? texto : texto.left(p);
    const QString fracao = p < 0 ? QString() : texto.mid(p + 1);
    // Leading zeros are stripped and then refilled up to the pattern's count of 0s, so "#,##0.00"
    // prints 0.5 as "0,50".
    digitos.remove(QRegularExpression(QStringLiteral("^0+")));
    while (digitos.size() < minimoInteiro)
        digitos.prepend(u'0');
    if (milhares)
        for (int i = int(digitos.size()) - 3; i > 0; i -= 3)
            digitos.insert(i, u'.');
    QString saida = digitos;
    if (casas > 0)
        saida += u',' + fracao;
    // A value that prints as all zeros loses its minus sign.
    const bool zero = !saida.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (negativo && !zero ? QStringLiteral("-") : QString()) + saida;
}
