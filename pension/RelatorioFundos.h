#pragma once
// The printed register of investment funds: its design-time layout and its rows.
#include "components/TLayoutRelatorio.h"
#include <QString>

class TDM;
class TCadastroFundos;
class TClientDataSet;
class TRelatorio;

// The client's logo (CADCLI.LOGO) for the header's image "LOGO"; none when it has no picture.
void ImagensCliente(TDM& dm, TRelatorio& relatorio);

// A4 portrait, 6.35 mm margins: the client's logo, name, address, tax number and exercise, the title, the
// page, the column titles; one line per fund.
TLayoutRelatorio LayoutCadastroFundos(TDM& dm);
// Fills the report's rows; the message when there is no fund to print, else empty.
QString PreparaRelatorioFundos(const TCadastroFundos& cadastro, TClientDataSet& cds, TRelatorio& relatorio);

class TMovimentoFundos;
// The positions of one month ("01" to "12"), every entity: the month's name in the title, the entity as
// "00000", the amounts as "#,0.00;-#,0.00" and every other line on a light-green band.
TLayoutRelatorio LayoutMovimentosFundos(TDM& dm, const QString& nomeMes);
// Fills the month's rows; "Não existem movimentações no mês de " + the month's name + "!" without rows.
QString PreparaRelatorioMovimentos(const TMovimentoFundos& movimento, TClientDataSet& cds,
                                   TRelatorio& relatorio, const QString& mes, const QString& nomeMes);
