#pragma once
// The monthly pension revenue statement (DRPA) of one entity, with the import of the received amounts.
#include "pension/ui/TFrmDemonstrativoPrev.h"

class TFrmCadDRPA : public TFrmDemonstrativoPrev {
    Q_OBJECT
public:
    explicit TFrmCadDRPA(TDM& dm, QWidget* pai = nullptr);
    QPushButton* RzBitBtn1; // "Importar Dados do Mês"

protected:
    TDMPrevidencia::TFalha VerificaTela() override;
    void AposInserir() override;
    void AposAlterar() override;

private:
    void Importa();
};
