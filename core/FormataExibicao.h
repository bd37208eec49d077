#pragma once
// Amounts on screens and printouts. Documents write TValor::texto; what a person reads goes through a
// display format here.
#include "core/TValor.h"
#include <QString>
#include <QVariant>

struct TInfoCampo;

// A number in a display format: sections "positive;negative;zero" of '#', '0', ',' and '.' between
// literal text, written with the Brazilian separators. '0' is a digit always written, '#' one written when
// needed; the first point marks the decimals and a comma anywhere switches the thousands separator on:
// "#,##0.00" gives "1.234,50", "#.0,00" gives "1.234,500". A negative value without its own section gets
// a leading minus sign.
QString FormataExibicao(const TValor& valor, const QString& formato);

// A NUMERIC/DECIMAL value as grids and reports show it, "1.234,50" with `casas` decimals: exactly
// through FormataExibicao up to four decimals; a longer scale (coordinates) from its double.
QString ExibeDecimal(const QVariant& valor, const TInfoCampo& campo, int casas);
