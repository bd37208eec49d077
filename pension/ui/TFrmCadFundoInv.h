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
class QToolButton;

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
    QToolButton* btnEntidade;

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
    // The field rules: what the fund kind, the term kind, the classification and the manager's
    // document type imply for the edits. `aplica` also changes the values (the user chose).
    void regraTipoFundo(bool aplica);
    void regraPrazo(bool aplica);
    void regraMoeda();
    void mascaras();
    void liga();
    void le();
    TDM& dm_;
    bool ligado_ = false;
};
