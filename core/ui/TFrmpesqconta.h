#pragma once
// The bank-account picker over DESCON; a closed account is only chosen after the user confirms.
#include "core/ui/TFrmPesquisaBase.h"

class TFrmpesqconta : public TFrmPesquisaBase {
    Q_OBJECT
public:
    // empresa: the entity whose accounts are listed; empty lists every account.
    explicit TFrmpesqconta(TConexao& conexao, const QString& empresa = {}, QWidget* pai = nullptr);
    TClientDataSet& cdsLocDescon;
    static const QString kCampoEncerramento; // DATA_ENCERRAMENTO, read when the table has it

protected:
    bool aceitaEscolha() override;
};
