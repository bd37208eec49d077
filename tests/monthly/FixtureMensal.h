#pragma once
// The monthly data module on a copy of the demo municipality (SP, exercise 2024), with a recorder as
// the screen and a scripted messenger for the dialogs that do not go through the run.
#include "tests/support/ParametrosTeste.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "monthly/TCanalGravador.h"
#include "monthly/TdmMensais.h"
#include "tests/support/BancoTeste.h"
#include <gtest/gtest.h>
#include <memory>

class FixtureMensal : public ::testing::Test {
protected:
    explicit FixtureMensal(const char* modelo = "DEMO.FDB", int exercicio = 2024)
        : principal(modelo), exercicio_(exercicio) {}
    void SetUp() override {
        DefineMensageiro(&mensageiro);
        TParametrosTDM p = ParametrosTeste(principal, pcasp, exercicio_);
        dm = std::make_unique<TDM>(p);
        DM = dm.get();
        mensais = std::make_unique<TdmMensais>(*dm);
        mensais->PreparaRodada(canal);
    }
    void TearDown() override {
        mensais.reset();
        dm.reset();
        DefineMensageiro(nullptr);
    }
    void executa(const QString& sql, const QVariantMap& parametros = {}) {
        TConsulta q(dm->Conexao, sql);
        for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.executa();
    }
    QVariant valor(const QString& sql, const QVariantMap& parametros = {}) {
        TConsulta q(dm->Conexao, sql);
        for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.abre();
        return q.eof() ? QVariant() : q.valor(0);
    }
    QStringList textosCanal() const { return canal.roteiro.textos(); }
    TClientDataSet& cds() { return *mensais->cds.QRGERAL; }

    BancoTeste principal;
    BancoTeste pcasp{"TCE_PCASP.FDB"};
    int exercicio_;
    TMensageiroRoteiro mensageiro;
    TCanalGravador canal;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TdmMensais> mensais;
};
