#pragma once
// Amounts written with a display pattern and Brazilian separators: 0 a mandatory digit, # an optional one,
// the first point the decimal point, a comma anywhere switches on the thousands separator.
// "#,##0.00" gives "1.234,50"; "#.0,00" gives "1.234,500" (its comma falls after the point).
#include "core/TValor.h"
#include <QString>

QString FormataValor(TValor valor, const QString& padrao);
