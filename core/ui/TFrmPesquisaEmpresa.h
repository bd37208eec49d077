#pragma once
// The entity picker over TABEMPRESA; callers may replace the command of cdsLocEmpresa before showing it.
#include "core/ui/TFrmPesquisaBase.h"

class TFrmPesquisaEmpresa : public TFrmPesquisaBase {
    Q_OBJECT
public:
    explicit TFrmPesquisaEmpresa(TConexao& conexao, QWidget* pai = nullptr);
    TClientDataSet& cdsLocEmpresa;
};
