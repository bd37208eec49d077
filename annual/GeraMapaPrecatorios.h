#pragma once
// The map of court-ordered debts: each debt of the register with origin '3', or a negative declaration.
#include "annual/ICanalAnual.h"
#include "annual/TEscolhasAnual.h"

class TdmAuxiliar;

QString NomeArquivoPrecatorios(const TEscolhasAnual& e);
// The description of a debt type ("4 -\tAlimentício ..."); empty outside 0 to 6.
QString DescricaoTipoPrecatorio(int tipo);
// Registration gaps and the negative declaration are error lines (`erro` set); the file is written all
// the same. An existing file is deleted first; database and file errors propagate.
TResultadoAnual GeraMapaPrecatorios(TdmAuxiliar& dm, const TEscolhasAnual& e, ICanalAnual& canal, bool& erro);
