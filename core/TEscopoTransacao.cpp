/*
 * Whether the connection already had a transaction open at construction fixes for good whether
 * this scope owns one. A joined scope never holds a TTransacao, so its commit() and rollback()
 * find nothing to act on.
 */
#include "core/TEscopoTransacao.h"
#include "core/TConsulta.h"

TEscopoTransacao::TEscopoTransacao(TConexao& conexao) : conexao_(conexao), propria_(!conexao.emTransacao()) {
    if (propria_)
        transacao_ = conexao_.iniciaTransacao();
}

// TTransacao's destructor rolls back what was not committed.
TEscopoTransacao::~TEscopoTransacao() = default;

bool TEscopoTransacao::ativa() const {
    return propria_ ? transacao_ && transacao_->ativa() : conexao_.emTransacao();
}

void TEscopoTransacao::commit() {
    if (transacao_)
        transacao_->commit();
}

void TEscopoTransacao::rollback() {
    if (transacao_)
        transacao_->rollback();
}

// Commits only after the statement has run. If executa throws, a transaction the scope began is
// rolled back as it is left.
int ExecutaEmEscopo(TConexao& conexao, const QString& sql, const QVariantMap& parametros) {
    TEscopoTransacao escopo(conexao);
    TConsulta q(conexao, sql);
    q.setParams(parametros);
    const int linhas = q.executa();
    escopo.commit();
    return linhas;
}
