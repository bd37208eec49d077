#pragma once
// Which documents a period offers: the monthly screen enables only these items, and a run can check its
// choices against the same rule.
#include "monthly/IFasesMensais.h"

struct TPeriodoDocumentos {
    int exercicio = 0; // CADCLI.MEXER
    int mes = 0;       // 1 to 14; 0 while none is chosen
    int pacote = -1;   // 0 "BALANCETE-ISOLADO", 1 "BALANCETE-CONJUNTO"; -1 while none is chosen
};

// From 2024 on only the registers and the pension documents go monthly; the registers never in month
// 14; reconciliation and pension only for one entity in months 1 to 12; a kind whose generator is not
// registered never. What is not chosen yet restricts nothing.
bool PeriodoOferece(const TPeriodoDocumentos& periodo, TDocumentoRodada tipo,
                    const TFasesMensais& fases = FasesMensais());
