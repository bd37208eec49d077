#pragma once
// The common part of the four pension-statement screens: the statement's data module, its fields and
// list, the bar buttons and the help buttons. Each screen declares its fields and adds its own buttons.
#include "core/ui/TFormBase.h"
#include "pension/TDMPrevidencia.h"
#include "pension/ui/TCamposTela.h"
#include <memory>

class TDM;
class TDBGrid;
class QFormLayout;
class QHBoxLayout;

class TFrmDemonstrativoPrev : public TFormBase {
    Q_OBJECT
public:
    TFrmDemonstrativoPrev(TDM& dm, TDemonstrativo d, const QString& titulo, std::vector<TCampoTela> campos,
                          QWidget* pai = nullptr);
    ~TFrmDemonstrativoPrev() override;

    int LEmpresa = 0;
    std::unique_ptr<TDMPrevidencia> ADMPrevidencia;
    TDBGrid* DBGrid1;
    std::unique_ptr<TCamposTela> Campos;

    // The field help of a key, in a new modal window.
    void AbreAjuda(const QString& chave);

protected:
    void showEvent(QShowEvent* e) override;
    // The screen's checks before the data module's; an empty message passes.
    virtual TDMPrevidencia::TFalha VerificaTela();
    virtual void AposInserir();
    virtual void AposAlterar();
    virtual void Consulta();
    void Mostra(const TRegistro& r) { Campos->mostra(r); }
    // Shows a data-module message with its dialog type, when there is one.
    static void Informa(const QString& msg, TMsgDlgType tipo);
    QFormLayout* Formulario;
    QHBoxLayout* LinhaCampos; // the fields, and what a screen puts at their right
    TDemonstrativo Demonstrativo;

    void BtnIncluirClick();
    void BtnAlterarClick();
    void BtnExcluirClick();
    void BtnCancelClick();
    void BtnOkClick();
    void mostraAtual();

private:
    bool ligado_ = false;
};
