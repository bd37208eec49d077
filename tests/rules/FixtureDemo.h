#pragma once
// The main data module over a throwaway copy of a demo database, with the rules object made as the
// program makes it.
#include "rules/TPCASP.h"
#include "rules/TPCASPDataQORN.h"
#include "tests/support/FixtureDM.h"

class FixtureDemo : public FixtureDM {
protected:
    // modelo: DEMO.FDB (2024) or DEMO2023.FDB
    explicit FixtureDemo(const QString& modelo = QStringLiteral("DEMO.FDB"), int exercicio = 2024)
        : FixtureDM(modelo, exercicio) {}
    void ajustaParametros(TParametrosTDM& p) override {
        p.fabricaPCASP = [](TDM& Modulo, const QString& estado,
                            const QString& exercicio) -> std::shared_ptr<IPCASP> {
            return std::make_shared<TPCASP>(
                estado, exercicio, std::make_shared<TPCASPDataQORN>(&Modulo.Conexao, &Modulo.ConexaoPCASP),
                -1);
        };
    }
};
