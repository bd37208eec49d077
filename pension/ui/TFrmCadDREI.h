#pragma once
// The quarterly investment return statement (DREI) of one entity.
#include "pension/ui/TFrmDemonstrativoPrev.h"

class TFrmCadDREI : public TFrmDemonstrativoPrev {
    Q_OBJECT
public:
    explicit TFrmCadDREI(TDM& dm, QWidget* pai = nullptr);

protected:
    void AposInserir() override;
    void AposAlterar() override;
};
