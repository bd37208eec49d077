#pragma once
// "Acerto do Cadastro de Planejamento": marks planning registers to be sent again by the re-send
// registers document, and removes such marks.
#include "core/TClientDataSet.h"
#include "planning/TMarcasReenvioPlanejamento.h"
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class TDBGrid;

class TFrmCadPlanej : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCadPlanej(TConexao& conexao, QWidget* pai = nullptr);
    ~TFrmCadPlanej() override;

    TClientDataSet& lista() { return cdsQuery; }
    TDBGrid* grade() const { return grade_; }
    QString status() const;
    // Opens the kind's picker modally; tests replace it. The picked row's key, empty when cancelled.
    std::function<QVariantMap(int cadastro)> escolhe;

public slots:
    void COMBOTIPOChange();
    void RzBitBtn3Click(); // "Adicionar"
    void RzBitBtn1Click(); // "Remover"

private:
    QVariantMap escolheNaTela(int cadastro);
    void recarrega();
    QVariantMap chaveAtual();

    TConexao& conexao_;
    TMarcasReenvioPlanejamento marcas_;
    TClientDataSet cdsQuery;
    QComboBox* COMBOTIPO = nullptr;
    QComboBox* cbTipo = nullptr;
    QCheckBox* CkAdiciona = nullptr;
    TDBGrid* grade_ = nullptr;
    QLabel* StatusBar1 = nullptr;
};
