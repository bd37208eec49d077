#pragma once
// The grids of the fund register and its lookups share their painting: rows on two colours by record
// number, black text and the selected row on its own colour.
#include "components/ui/TColunaGrid.h"

TDeclaracaoGrid GradeFundos(std::vector<TColunaGrid> colunas);
// A column of a pension grid, at least as wide as its title; an amount column gets "#,0.00".
TColunaGrid ColunaPrev(const char* campo, const char* titulo, int largura = 90);
TColunaGrid ValorPrev(const char* campo, const char* titulo, int largura = 110);
