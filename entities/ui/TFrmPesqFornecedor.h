#pragma once
// The supplier lookup: searched by code, legal name, trade name or tax number, from the beginning or
// anywhere; the option is kept between uses in Compras.ini.
#include "entities/TPesquisaCadastro.h"
#include "entities/ui/TFrmLocalizaCadastro.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStatusBar;

class TFrmPesqFornecedor : public TFrmLocalizaCadastro {
    Q_OBJECT
public:
    explicit TFrmPesqFornecedor(TConexao& conexao, QWidget* pai = nullptr);
    ~TFrmPesqFornecedor() override;

    TClientDataSet& Query1; // "Codigo"
    QGroupBox* RgOpcoes;    // Opções de Pesquisa
    QButtonGroup* opcoes;
    QGroupBox* RgFiltro; // Filtro
    QButtonGroup* filtro;
    QLineEdit* EdtPesquisa;
    QPushButton* BtnPesquisar;
    QStatusBar* StatusBar1;
    QLabel* painel1;
    QLabel* painel2;

    TOpcaoPesquisaFornecedor opcao() const;
    void setOpcao(TOpcaoPesquisaFornecedor o);
    void BtnPesquisarClick();

protected:
    void showEvent(QShowEvent* e) override;
    void registroMudou() override;

private:
    void opcaoMudou();
    bool mostrado_ = false;
};
