/*
 * Declares the contract lookup: four filter editors, a Procurar button and a count label over the
 * inherited grid. filtros gathers the editors for PesquisaContratos, and procurarPadrao chooses
 * the Enter button.
 */
#pragma once
// The contract lookup: by number, signature date, publication date and object.
#include "entities/TPesquisaCadastro.h"
#include "entities/ui/TFrmLocalizaCadastro.h"

class QLabel;
class QLineEdit;
class TEvDateEdit;

class TfrmPesqContratos : public TFrmLocalizaCadastro {
    Q_OBJECT
public:
    explicit TfrmPesqContratos(TConexao& conexao, QWidget* pai = nullptr);

    TClientDataSet& cdsContratos; // "CODIGO"
    QLineEdit* edNumero;          // "NNNN/NN"
    TEvDateEdit* edAssinatura;
    TEvDateEdit* edPublicacao;
    QLineEdit* edObjeto;
    QLabel* lblRegistros;
    QPushButton* btnProcurar;

    TFiltrosContrato filtros() const;
    void btnProcurarClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void procurarPadrao(bool procurar);
};
