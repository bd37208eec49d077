/*
 * Opens the pension screen named by tela modally and destroys it when exec returns. The fund
 * movements screen is built on the stack and receives no company; the others share
 * TFrmDemonstrativoPrev, receive the company in LEmpresa before exec, and every other value opens
 * the instalment movements screen.
 */
#include "pension/ui/TelasPrevidencia.h"
#include "pension/ui/TFrmCadDParc.h"
#include "pension/ui/TFrmCadDREI.h"
#include "pension/ui/TFrmCadDRPA.h"
#include "pension/ui/TFrmMovDParc.h"
#include "pension/ui/TFrmRIRPP.h"
#include <memory>

void AbreTelaPrevidencia(TDM& dm, QWidget* pai, TTelaPrevidencia tela, int empresa) {
    if (tela == TTelaPrevidencia::FundoInvestimento) {
        TFrmRIRPP t(dm, pai);
        t.exec();
        return;
    }
    std::unique_ptr<TFrmDemonstrativoPrev> t;
    switch (tela) {
    case TTelaPrevidencia::DRPA:
        t = std::make_unique<TFrmCadDRPA>(dm, pai);
        break;
    case TTelaPrevidencia::DREI:
        t = std::make_unique<TFrmCadDREI>(dm, pai);
        break;
    case TTelaPrevidencia::CadParc:
        t = std::make_unique<TFrmCadDParc>(dm, pai);
        break;
    // Any value not matched above, CadMovParc or otherwise, lands here.
    default:
        t = std::make_unique<TFrmMovDParc>(dm, pai);
        break;
    }
    t->LEmpresa = empresa;
    t->exec();
}
