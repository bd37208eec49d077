#pragma once
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "planning/TdmInicial.h"
#include "tests/support/BancoTeste.h"
#include "tests/support/ParametrosTeste.h"
#include <gtest/gtest.h>
#include <memory>

// The planning module on a copy of the demo municipality (exercise 2024, plan 2022-2025, LDO 2024).
class FixturePlanejamento : public ::testing::Test {
protected:
    explicit FixturePlanejamento(const char* modelo = "DEMO.FDB", int exercicio = 2024)
        : principal(modelo), exercicio_(exercicio) {}
    void SetUp() override {
        DefineMensageiro(&mensageiro);
        dm = std::make_unique<TDM>(ParametrosTeste(principal, pcasp, exercicio_));
        DM = dm.get();
        modulo = std::make_unique<TdmInicial>(*dm);
        modulo->PreparaSumario();
    }
    void TearDown() override {
        modulo.reset();
        dm.reset();
        DM = nullptr;
        DefineMensageiro(nullptr);
    }
    void executa(const QString& sql, const QVariantMap& p = {}) {
        TConsulta q(dm->Conexao, sql);
        q.setParams(p);
        q.executa();
    }
    QVariant valor(const QString& sql, const QVariantMap& p = {}) {
        TConsulta q(dm->Conexao, sql);
        q.setParams(p);
        q.abre();
        return q.eof() ? QVariant() : q.valor(0);
    }
    static QStringList coluna(TClientDataSet& c, const QString& campo) {
        QStringList r;
        for (c.first(); !c.eof(); c.next())
            r << c.asString(campo);
        c.first();
        return r;
    }

    BancoTeste principal;
    BancoTeste pcasp{"TCE_PCASP.FDB"};
    int exercicio_;
    TMensageiroRoteiro mensageiro;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TdmInicial> modulo;
};
