#include "monthly/TTravaLiberada.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "core/TrataErroBanco.h"
#include "core/TravasEntidades.h"

TTravaLiberada::TTravaLiberada(const QString& tipo, const QString& empresa, bool todas)
    : tipo_(tipo), travas_(TravasEntidades(tipo, empresa, todas)) {
    TIRA_TRAVA_EMPRESA(tipo, empresa, todas, anterior_);
}

TTravaLiberada::~TTravaLiberada() {
    try {
        repoe();
    } catch (const TErroBanco& e) {
        TrataErroBanco(e.mensagem());
    } catch (...) {
    }
}

void TTravaLiberada::repoe() {
    if (reposta_)
        return;
    reposta_ = true;
    // Never the latest date of all: a joint package leaves every entity's lock as it found it.
    RepoeTravasEntidades(tipo_, travas_);
}
