#include "monthly/TTravaLiberada.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "core/TrataErroBanco.h"

TTravaLiberada::TTravaLiberada(const QString& tipo, const QString& empresa, bool todas)
    : tipo_(tipo), empresa_(empresa), todas_(todas) {
    TIRA_TRAVA_EMPRESA(tipo_, empresa_, todas_, anterior_);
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
    POE_TRAVA_EMPRESA(tipo_, empresa_, anterior_, todas_);
}
