#pragma once
// Makes the user give a new classification to every fund that has only an old one; F2 opens the picker.
#include "pension/TMovimentoFundos.h"
#include <QDialog>

class QTableWidget;

class TFrmFundoInvestTipoNovo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFundoInvestTipoNovo(TDM& dm, QWidget* pai = nullptr);
    TReclassificacaoFundos Reclassificacao;
    QTableWidget* DBGrid1;
    void BtnOkClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void mostra();
};
