#pragma once
// The agreement lookup: every agreement with its supplier's name, sorted by a click on a title.
#include "entities/ui/TFrmLocalizaCadastro.h"

class TFrmlocalizaConvenio : public TFrmLocalizaCadastro {
    Q_OBJECT
public:
    explicit TFrmlocalizaConvenio(TConexao& conexao, QWidget* pai = nullptr);
    TClientDataSet& query1; // "convenio"

    // "RECEBIDO" for the kinds above 3 (agreements received), "CONCEDIDO" otherwise.
    static QString TipoRecebidoConcedido(const QVariant& tipo);

protected:
    void showEvent(QShowEvent* e) override;
};
