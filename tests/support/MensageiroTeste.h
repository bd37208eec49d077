#pragma once
// The scripted messenger in force while the object lives; the default one again afterwards.
#include "core/Mensagens.h"

class MensageiroTeste : public TMensageiroRoteiro {
public:
    MensageiroTeste() { DefineMensageiro(this); }
    ~MensageiroTeste() override { DefineMensageiro(nullptr); }
    MensageiroTeste(const MensageiroTeste&) = delete;
    MensageiroTeste& operator=(const MensageiroTeste&) = delete;
};
