/*
 * Looks up every agreement amendment, ordered by agreement. The constructor sets the query and the
 * columns, and the query is first opened when the dialog is shown.
 */
#include "entities/ui/TFrmlocalizaConvenioAditamento.h"

TFrmlocalizaConvenioAditamento::TFrmlocalizaConvenioAditamento(TConexao& conexao, QWidget* pai)
    : TFrmLocalizaCadastro(
          conexao, "query1",
          QStringLiteral("Pesquisa de Aditamentos de Convênios (Auxilios, Subvenções e Contribuições)"), pai),
      query1(ds_) {
    setObjectName("FrmlocalizaConvenioAditamento");
    // DESCRICAO is cut to its first 60 characters; REENVIO is selected but has no grid column.
    query1.setCommandText(QStringLiteral("SELECT\n"
                                         "CONVENIO, DTLAN, CAST(SUBSTRING(DESCRICAO FROM 1 FOR 60) AS "
                                         "VARCHAR(60)) AS DESCRICAO, VALOR, REENVIO\n"
                                         "FROM CADCONVADITAMENTO\n"
                                         "ORDER BY CONVENIO"));
    defineColunas({{"CONVENIO", QStringLiteral("Convênio")},
                   {"DTLAN", QStringLiteral("Data")},
                   {"DESCRICAO", QStringLiteral("Descrição")},
                   {"VALOR", QStringLiteral("Valor"), true}});
    permiteOrdenarPorTitulo();
}

void TFrmlocalizaConvenioAditamento::showEvent(QShowEvent* e) {
    // The query opens only on the first show, and the grid is refreshed right after.
    if (!query1.active()) {
        query1.open();
        atualiza();
    }
    TFrmLocalizaCadastro::showEvent(e);
}
