#pragma once
// The printed register of investment funds: its design-time layout and its rows.
#include "components/TLayoutRelatorio.h"
#include <QString>

class TDM;
class TCadastroFundos;
class TClientDataSet;
class TRelatorio;

// The header's client block from CADCLI when printing: name, address, tax number, exercise and the logo
// (none when the client has no picture).
void ClienteNoCabecalho(TDM& dm, TRelatorio& relatorio);

// A4 portrait, 6.35 mm margins: the client's logo, name, address, tax number and exercise, the title, the
// page, the column titles; one line per fund.
TLayoutRelatorio LayoutCadastroFundos();
// Fills the report's rows; the message when there is no fund to print, else empty.
QString PreparaRelatorioFundos(const TCadastroFundos& cadastro, TClientDataSet& cds, TRelatorio& relatorio);

class TMovimentoFundos;
// The positions of one month, every entity: the title followed by the month's name (item "lbMes"), the
// entity as "00000", the amounts as "#,0.00;-#,0.00" and every other line on a light-green band.
TLayoutRelatorio LayoutMovimentosFundos();
// Fills the month's rows ("01" to "12") and puts its name in the title, also in a stored layout;
// "Não existem movimentações no mês de " + the month's name + "!" without rows.
QString PreparaRelatorioMovimentos(const TMovimentoFundos& movimento, TClientDataSet& cds,
                                   TRelatorio& relatorio, const QString& mes, const QString& nomeMes);
