#pragma once
// The stored-months screen: the user states, period by period, whether the court has stored what was
// sent ("Sim") or whether it still awaits release ("Não"); confirming settles the stored ones.
#include "monthly/TMesesArmazenados.h"
#include <QDialog>

class QTableWidget;
class QPushButton;
class TDM;
class TdmMensais;

class TFrmArmazenado : public QDialog {
    Q_OBJECT
    TMesesArmazenados meses_; // first: the public fields below refer to it

public:
    explicit TFrmArmazenado(TDM& dm, QWidget* pai = nullptr);

    QString& AMES;
    QString& ACODZELTRA;
    bool& ACONJUNTO;
    TMesesArmazenados& meses() { return meses_; }

    // The run's way to this screen: shown modally over the active window.
    static void Registra();

protected:
    void showEvent(QShowEvent* evento) override;
    void reject() override {} // no close icon: confirming with every row marked is the way out

private:
    void FormShow();
    void DBGrid3CellClick(int linha, int coluna);
    void BtnOkClick();
    void preenche();

    QTableWidget* DBGrid3 = nullptr;
    QPushButton* BtnOk = nullptr;
};
