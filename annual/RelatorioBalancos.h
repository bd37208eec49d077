#pragma once
// The print list of the last balances run: A4 portrait, one group per entity (its text in Arial 14
// bold on a line of its own), the lines of the group in Arial 12 under it.
#include "components/TRelatorio.h"
#include "core/TClientDataSet.h"

class TdmAuxiliar;

TLayoutRelatorio LayoutRelatorioBalancos();
// The rows of the print list laid out for the layout: a group line (GRUPO) when the entity changes,
// then its lines (DESCR).
void PreparaRelatorioBalancos(const TClientDataSet& cdsImp, TClientDataSet& destino);
