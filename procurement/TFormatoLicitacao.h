#pragma once
// Value forms of the bidding documents: fixed formats that no locale setting changes.
#include "core/TValor.h"
#include <QString>
#include <QVariant>

// The digits of a text ("12/2023" gives "122023"), trimmed.
QString DigitosLicitacao(const QString& texto);
// "0" followed by the digits, as an integer: an empty text gives 0. Too many digits throw
// TErroGeracaoLicitacao naming `campo` (and `registro` when given).
qint64 InteiroDigitos(const QString& texto, const QString& campo, const QString& registro = {});
// The same for a 32-bit element: digits beyond its range are a conversion error naming the record, the
// column and the value, never a wrapped number.
int Inteiro32Digitos(const QString& texto, const QString& campo, const QString& registro);
// "YYYY-MM-DD"; empty for a null or empty value. A text that is not a date throws TErroGeracaoLicitacao.
QString DataLicitacao(const QVariant& valor, const QString& campo);
// Quantities and quoted unit values "1234.50000" (rounded to four decimals):
// a point, no thousands separator.
QString QuantidadeLicitacao(TValor valor);
// "Licitação: O "Objeto" não pode ser vazio para o Processo Licitatório: 12/2024".
QString MensagemVazioLicitacao(const QString& artigo, const QString& rotulo, const QString& proclic);
