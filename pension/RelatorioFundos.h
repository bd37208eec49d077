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

class TMovimentoFundos;
// The positions of one month ("01" to "12"), every entity: the month's name in the title.
TLayoutRelatorio LayoutMovimentosFundos(TDM& dm, const QString& nomeMes);
// Fills the month's rows; "Não existem movimentações no mês de " + the month's name + "!" without rows.
QString PreparaRelatorioMovimentos(const TMovimentoFundos& movimento, TClientDataSet& cds,
                                   TRelatorio& relatorio, const QString& mes, const QString& nomeMes);
