#pragma once
// The funds' monthly positions: one row per fund and month, the fund's rules on leaving its code, and the
// way to the fund register.
#include "core/ui/TFormBase.h"
#include "pension/TMovimentoFundos.h"
#include "pension/ui/TCamposTela.h"
#include <memory>

class TDM;
class TDBGrid;
class QLabel;
class QToolButton;

class TFrmRIRPP : public TFormBase {
    Q_OBJECT
public:
    explicit TFrmRIRPP(TDM& dm, QWidget* pai = nullptr);
    ~TFrmRIRPP() override;
    std::unique_ptr<TMovimentoFundos> Movimento;
    std::unique_ptr<TCamposTela> Campos;
    TDBGrid* DBGrid1;
    QPushButton* BtnFundo;
    QToolButton* btncadfundo;
    QLabel* lblFundo;

    void BtnIncluirClick();
    void BtnAlterarClick();
    void BtnExcluirClick();
    void BtnCancelClick();
    void BtnOkClick();
    void BtnFundoClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void consulta();
    void EdCodFIExit();
    void escolheFundo();
    TDM& dm_;
    bool ligado_ = false;
};
