#pragma once
// The monthly pension-revenue statement (DRPR) of the run's entity.
#include "pension/TDocumentoPrevidencia.h"

class TRecFundoInvest : public TDocumentoPrevidencia {
public:
    explicit TRecFundoInvest(TdmMensais& dm)
        : TDocumentoPrevidencia(dm, TGeradorPrevidencia::RecFundoInvest) {}

    // From 2021 on the predicted employer contribution, rounded to whole units, must be above zero.
    static bool PatronalInvalida(int exercicio, TValor previsto);

protected:
    void gera() override;
};
