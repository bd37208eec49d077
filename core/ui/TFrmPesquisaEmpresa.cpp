#include "core/ui/TFrmPesquisaEmpresa.h"

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(TConexao& conexao, QWidget* pai)
    : TFrmPesquisaBase(conexao, "cdsLocEmpresa", QStringLiteral("Pesquisa de Entidades"), pai),
      cdsLocEmpresa(ds_) {
    setObjectName("FrmPesquisaEmpresa");
    cdsLocEmpresa.setCommandText("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA");
    // Callers may list every column of TABEMPRESA; the grid keeps to number and name.
    setColunas({{"EMPRESA", QStringLiteral("Entidade"), 70}, {"NOME", QStringLiteral("Nome"), 300}});
}
