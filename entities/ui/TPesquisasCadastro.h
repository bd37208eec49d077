#pragma once
// Lookup dialogs of the register records that can be marked for re-send. Each lists its table in a
// searchable grid; the chosen record is current in the dataset when the dialog returns 1.
#include "core/ui/TFrmPesquisaBase.h"

class TFrmPesqFornecedor : public TFrmPesquisaBase {
    Q_OBJECT
public:
    explicit TFrmPesqFornecedor(TConexao& conexao, QWidget* pai = nullptr);
    TClientDataSet& Query1; // "Codigo"
};

class TfrmPesqContratos : public TFrmPesquisaBase {
    Q_OBJECT
public:
    explicit TfrmPesqContratos(TConexao& conexao, QWidget* pai = nullptr);
    TClientDataSet& cdsContratos; // "CODIGO"
};

class TFrmlocalizaConvenio : public TFrmPesquisaBase {
    Q_OBJECT
public:
    explicit TFrmlocalizaConvenio(TConexao& conexao, QWidget* pai = nullptr);
    TClientDataSet& query1; // "convenio"
};

class TfrmlocalizaEmpenho : public TFrmPesquisaBase {
    Q_OBJECT
public:
    explicit TfrmlocalizaEmpenho(TConexao& conexao, QWidget* pai = nullptr);
    TClientDataSet& QUERY1; // "PKEMP"
};

class TFrmLocalizaContratoAditamento : public TFrmPesquisaBase {
    Q_OBJECT
public:
    explicit TFrmLocalizaContratoAditamento(TConexao& conexao, QWidget* pai = nullptr);
    TClientDataSet& query1; // "CONTRATO", "DTLAN"
};

class TFrmlocalizaConvenioAditamento : public TFrmPesquisaBase {
    Q_OBJECT
public:
    explicit TFrmlocalizaConvenioAditamento(TConexao& conexao, QWidget* pai = nullptr);
    TClientDataSet& query1; // "CONVENIO", "DTLAN"
};
