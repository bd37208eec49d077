#pragma once
// The main data module's parameters over throwaway databases: the exercise database (also standing
// for TCE.FDB), the chart database, and a data folder beside the exercise database.
#include "core/TDM.h"
#include "tests/support/BancoTeste.h"

inline TParametrosTDM ParametrosTeste(const BancoTeste& principal, const BancoTeste& pcasp,
                                      int exercicio = 2024) {
    TParametrosTDM p;
    p.principal = principal.parametros();
    p.pcasp = pcasp.parametros();
    p.tcefdb = principal.parametros();
    p.pastaDados = principal.pasta() + "/DADOS";
    p.pastaBancoAnterior = principal.pasta();
    p.exercicio = exercicio;
    return p;
}
