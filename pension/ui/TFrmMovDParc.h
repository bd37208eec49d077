#pragma once
// The movements of the instalment agreements by four-month period, with the instalments paid.
#include "pension/ui/TFrmDemonstrativoPrev.h"

class QLineEdit;
class QToolButton;
class TDBGrid;

class TFrmMovDParc : public TFrmDemonstrativoPrev {
    Q_OBJECT
public:
    explicit TFrmMovDParc(TDM& dm, QWidget* pai = nullptr);
    QLineEdit* EdParcelas;
    QToolButton* BtnAdicionaParcela;
    QToolButton* BtnRetiraParcela;
    QToolButton* BtnAjudaParcelas;
    TDBGrid* GridParcela;
    TClientDataSet CdsParcelas; // the paid instalments shown (NPARC)
    ~TFrmMovDParc() override;

protected:
    void showEvent(QShowEvent* e) override;
    TDMPrevidencia::TFalha VerificaTela() override;
    void AposInserir() override;
    void AposAlterar() override;
    void Consulta() override;

private:
    void habilitaValores(bool busca);
    void mostraParcelas();
    void preencheAcordos();
};
