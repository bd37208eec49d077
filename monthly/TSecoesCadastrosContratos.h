#pragma once
// The register sections of commitment histories, initial agreements, initial contracts and the
// amendments of agreements and contracts.
#include "monthly/TGeradorCadastros.h"

class TSecoesCadastrosContratos {
public:
    static void Declara(std::vector<TSecaoCadastro>& secoes);
};
