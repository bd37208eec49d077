#pragma once
// A throwaway copy of a template database built from db/, removed with the object.
#include "core/TConexao.h"
#include <QTemporaryDir>

class BancoTeste {
public:
    // modelo: PRINCIPAL.FDB (empty schema), DEMO.FDB (demo municipality), TCE_PCASP.FDB, TCE.FDB
    explicit BancoTeste(const QString& modelo = "PRINCIPAL.FDB");
    QString caminho() const { return caminho_; }
    QString pasta() const { return dir_.path(); }
    TParametrosConexao parametros() const;

private:
    QTemporaryDir dir_;
    QString caminho_;
};

// A folder of the test sources' data (tests/data).
QString DadosTeste(const QString& nome);
