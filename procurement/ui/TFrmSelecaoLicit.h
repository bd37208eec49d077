#pragma once
// Selection of the procurement records for the next files: the entity's bidding processes not sent,
// with their deadlines; a click on the status cell marks or unmarks a record.
#include "procurement/TdmSelecaoLicit.h"
#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class QTabWidget;
class TDBGrid;
class TDM;

class TFrmSelecaoLicit : public QDialog {
    Q_OBJECT
public:
    TFrmSelecaoLicit(TDM& dm, const QString& empresa, QWidget* pai = nullptr);
    ~TFrmSelecaoLicit() override;

    TdmSelecaoLicit& dados() { return *dm_; }
    TDBGrid* GridLic = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnAtualizar = nullptr;
    QLabel* StatusLic = nullptr;
    QTabWidget* PageControl = nullptr;

    void Carrega();
    // The click on a cell of the bidding-process grid.
    void CliqueLic(int linha, int coluna);
    void Imprime();

private:
    void AtualizaStatusBar();
    std::unique_ptr<TdmSelecaoLicit> dm_;
};

// Opens the selection screen modally for the entity.
void AbreSelecaoLicit(TDM& dm, const QString& empresa, QWidget* pai);
