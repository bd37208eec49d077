#pragma once
// The rules object's data access over the program's two Firebird connections.
#include "core/TConexao.h"
#include "rules/IPCASPDataAccess.h"
#include <functional>

class TPCASPDataQORN : public IPCASPDataAccess {
public:
    using TBuscaConexao = std::function<TConexao*()>;

    // The connections are not owned. A null one is taken from the matching look-up at each statement,
    // which lets the main data module hand over its own connections.
    TPCASPDataQORN(TConexao* Fdconexao, TConexao* FdconexaoPCASP, TBuscaConexao Conexao = {},
                   TBuscaConexao ConexaoPCASP = {});

    TPacoteDados ExecutaSQLPCASP(const QString& SQL, const QVariantMap& Parametros = {}) override;
    TPacoteDados ExecutaSQL(const QString& SQL, const QVariantMap& Parametros = {}) override;

private:
    static TPacoteDados Executa(TConexao* Conexao, const QString& SQL, const QVariantMap& Parametros);

    TConexao* _conexao;
    TConexao* _conexaoPCASP;
    TBuscaConexao FBuscaConexao;
    TBuscaConexao FBuscaConexaoPCASP;
};
