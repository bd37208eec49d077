#pragma once
// The quarterly investment-return statement (DREI) of the run's entity.
#include "pension/TDocumentoPrevidencia.h"

class TRentabilidade : public TDocumentoPrevidencia {
public:
    explicit TRentabilidade(TdmMensais& dm) : TDocumentoPrevidencia(dm, TGeradorPrevidencia::Rentabilidade) {}

protected:
    void gera() override;
};
