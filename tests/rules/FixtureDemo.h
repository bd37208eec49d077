#pragma once
// The main data module over a throwaway copy of a demo database, with the rules object made as the
// program makes it.
#include "core/TDM.h"
#include "rules/TPCASP.h"
#include "rules/TPCASPDataQORN.h"
#include "tests/support/ParametrosTeste.h"
#include <gtest/gtest.h>

class FixtureDemo : public ::testing::Test {
protected:
    // modelo: DEMO.FDB (2024) or DEMO2023.FDB
    void Abre(const QString& Modelo = "DEMO.FDB", int Exercicio = 2024) {
        try {
            principal = std::make_unique<BancoTeste>(Modelo);
            pcasp = std::make_unique<BancoTeste>("TCE_PCASP.FDB");
        } catch (const std::exception& E) {
            GTEST_SKIP() << E.what();
        }
        TParametrosTDM p = ParametrosTeste(*principal, *pcasp, Exercicio);
        p.fabricaPCASP = [](TDM& Modulo, const QString& estado,
                            const QString& exercicio) -> std::shared_ptr<IPCASP> {
            return std::make_shared<TPCASP>(
                estado, exercicio, std::make_shared<TPCASPDataQORN>(&Modulo.Conexao, &Modulo.ConexaoPCASP),
                -1);
        };
        dm = std::make_unique<TDM>(p);
        DM = dm.get();
    }
    void TearDown() override {
        dm.reset();
        DM = nullptr;
    }
    void executa(const QString& SQL) { dm->Conexao.executa(SQL); }

    std::unique_ptr<BancoTeste> principal, pcasp;
    std::unique_ptr<TDM> dm;
};
