#pragma once
// The fund lookup: filters by identifier, part of the name and entity; the caller reads CODFI of the
// list's current row after "&Confirmar".
#include "core/TClientDataSet.h"
#include <QDialog>

class TDM;
class TDBGrid;
class QLineEdit;
class QPushButton;
class QToolButton;

class TFrmLocFundoInvest : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLocFundoInvest(TDM& dm, QWidget* pai = nullptr);
    ~TFrmLocFundoInvest() override;
    TClientDataSet CdsLista;
    QLineEdit* EdCNPJ;
    QLineEdit* EdNomeFundo;
    QLineEdit* EdEmpresa;
    QToolButton* btnEntidade;
    QPushButton* BtnProcura;
    TDBGrid* DBGrid1;
    // CODFI of the current row; null when the list is empty.
    QVariant Codfi() const;
    void BtnProcuraClick();

private:
    TDM& dm_;
};
