#pragma once
// The one transaction scope of the data layer: it joins the connection's open transaction or begins
// one of its own, which it rolls back on leaving unless commit() was called.
// Nested scopes join the outer one, and the outer scope decides: commit() and rollback() of a joined
// scope leave the shared transaction alone, and an exception that leaves the outer scope rolls it back.
#include "core/TConexao.h"
#include <QString>
#include <QVariantMap>
#include <memory>

class TEscopoTransacao {
public:
    explicit TEscopoTransacao(TConexao& conexao);
    ~TEscopoTransacao();
    TEscopoTransacao(const TEscopoTransacao&) = delete;
    TEscopoTransacao& operator=(const TEscopoTransacao&) = delete;

    // True when this scope began the transaction (and so ends it).
    bool propria() const { return propria_; }
    // Own transaction: still open. Joined: the connection still has a transaction open.
    bool ativa() const;
    // Own: commits; a failed commit leaves it open for the destructor to roll back. Joined: nothing.
    void commit();
    // Own: rolls back now. Joined: nothing.
    void rollback();

private:
    TConexao& conexao_;
    std::unique_ptr<TTransacao> transacao_;
    bool propria_;
};

// One statement with its values bound, in a scope of its own (joined when a transaction is open);
// answers the rows it changed.
int ExecutaEmEscopo(TConexao& conexao, const QString& sql, const QVariantMap& parametros);
