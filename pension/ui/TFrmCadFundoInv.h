#pragma once
// The investment-fund register: the fund with its six parties on pages, the checks on leaving a
// document, the one-transaction save, the deletion and the copy of the previous exercise's register.
#include "core/ui/TFormBase.h"
#include "pension/TCadastroFundos.h"
#include "pension/ui/TCamposTela.h"
#include <array>
#include <memory>

class TDM;
class TDBGrid;
class QTabWidget;

class TFrmCadFundoInv : public TFormBase {
    Q_OBJECT
public:
    explicit TFrmCadFundoInv(TDM& dm, QWidget* pai = nullptr);
    ~TFrmCadFundoInv() override;
    std::unique_ptr<TCadastroFundos> Cadastro;
    std::unique_ptr<TCamposTela> Campos;
    std::array<std::unique_ptr<TCamposTela>, kPartesFundo> CamposPartes;
    QTabWidget* rzpage;
    TDBGrid* DBGrid1;
    QPushButton* btnImporta;
    QPushButton* BtnLayout;

    void BtnIncluirClick();
    void BtnAlterarClick();
    void BtnExcluirClick();
    void BtnLocalizarClick();
    void BtnCancelClick();
    void BtnOkClick();
    void btnImportaClick();
    void BtnImprimirClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void consulta();
    void mostra();
    void le();
    TDM& dm_;
    bool ligado_ = false;
};
