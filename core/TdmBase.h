#pragma once
// Base of the working data modules: every query of the module runs on the main connection; holds the
// module's statement objects and its messages. Writes open a local TEscopoTransacao.
#include "core/TConexao.h"
#include "core/TConsulta.h"
#include <QString>

class TdmBase {
public:
    explicit TdmBase(TConexao& conexao);
    virtual ~TdmBase();

    TConexao& conexao() const { return conexao_; }
    TConsulta sqlAtualiza; // one statement at a time, executed at once
    TConsulta sqlBusca;    // reads a single value

    QString MsgSucesso, MsgErro, MsgPergunta, MsgFoco, MsgClique, MsgTab;
    void LimparMsgs();
    QString GetQorn_Usuario() const;
    QString Qorn_Usuario() const { return GetQorn_Usuario(); }

private:
    TConexao& conexao_;
};
