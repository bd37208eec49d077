#pragma once
// One process of the bidding-process document of every modality.
#include "bindings/ZELTRA4_LIC_REG_NAO1_2017_A.h"
#include "procurement/TProcessoLicitacao.h"

void EscreveRegistroPrecosNao1(const TProcessoLicitacao& p,
                               ZELTRA4_LIC_REG_NAO1_2017_A::TXMLRegistroPrecosNao1_t* r);
