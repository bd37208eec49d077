#pragma once
// An amount held in a QVariant, exactly: a TValor as it is, a whole number as it is, a text as written;
// only a double (a DOUBLE PRECISION column, a legacy value) goes through its shortest decimal.
#include "core/TValor.h"
#include <QVariant>

// Zero for NULL; ErroConversao for a text that is not a number.
TValor ValorExato(const QVariant& v);
