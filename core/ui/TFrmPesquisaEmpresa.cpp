#include "core/ui/TFrmPesquisaEmpresa.h"

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(TConexao& conexao, QWidget* pai)
    : TFrmPesquisaBase(conexao, "cdsLocEmpresa", QStringLiteral("Pesquisa de Entidades"), pai),
      cdsLocEmpresa(ds_) {
    setObjectName("FrmPesquisaEmpresa");
    cdsLocEmpresa.setCommandText("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA");
}
