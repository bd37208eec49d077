#pragma once
// The position lookup: filters by part of the fund's name, entity and month; the caller reads CODMOV of
// the list's current row after "&Confirmar".
#include "core/TClientDataSet.h"
#include <QDialog>

class TDM;
class TDBGrid;
class QComboBox;
class QLineEdit;
class QToolButton;

class TFrmLocFundoInvestMov : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLocFundoInvestMov(TDM& dm, QWidget* pai = nullptr);
    ~TFrmLocFundoInvestMov() override;
    TClientDataSet CdsLista;
    QLineEdit* EdNomeFundo;
    QLineEdit* EdEmpresa;
    QToolButton* btnEntidade;
    QComboBox* EdMes;
    TDBGrid* DBGrid1;
    QVariant Codmov() const;
    void BtnProcuraClick();
};
