#pragma once
// The print of the funds' positions of one month, every entity.
#include <QDialog>

class TDM;
class TMovimentoFundos;
class QComboBox;
class QPushButton;

class TFrmImpRIRPP : public QDialog {
    Q_OBJECT
public:
    TFrmImpRIRPP(TDM& dm, const TMovimentoFundos& movimento, QWidget* pai = nullptr);
    QComboBox* CbMes;
    QPushButton* BtnImprimir;
    QPushButton* BtnSair;
    void Imprimir();

private:
    TDM& dm_;
    const TMovimentoFundos& movimento_;
};
