#pragma once
// The contract amendment lookup: every amendment, sorted by a click on a title.
#include "entities/ui/TFrmLocalizaCadastro.h"

class TFrmLocalizaContratoAditamento : public TFrmLocalizaCadastro {
    Q_OBJECT
public:
    explicit TFrmLocalizaContratoAditamento(TConexao& conexao, QWidget* pai = nullptr);
    TClientDataSet& query1; // "CONTRATO", "DTLAN"

protected:
    void showEvent(QShowEvent* e) override;
};
