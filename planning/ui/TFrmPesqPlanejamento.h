#pragma once
// The pickers of the re-send marks: programmes, actions and indicators, searched by code or by part of
// the description. The chosen row is current in `dados()` when the dialog returns Accepted.
#include "core/TClientDataSet.h"
#include <QDialog>

class QLineEdit;
class QRadioButton;
class TDBGrid;

class TFrmPesqPlanejamento : public QDialog {
    Q_OBJECT
public:
    ~TFrmPesqPlanejamento() override;
    TClientDataSet& dados() { return dados_; }
    QLineEdit* EdtCampo = nullptr;
    QRadioButton* porCodigo = nullptr;
    QRadioButton* porDescricao = nullptr;

public slots:
    void btnlocClick();
    void BtnOkClick();

protected:
    // cadastro: 0 programmes, 1 actions, 2 indicators.
    TFrmPesqPlanejamento(TConexao& conexao, int cadastro, const QString& titulo, const QString& cabecalho,
                         const QString& codigo, const QString& nomeDataSet, QWidget* pai);
    void showEvent(QShowEvent* e) override;

private:
    TConexao& conexao_;
    int cadastro_;
    TClientDataSet dados_;
    TDBGrid* grade_ = nullptr;
};

class TFrmPesqPrograma : public TFrmPesqPlanejamento {
public:
    explicit TFrmPesqPrograma(TConexao& c, QWidget* pai = nullptr)
        : TFrmPesqPlanejamento(c, 0, "Programas", "Pesquisa de Programas", "Programa", "CdsProg", pai) {}
};
class TFrmPesqProjativ : public TFrmPesqPlanejamento {
public:
    explicit TFrmPesqProjativ(TConexao& c, QWidget* pai = nullptr)
        : TFrmPesqPlanejamento(c, 1, QString::fromUtf8("Ações"), QString::fromUtf8("Pesquisa de Ações"),
                               "Projativ", "CdsAcao", pai) {}
};
class TFrmPesMetas : public TFrmPesqPlanejamento {
public:
    explicit TFrmPesMetas(TConexao& c, QWidget* pai = nullptr)
        : TFrmPesqPlanejamento(c, 2, "Indicadores", "Pesquisa de Indicadores", "Programa", "cdsmeta", pai) {}
};
