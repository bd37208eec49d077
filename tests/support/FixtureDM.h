#pragma once
// The main data module over throwaway copies of the template databases, with a scripted messenger for
// its dialogs: the set-up most tests share. A fixture adjusts the module's parameters before it opens.
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "tests/support/BancoTeste.h"
#include "tests/support/MensageiroTeste.h"
#include "tests/support/ParametrosTeste.h"
#include <gtest/gtest.h>
#include <memory>

class FixtureDM : public ::testing::Test {
protected:
    // modelo: the exercise database's template (see BancoTeste); exercicio: the module's exercise.
    explicit FixtureDM(const QString& modelo = QStringLiteral("DEMO.FDB"), int exercicio = 2024)
        : principal(modelo), exercicio_(exercicio) {}
    void SetUp() override {
        TParametrosTDM p = ParametrosTeste(principal, pcasp, exercicio_);
        ajustaParametros(p);
        dm = std::make_unique<TDM>(p);
        DM = dm.get();
    }
    void TearDown() override {
        DM = nullptr;
        dm.reset();
    }
    virtual void ajustaParametros(TParametrosTDM&) {}

    void executa(const QString& sql, const QVariantMap& parametros = {}) {
        TConsulta q(dm->Conexao, sql);
        for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.executa();
    }
    // The first column of the first row; null without rows.
    QVariant valor(const QString& sql, const QVariantMap& parametros = {}) {
        TConsulta q(dm->Conexao, sql);
        for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.abre();
        return q.eof() ? QVariant() : q.valor(0);
    }
    int conta(const QString& sql) { return valor(sql).toInt(); }

    BancoTeste principal;
    BancoTeste pcasp{"TCE_PCASP.FDB"};
    int exercicio_;
    MensageiroTeste mensageiro;
    std::unique_ptr<TDM> dm;
};
