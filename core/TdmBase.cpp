#include "core/TdmBase.h"
#include "core/Globais.h"

TdmBase::TdmBase(TConexao& conexao) : sqlAtualiza(conexao), sqlBusca(conexao), conexao_(conexao) {}

TdmBase::~TdmBase() = default;

bool TdmBase::IniciaTransacao() {
    if (conexao_.emTransacao())
        return false;
    TD = conexao_.iniciaTransacao();
    return true;
}

void TdmBase::ConfirmaTransacao() {
    if (TD)
        TD->commit();
    TD.reset();
}

void TdmBase::DesfazTransacao() {
    if (TD)
        TD->rollback();
    TD.reset();
}

void TdmBase::LimparMsgs() {
    MsgSucesso.clear();
    MsgErro.clear();
    MsgPergunta.clear();
    MsgFoco.clear();
    MsgClique.clear();
    MsgTab.clear();
}

QString TdmBase::GetQorn_Usuario() const { return vQORN_Usuario; }
