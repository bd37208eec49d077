#pragma once
// The month's positions of the investment funds (newest movement first), or the negative declaration;
// with the consolidated client, the funds of every entity of the run's court code.
#include "pension/TDocumentoPrevidencia.h"

class TFundoInvestMov : public TDocumentoPrevidencia {
public:
    explicit TFundoInvestMov(TdmMensais& dm)
        : TDocumentoPrevidencia(dm, TGeradorPrevidencia::FundoInvestMov) {}

    // Whether a fund of the classification reports its value at risk and volatility.
    static bool TemRisco(int rendaFixa);
    // The classification the month accepts: the current rules, or in January the previous ones too.
    static bool EnquadramentoValido(int rendaFixa, int mes) { return rendaFixa >= (mes == 1 ? 201 : 301); }
    // The stored decimal without trailing fractional zeros: 12.50 "12.5", 12.00 "12".
    static QString TextoSemZeros(TValor valor);

protected:
    void gera() override;
};
