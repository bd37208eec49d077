/*
 * Runs each statement on either the general connection or the chart-of-accounts connection. Both
 * public entry points pick a connection and hand it to one shared runner. The runner binds every
 * named parameter and loads the rows into a data package.
 */
#include "rules/TPCASPDataQORN.h"
#include "core/TConsulta.h"
#include "core/TErroBanco.h"

TPCASPDataQORN::TPCASPDataQORN(TConexao* Fdconexao, TConexao* FdconexaoPCASP, TBuscaConexao Conexao,
                               TBuscaConexao ConexaoPCASP)
    : _conexao(Fdconexao), _conexaoPCASP(FdconexaoPCASP), FBuscaConexao(std::move(Conexao)),
      FBuscaConexaoPCASP(std::move(ConexaoPCASP)) {}

TPacoteDados TPCASPDataQORN::ExecutaSQLPCASP(const QString& SQL, const QVariantMap& Parametros) {
    // The fixed connection wins, and the look-up is asked only when that pointer is null. A null
    // answer from the look-up, or a missing look-up, reaches the runner's check and throws.
    TConexao* Conexao = _conexaoPCASP ? _conexaoPCASP : FBuscaConexaoPCASP ? FBuscaConexaoPCASP() : nullptr;
    return Executa(Conexao, SQL, Parametros);
}

TPacoteDados TPCASPDataQORN::ExecutaSQL(const QString& SQL, const QVariantMap& Parametros) {
    TConexao* Conexao = _conexao ? _conexao : FBuscaConexao ? FBuscaConexao() : nullptr;
    return Executa(Conexao, SQL, Parametros);
}

TPacoteDados TPCASPDataQORN::Executa(TConexao* Conexao, const QString& SQL, const QVariantMap& Parametros) {
    // An empty answer here would pass for "no row" and silently change the state mapping.
    if (!Conexao)
        throw TErroBanco(QStringLiteral("Nenhuma conexão disponível para a consulta."), SQL);
    TConsulta Consulta(*Conexao, SQL);
    // Each map entry becomes a named parameter of the same key, and QVariantMap walks its keys in
    // sorted order.
    for (auto It = Parametros.cbegin(); It != Parametros.cend(); ++It)
        Consulta.setParam(It.key(), It.value());
    return CarregaPacote(Consulta);
}
