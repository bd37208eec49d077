#pragma once
// The demo municipality behind a main data module, with a scripted messenger and the audit log.
#include "tests/support/ParametrosTeste.h"
#include "core/Globais.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/TdmLog.h"
#include "rules/TVerificacoesCadastro.h"
#include "tests/support/BancoTeste.h"
#include <gtest/gtest.h>

class DMTelaTeste : public ::testing::Test {
protected:
    void SetUp() override {
        DefineMensageiro(&mensageiro);
        TParametrosTDM p = ParametrosTeste(principal, pcasp);
        p.fabricaVerificacoes = [](TDM& modulo) {
            return std::make_shared<TVerificacoesCadastro>(QString(), modulo.Conexao.parametros(),
                                                           modulo.ConexaoPCASP.parametros(), false, -1);
        };
        dm = std::make_unique<TDM>(p);
        DM = dm.get();
        log = std::make_unique<TdmLog>(principal.parametros());
        DefineDmLog(log.get());
        vQORN_Login = "CONTADOR";
    }
    void TearDown() override {
        DefineDmLog(nullptr);
        log.reset();
        dm.reset();
        DefineMensageiro(nullptr);
        vQORN_Login.clear();
    }
    int conta(const QString& sql) {
        TConsulta q(dm->Conexao, sql);
        q.abre();
        return q.valor(0).toInt();
    }
    BancoTeste principal{"DEMO.FDB"};
    BancoTeste pcasp{"TCE_PCASP.FDB"};
    TMensageiroRoteiro mensageiro;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TdmLog> log;
};
