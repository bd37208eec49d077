#include "core/TdmBase.h"
#include "core/Globais.h"

TdmBase::TdmBase(TConexao& conexao) : sqlAtualiza(conexao), sqlBusca(conexao), conexao_(conexao) {}

TdmBase::~TdmBase() = default;

bool TdmBase::IniciaTransacao() {
    if (conexao_.emTransacao())
        return false;
    TD = std::make_unique<TEscopoTransacao>(conexao_);
    return true;
}

// TD is emptied before the scope ends, so whatever the commit or rollback throws, the module is
// left with no transaction open: the scope's destructor rolls back what was not committed.
void TdmBase::ConfirmaTransacao() {
    if (const auto t = std::move(TD))
        t->commit();
}

void TdmBase::DesfazTransacao() {
    if (const auto t = std::move(TD))
        t->rollback();
}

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
