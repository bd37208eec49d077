/*
 * Contract amendment lookup: the constructor sets query1's SQL over CONTRATOSADITAMENTO and
 * declares the grid columns with title sorting, and the query is opened on showing when it is not
 * already active.
 */
#include "entities/ui/TFrmLocalizaContratoAditamento.h"

// query1 is a reference to the base's ds_, so the grid shows whatever it loads.
TFrmLocalizaContratoAditamento::TFrmLocalizaContratoAditamento(TConexao& conexao, QWidget* pai)
    : TFrmLocalizaCadastro(conexao, "query1", QStringLiteral("Pesquisa de Aditamentos de Contrato"), pai),
      query1(ds_) {
    setObjectName("FrmLocalizaContratoAditamento");
    // The description is cut to its first 60 characters for the grid.
    query1.setCommandText(
        QStringLiteral("SELECT\n"
                       "CONTRATO, DTLAN,  TERMO, DATAENCERRAMENTO, VALOR,\n"
                       "CAST(SUBSTRING(DESCRICAO FROM 1 FOR 60) AS VARCHAR(60)) AS DESCRICAO, "
                       "REENVIO\n"
                       "FROM CONTRATOSADITAMENTO\n"
                       "ORDER BY CONTRATO"));
    // Only VALOR is flagged as an amount, shown as "#,#0.00"; REENVIO is read but has no column.
    defineColunas({{"CONTRATO", QStringLiteral("Contrato")},
                   {"DTLAN", QStringLiteral("Data")},
                   {"TERMO", QStringLiteral("Termo")},
                   {"DATAENCERRAMENTO", QStringLiteral("Dt. Encerramento")},
                   {"VALOR", QStringLiteral("Valor"), true},
                   {"DESCRICAO", QStringLiteral("Descrição")}});
    permiteOrdenarPorTitulo();
}

void TFrmLocalizaContratoAditamento::showEvent(QShowEvent* e) {
    // Opened only when not active, so showing the dialog again reuses the rows already loaded.
    if (!query1.active()) {
        query1.open();
        atualiza();
    }
    TFrmLocalizaCadastro::showEvent(e);
}
