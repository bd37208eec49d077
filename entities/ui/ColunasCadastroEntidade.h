#pragma once
// The columns a grid shows of another entity's staged registers (ADP_CAD_*): each kind's columns in the
// table's order under plain titles; the row key is declared hidden.
#include "components/ui/TColunaGrid.h"

std::vector<TColunaGrid> ColunasCadastroEntidade(const QString& tabela);
