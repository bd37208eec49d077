/*
 * Runs the pension document generator matching a chosen kind for one month, each built over the
 * monthly data module and used for a single Gera call; RegistraGeradoresPrevidencia installs this
 * dispatch as the pension phase of the monthly run.
 */
#include "pension/GeradoresPrevidencia.h"
#include "monthly/TdmMensais.h"
#include "pension/TCadParcRPPS.h"
#include "pension/TFundoInvestCad.h"
#include "pension/TFundoInvestMov.h"
#include "pension/TMovParcRPPS.h"
#include "pension/TRecFundoInvest.h"
#include "pension/TRentabilidade.h"

// A gerador value outside the six cases falls out of the switch and generates nothing.
void GeraDocumentoPrevidencia(TdmMensais& dm, TGeradorPrevidencia gerador, const QString& Mes) {
    switch (gerador) {
    case TGeradorPrevidencia::RecFundoInvest:
        TRecFundoInvest(dm).Gera(Mes);
        return;
    case TGeradorPrevidencia::Rentabilidade:
        TRentabilidade(dm).Gera(Mes);
        return;
    case TGeradorPrevidencia::CadParcRPPS:
        TCadParcRPPS(dm).Gera(Mes);
        return;
    case TGeradorPrevidencia::MovParcRPPS:
        TMovParcRPPS(dm).Gera(Mes);
        return;
    case TGeradorPrevidencia::FundoInvestCad:
        TFundoInvestCad(dm).Gera(Mes);
        return;
    case TGeradorPrevidencia::FundoInvestMov:
        TFundoInvestMov(dm).Gera(Mes);
        return;
    }
}

void RegistraGeradoresPrevidencia(TFasesMensais& fases) {
    // The trailing string argument is ignored; only module, generator and month are passed on.
    fases.previdencia = [](TdmMensais& dm, TGeradorPrevidencia gerador, const QString& Mes, const QString&) {
        GeraDocumentoPrevidencia(dm, gerador, Mes);
    };
}
