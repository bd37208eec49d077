#pragma once
// The print of the funds' positions of one month, every entity.
#include "components/TLayoutRelatorio.h"
#include <QDialog>
#include <optional>

class TDM;
class TMovimentoFundos;
class QComboBox;
class QPushButton;

class TFrmImpRIRPP : public QDialog {
    Q_OBJECT
public:
    TFrmImpRIRPP(TDM& dm, const TMovimentoFundos& movimento, QWidget* pai = nullptr);
    QComboBox* CbMes;
    QPushButton* BtnLayout;
    QPushButton* BtnImprimir;
    QPushButton* BtnSair;
    void Imprimir();
    // The layout manager for this dialog's report; a layout chosen there serves the later prints.
    void Layout();

private:
    TDM& dm_;
    const TMovimentoFundos& movimento_;
    std::optional<TLayoutRelatorio> escolhido_;
};
