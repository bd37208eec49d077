#pragma once
#include <functional>
// The procurement generation screen ("Gerar Arquivos XML - Licitação"): entity, the documents to
// generate and the run's log. It fills the run's choices and shows the run through the run channel,
// which it implements over its own controls.
#include "components/ui/TForm.h"
#include "procurement/ICanalLicitacao.h"
#include "procurement/TRodadaLicitacao.h"
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class TDM;
class TFrmAguarde;

class TFrmLicitacao : public TForm, public ICanalLicitacao {
    Q_OBJECT
public:
    // compras: only the three bidding documents are offered.
    TFrmLicitacao(TDM& dm, bool compras, QWidget* pai = nullptr);
    // The record-selection screen "Seleção de Cadastros para envio" opens; the button is enabled once set.
    static void RegistraSelecao(std::function<void(TDM&, const QString& empresa, QWidget* pai)> abre);
    ~TFrmLicitacao() override;

    TEscolhasLicitacao escolhas() const;
    QString vEmpresa;

    // The run channel.
    void defineRotulo(const QString& texto) override;
    QString rotulo() const override;
    int adicionaLinha(const TLinhaArquivo& linha) override;
    void defineEstadoLinha(int linha, int estado) override;
    void defineNomeLinha(int linha, const QString& nome) override;
    void mostraLinha(int linha) override;
    int quantidadeLinhas() const override;
    void defineProgresso(int posicao, int total) override;
    int posicaoProgresso() const override;
    int totalProgresso() const override;
    void defineProgressoTotal(int posicao, int total) override;
    void limpa() override;
    void adicionaLinhaLog(const QString& texto) override;
    QString textoLog() const override;
    void mostraAba(int aba) override;
    void aguarde(const QString& texto) override;
    void processaMensagens() override;
    int mostraMensagem(const TPedidoMensagem& pedido) override;

public slots:
    void editempresaExit();
    void btnconsultaPreClick();
    void RzBitBtn3Click();
    void btngerarClick();
    void BitBtn1Click();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaTela(bool compras);

    TDM& dm_;
    QLineEdit* editempresa = nullptr;
    QLabel* labelempresa = nullptr;
    QToolButton* btnconsultaPre = nullptr;
    QPushButton* RzBitBtn3 = nullptr;
    QListWidget* RzCheckList1 = nullptr;
    QTabWidget* RzPageControl1 = nullptr;
    QTreeWidget* lstArqs = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QLabel* lblarqatu = nullptr;
    QProgressBar* Progresso = nullptr;
    QProgressBar* Progtotal = nullptr;
    QPushButton* btngerar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    int totalProgresso_ = 0; // the record bar's total as the run set it; the bar shows at least 1
    std::unique_ptr<TFrmAguarde> aguarde_;
};
