#pragma once
// The register of the instalment agreements that the run's entity sends in the four-month period.
#include "pension/TDocumentoPrevidencia.h"

class TCadParcRPPS : public TDocumentoPrevidencia {
public:
    explicit TCadParcRPPS(TdmMensais& dm) : TDocumentoPrevidencia(dm, TGeradorPrevidencia::CadParcRPPS) {}

protected:
    void gera() override;
};
