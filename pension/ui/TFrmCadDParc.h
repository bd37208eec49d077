#pragma once
// The register of the instalment agreements of one entity, with the copy of the previous exercise's.
#include "pension/ui/TFrmDemonstrativoPrev.h"

class TFrmCadDParc : public TFrmDemonstrativoPrev {
    Q_OBJECT
public:
    explicit TFrmCadDParc(TDM& dm, QWidget* pai = nullptr);
    QPushButton* btnImporta;

protected:
    void AposInserir() override;
    void AposAlterar() override;
};
