#pragma once
// The current accounts' name for the run's entity scope.
#include "monthly/TEscopoEntidade.h"

using TEntidadeContasCorrentes = TEscopoEntidade;
