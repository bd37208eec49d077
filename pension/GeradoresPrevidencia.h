#pragma once
// The pension phase's generators, registered in the monthly run's phase registry.
#include "monthly/IFasesMensais.h"

// One pension document of the run's entity and month ("01" to "12").
void GeraDocumentoPrevidencia(TdmMensais& dm, TGeradorPrevidencia gerador, const QString& Mes);

// Fills the registry's pension entry.
void RegistraGeradoresPrevidencia(TFasesMensais& fases);
