#pragma once
// The agreement amendment lookup: every amendment, sorted by a click on a title.
#include "entities/ui/TFrmLocalizaCadastro.h"

class TFrmlocalizaConvenioAditamento : public TFrmLocalizaCadastro {
    Q_OBJECT
public:
    explicit TFrmlocalizaConvenioAditamento(TConexao& conexao, QWidget* pai = nullptr);
    TClientDataSet& query1; // "CONVENIO", "DTLAN"

protected:
    void showEvent(QShowEvent* e) override;
};
