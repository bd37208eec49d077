/*
 * Loads the client record from CADCLI, restricted to the entity number when there is one. Module
 * parameters come from CONFIG_QORN and are cached; recarrega clears the cache.
 */
#include "core/TCadCli.h"
#include "core/TConsulta.h"
#include "core/TErroBanco.h"

// Any negative db is stored as -1.
TCadCli::TCadCli(TConexao& conexao, int db) : conexao_(conexao), db_(db < 0 ? -1 : db) {
    recarrega();
}

void TCadCli::recarrega() {
    TConsulta q(conexao_, "SELECT * FROM CADCLI" + FiltroDB({}, "WHERE"));
    q.abre();
    // Only the first row is read, and an empty table is an error.
    if (q.eof())
        throw TErroBanco(QStringLiteral("O cadastro do cliente (tabela CADCLI) está vazio."), q.sql());
    exercicio_ = q.texto("MEXER");
    estado_ = q.texto("EST").trimmed();
    cgc_ = q.texto("CGC").trimmed();
    empresa_ = q.texto("EMPRESA").trimmed();
    nome_ = q.temCampo("CLNT1") ? q.texto("CLNT1").trimmed() : QString();
    // Clearing the cache makes parameters be read fresh after a reload.
    parametros_.clear();
}

QString TCadCli::FiltroDB(const QString& alias, const QString& palavra) const {
    if (db_ < 0)
        return {};
    const QString prefixo = alias.trimmed().isEmpty() ? QString() : alias.trimmed() + ".";
    // For example, alias "C", word "AND" and db 3 give " AND C.DB = 3 ". The spaces on both sides
    // let the text be pasted between clauses.
    return " " + palavra.trimmed() + " " + prefixo + "DB = " + QString::number(db_) + " ";
}

QString TCadCli::Parametro(const QString& modulo, const QString& parametro) {
    // Both parts are upper-cased and joined by a unit separator, so module and parameter cannot
    // run together. An empty answer is cached too, so a missing parameter is queried only once.
    const QString chave = modulo.toUpper() + '\x1f' + parametro.toUpper();
    const auto it = parametros_.constFind(chave);
    if (it != parametros_.cend())
        return it.value();
    TConsulta q(conexao_, "SELECT VALOR FROM CONFIG_QORN WHERE UPPER(MODULO) = UPPER(:MODULO) "
                          "AND UPPER(PARAMETRO) = UPPER(:PARAMETRO)");
    q.setParam("MODULO", modulo);
    q.setParam("PARAMETRO", parametro);
    q.abre();
    const QString valor = q.eof() ? QString() : q.texto("VALOR").trimmed();
    parametros_.insert(chave, valor);
    return valor;
}
