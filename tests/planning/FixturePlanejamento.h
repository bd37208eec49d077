/*
 * Test base that opens a TdmInicial on the parent fixture's data module, prepares its summary, and
 * resets it before the parent's teardown.
 */
#pragma once
#include "planning/TdmInicial.h"
#include "tests/support/FixtureDM.h"
#include <memory>

// The planning module on a copy of the demo municipality (exercise 2024, plan 2022-2025, LDO 2024).
class FixturePlanejamento : public FixtureDM {
protected:
    explicit FixturePlanejamento(const char* modelo = "DEMO.FDB", int exercicio = 2024)
        : FixtureDM(modelo, exercicio) {}
    void SetUp() override {
        FixtureDM::SetUp();
        modulo = std::make_unique<TdmInicial>(*dm);
        modulo->PreparaSumario();
    }
    void TearDown() override {
        modulo.reset();
        FixtureDM::TearDown();
    }
    // Walks every row collecting one field, then rewinds so callers can read the dataset again
    // from the top.
    static QStringList coluna(TClientDataSet& c, const QString& campo) {
        QStringList r;
        for (c.first(); !c.eof(); c.next())
            r << c.asString(campo);
        c.first();
        return r;
    }

    std::unique_ptr<TdmInicial> modulo;
};
