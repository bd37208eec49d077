#pragma once
// The register sections of application codes, bank domiciles and creditors (with the clean-up of
// unnamed suppliers that runs between the last two).
#include "monthly/TGeradorCadastros.h"

class TSecoesCadastrosBasicos {
public:
    static void Declara(std::vector<TSecaoCadastro>& secoes);
};
