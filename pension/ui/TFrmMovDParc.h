#pragma once
// The movements of the instalment agreements by four-month period, with the instalments paid.
#include "pension/ui/TFrmDemonstrativoPrev.h"

class QToolButton;
class TDBGrid;
class TEvNumEdit;

class TFrmMovDParc : public TFrmDemonstrativoPrev {
    Q_OBJECT
public:
    explicit TFrmMovDParc(TDM& dm, QWidget* pai = nullptr);
    TEvNumEdit* EdParcelas; // whole numbers only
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
