#pragma once
// Design-time layouts of the trial-balance printouts: the monthly analytic trial balance with its
// current-account detail, annex VII, annex 35 and the list of inconsistencies.
#include "components/TLayoutRelatorio.h"

TLayoutRelatorio LayoutBalancete();
TLayoutRelatorio LayoutAnexo7();
TLayoutRelatorio LayoutAnexo35();
TLayoutRelatorio LayoutInconsistencias();

// Bands of the current-account sub-report and of the entity legend.
TBandaLayout BandaDetalheCorrente();
TBandaLayout BandaTituloLegenda();
TBandaLayout BandaLegenda();
