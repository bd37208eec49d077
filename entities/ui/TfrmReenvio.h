#pragma once
// Marks the entity's register records for a month's re-send, and lists and clears the marks.
#include "core/TClientDataSet.h"
#include "entities/TMarcasReenvio.h"
#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QStatusBar;
class TDBGrid;
class TDM;

class TfrmReenvio : public QDialog {
    Q_OBJECT
public:
    explicit TfrmReenvio(TDM& dm, QWidget* pai = nullptr);
    ~TfrmReenvio() override;

    QComboBox* RzMes;
    QComboBox* COMBOTIPO;
    QComboBox* cbTipo;
    QCheckBox* CkAdiciona;
    QPushButton* RzBitBtn3; // Adicionar
    QPushButton* RzBitBtn1; // Remover
    QPushButton* BitBtn2;   // Fechar
    TDBGrid* wwDBGrid1;
    QStatusBar* StatusBar1;

    // Opens the kind's lookup dialog and hands back the chosen record's key; none when cancelled.
    std::function<std::optional<TChaveReenvio>(TTipoCadastroReenvio)> escolheRegistro;

    void COMBOTIPOChange();
    void RzBitBtn3Click();
    void RzBitBtn1Click();

private:
    std::optional<TChaveReenvio> escolhePadrao(TTipoCadastroReenvio tipo);
    std::optional<TChaveReenvio> chaveAtual() const;

    TDM& dm_;
    TMarcasReenvio marcas_;
    TClientDataSet cdsQuery; // the marks of the month and kind
};
