#pragma once
// The four-monthly movements of the run's entity's instalment agreements, or the negative declaration.
#include "pension/TDocumentoPrevidencia.h"

class TMovParcRPPS : public TDocumentoPrevidencia {
public:
    explicit TMovParcRPPS(TdmMensais& dm) : TDocumentoPrevidencia(dm, TGeradorPrevidencia::MovParcRPPS) {}

protected:
    void gera() override;
};
