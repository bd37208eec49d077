/*
 * Builds both statement objects and the stored reference on the one connection given, and clears
 * all six message fields together.
 */
#include "core/TdmBase.h"
#include "core/Globais.h"

TdmBase::TdmBase(TConexao& conexao) : sqlAtualiza(conexao), sqlBusca(conexao), conexao_(conexao) {}

TdmBase::~TdmBase() = default;

void TdmBase::LimparMsgs() {
    MsgSucesso.clear();
    MsgErro.clear();
    MsgPergunta.clear();
    MsgFoco.clear();
    MsgClique.clear();
    MsgTab.clear();
}

QString TdmBase::GetQorn_Usuario() const {
    return vQORN_Usuario;
}
