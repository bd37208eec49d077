#pragma once
// Marks staged register rows of other entities for a month's re-send document, lists and clears them.
#include "core/TClientDataSet.h"
#include <QDialog>
#include <QVariant>
#include <functional>

class QComboBox;
class QPushButton;
class TDBGrid;
class TDM;

class TFrmRelacionaReenvio : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelacionaReenvio(TDM& dm, QWidget* pai = nullptr);
    ~TFrmRelacionaReenvio() override;

    QComboBox* RzMes;
    QComboBox* COMBOTIPO;
    QPushButton* RzBitBtn3; // Adicionar
    QPushButton* RzBitBtn1; // Remover
    QPushButton* BitBtn2;   // Fechar
    TDBGrid* wwDBGrid1;

    // Opens the picker of the kind and gives the chosen row's CODIGO; null when nothing was chosen.
    std::function<QVariant(int tipo)> escolheRegistro;

    void COMBOTIPOChange();
    void RzBitBtn3Click();
    void RzBitBtn1Click();

private:
    TDM& dm_;
    TClientDataSet CdsAux; // the marked rows of the month and kind
};
