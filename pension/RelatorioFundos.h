#pragma once
// The printed register of investment funds: its design-time layout and its rows.
#include "components/TLayoutRelatorio.h"
#include <QString>

class TDM;
class TCadastroFundos;
class TClientDataSet;
class TRelatorio;

// A4 portrait, 6.35 mm margins: the client's name, address, tax number and exercise, the title, the
// page, the column titles; one line per fund.
TLayoutRelatorio LayoutCadastroFundos(TDM& dm);
// Fills the report's rows; the message when there is no fund to print, else empty.
QString PreparaRelatorioFundos(const TCadastroFundos& cadastro, TClientDataSet& cds, TRelatorio& relatorio);
