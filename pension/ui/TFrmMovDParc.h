#pragma once
// The movements of the instalment agreements by four-month period, with the instalments paid.
#include "pension/ui/TFrmDemonstrativoPrev.h"

class QLineEdit;
class QListWidget;
class QToolButton;

class TFrmMovDParc : public TFrmDemonstrativoPrev {
    Q_OBJECT
public:
    explicit TFrmMovDParc(TDM& dm, QWidget* pai = nullptr);
    QLineEdit* EdParcelas;
    QToolButton* BtnAdicionaParcela;
    QToolButton* BtnRetiraParcela;
    QListWidget* GridParcela;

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
