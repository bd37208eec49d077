#pragma once
// Picker of one staging table of registers with a search by column.
#include "core/TClientDataSet.h"
#include <QDialog>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QPushButton;
class TDBGrid;
class TDM;

class TFrmAdpCad : public QDialog {
    Q_OBJECT
public:
    // `tipo`: one of the nine kinds of staged registers.
    TFrmAdpCad(TDM& dm, int tipo, QWidget* pai = nullptr);
    ~TFrmAdpCad() override;

    QComboBox* RzCampo;
    QLineEdit* Edit1;
    QPushButton* RzBitBtn3; // Localizar
    TDBGrid* grade;
    QPushButton* BitBtn1; // Confirmar
    QPushButton* BitBtn2; // Fechar
    const int tabela;

    void RzBitBtn3Click();
    // CODIGO of the current row; null when the list is empty.
    QVariant codigoAtual() const;

private:
    void mostra(const QString& sql, const QVariantMap& parametros);
    TDM& dm_;
    TClientDataSet CdsPesquisa;
};
