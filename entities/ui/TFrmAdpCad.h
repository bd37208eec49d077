#pragma once
// Picker of one staging table of registers with a search by column.
#include <QDialog>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDM;

class TFrmAdpCad : public QDialog {
    Q_OBJECT
public:
    // `tipo`: one of the nine kinds of staged registers.
    TFrmAdpCad(TDM& dm, int tipo, QWidget* pai = nullptr);

    QComboBox* RzCampo;
    QLineEdit* Edit1;
    QPushButton* RzBitBtn3; // Localizar
    QTableWidget* grade;
    QPushButton* BitBtn1; // Confirmar
    QPushButton* BitBtn2; // Fechar
    const int tabela;

    void RzBitBtn3Click();
    // CODIGO of the current row; null when the list is empty.
    QVariant codigoAtual() const;

private:
    TDM& dm_;
};
