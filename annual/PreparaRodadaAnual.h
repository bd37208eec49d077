#pragma once
// The checks an annual run makes before any document, in the screen's order, each with its message:
// package and entity chosen, entities with their court codes, municipality code, the client's entity,
// output folder (created when the user agrees). Folder and municipality come from ZELTRA.INI each time.
#include "annual/TEscolhasAnual.h"
#include <optional>

class TdmAuxiliar;

// tipoPacote: -1 when none is chosen. Empty when a check failed (its message was shown).
std::optional<TEscolhasAnual> PreparaRodadaAnual(TdmAuxiliar& dm, int tipoPacote, const QString& entidade,
                                                 const QString& cnpjCliente, int ano);
