/*
 * Test fixture over FixtureDM that gives each data module a TVerificacoesCadastro check factory,
 * registers a TdmLog on the principal database as the audit log, and sets the login to CONTADOR.
 * TearDown undoes these.
 */
#pragma once
// The demo municipality behind a main data module, with a scripted messenger and the audit log.
#include "core/Globais.h"
#include "core/TdmLog.h"
#include "rules/TVerificacoesCadastro.h"
#include "tests/support/FixtureDM.h"

class DMTelaTeste : public FixtureDM {
protected:
    void ajustaParametros(TParametrosTDM& p) override {
        p.fabricaVerificacoes = [](TDM& modulo) {
            return std::make_shared<TVerificacoesCadastro>(QString(), modulo.Conexao.parametros(),
                                                           modulo.ConexaoPCASP.parametros(), false, -1);
        };
    }
    void SetUp() override {
        FixtureDM::SetUp();
        log = std::make_unique<TdmLog>(principal.parametros());
        DefineDmLog(log.get());
        vQORN_Login = "CONTADOR";
    }
    void TearDown() override {
        // The log is unregistered before it is destroyed, so the registration never names a freed
        // object.
        DefineDmLog(nullptr);
        log.reset();
        FixtureDM::TearDown();
        vQORN_Login.clear();
    }
    std::unique_ptr<TdmLog> log;
};
