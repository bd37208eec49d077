#pragma once
// Makes the user give a new classification to every fund that has only an old one; F2 in the grid opens
// the picker, and a code can also be typed into its column.
#include "core/TClientDataSet.h"
#include "pension/TMovimentoFundos.h"
#include <QDialog>

class TDBGrid;

class TFrmFundoInvestTipoNovo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFundoInvestTipoNovo(TDM& dm, QWidget* pai = nullptr);
    ~TFrmFundoInvestTipoNovo() override;
    TReclassificacaoFundos Reclassificacao;
    TClientDataSet CdsTp; // the funds as the grid shows them: COD_TCE, NOMEFUNDO, RENDAFIXA_ANT, RENDAFIXA
    TDBGrid* DBGrid1;
    void BtnOkClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void mostra();
    // The row's cell of the new code becomes the current one.
    void vaiParaCodigo(int linha);
    // The code picker for the current row; the picked code becomes the row's new classification.
    void escolheCodigo();
};
