#pragma once
// The common dialog of the data-entry screens: a title panel, the top bar with "&Inserir", "&Alterar",
// "&Excluir", "&Localizar" and "Im&primir", and the bottom bar with "&Confirmar", "Cancela&r" and the
// "Sair (Esc)" button that a screen may show. Screens bind their own handlers to the buttons.
#include <QDialog>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

class TFormBase : public QDialog {
    Q_OBJECT
public:
    explicit TFormBase(const QString& titulo, QWidget* pai = nullptr);

    QLabel* PnTitulo;
    QFrame* PnInc;
    QPushButton* BtnIncluir;
    QPushButton* BtnAlterar;
    QPushButton* BtnExcluir;
    QPushButton* BtnLocalizar;
    QPushButton* BtnImprimir;
    QFrame* PnConf;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;
    QFrame* pnlBtnSair;
    QPushButton* BtnSair;

    // Adds a button of the screen's own to the top bar.
    QPushButton* AdicionaBotao(const QString& nome, const QString& texto);
    // The area between the bars, where the screen puts its fields and list.
    QVBoxLayout* Corpo() const { return corpo_; }

    // Esc and closing the window: with an edit in progress ("&Confirmar" enabled) the user is asked
    // first; leaving cancels the edit.
    void reject() override;

protected:
    void BtnSairClick() { reject(); }

private:
    QHBoxLayout* barra_;
    QVBoxLayout* corpo_;
};
