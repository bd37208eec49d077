#pragma once
// The monthly data module on a copy of the demo municipality (SP, exercise 2024), with a recorder as
// the screen and a scripted messenger for the dialogs that do not go through the run.
#include "monthly/TCanalGravador.h"
#include "monthly/TdmMensais.h"
#include "tests/support/FixtureDM.h"
#include <gtest/gtest.h>
#include <memory>

class FixtureMensal : public FixtureDM {
protected:
    explicit FixtureMensal(const char* modelo = "DEMO.FDB", int exercicio = 2024)
        : FixtureDM(modelo, exercicio) {}
    void SetUp() override {
        FixtureDM::SetUp();
        mensais = std::make_unique<TdmMensais>(*dm);
        mensais->PreparaRodada(canal);
    }
    void TearDown() override {
        mensais.reset();
        FixtureDM::TearDown();
    }
    QStringList textosCanal() const { return canal.roteiro.textos(); }
    TClientDataSet& cds() { return *mensais->cds.QRGERAL; }

    TCanalGravador canal;
    std::unique_ptr<TdmMensais> mensais;
};
