#pragma once
// Makes the user give a new classification to every fund that has only an old one; F2 in the grid opens
// the picker.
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
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void mostra();
    // The code picker for the current row; the picked code becomes the row's new classification.
    void escolheCodigo();
};
