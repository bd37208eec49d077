#pragma once
// The balances document: per reporting entity the totals of the four year-end statements.
#include "annual/ICanalAnual.h"
#include "annual/TEscolhasAnual.h"

class TdmAuxiliar;

// "ZELTRA_BALANCO_" + package + "_" + year + ".XML".
QString NomeArquivoBalancos(const TEscolhasAnual& e);
// Without closing postings on 31 December says so and writes nothing. An existing file is deleted
// first, so a cancelled or failed run leaves none; database and file errors propagate.
TResultadoAnual GeraBalancos(TdmAuxiliar& dm, const TEscolhasAnual& e, ICanalAnual& canal);
