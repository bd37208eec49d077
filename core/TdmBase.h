#pragma once
// Base of the working data modules: every query of the module runs on the main connection;
// holds the module's explicit transaction, its statement objects and its messages.
#include "core/TConexao.h"
#include "core/TConsulta.h"
#include "core/TEscopoTransacao.h"
#include <QString>
#include <memory>

class TdmBase {
public:
    explicit TdmBase(TConexao& conexao);
    virtual ~TdmBase();

    TConexao& conexao() const { return conexao_; }
    // The module's transaction: begun only when the connection has none open. Prefer a local
    // TEscopoTransacao, which also ends its transaction when an exception leaves the block.
    std::unique_ptr<TEscopoTransacao> TD;
    bool IniciaTransacao();   // false when one was already open (then TD stays empty)
    void ConfirmaTransacao(); // commits and clears TD; a failed commit rolls back before it throws
    void DesfazTransacao();   // rolls back and clears TD, even when the rollback fails

    TConsulta sqlAtualiza; // one statement at a time, executed at once
    TConsulta sqlBusca;    // reads a single value

    QString MsgSucesso, MsgErro, MsgPergunta, MsgFoco, MsgClique, MsgTab;
    void LimparMsgs();
    QString GetQorn_Usuario() const;
    QString Qorn_Usuario() const { return GetQorn_Usuario(); }

private:
    TConexao& conexao_;
};
