/*
 * Declares the planning screen as a TForm that is also an ICanalMensal, so TRodadaPlanejamento
 * reports its progress, rows, log and messages straight to the widgets. The screen owns its
 * TdmInicial and its run, and only refers to the TDM it is given.
 */
#pragma once
// The planning generation screen ("Peças do Planejamento"): package type, the five document items with
// their rules, and the run shown through its status list, progress, error log and cancel button.
#include "components/ui/TForm.h"
#include "monthly/ICanalMensal.h"
#include <QStringList>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TDM;
class TdmInicial;
class TRodadaPlanejamento;

class Tfrminicial : public TForm, public ICanalMensal {
    Q_OBJECT
public:
    explicit Tfrminicial(TDM& dm, QWidget* pai = nullptr);
    ~Tfrminicial() override;

    // Never null after construction; the constructor creates both objects.
    TdmInicial& dmInicial() { return *_dmInicial; }
    TRodadaPlanejamento& rodada() { return *rodada_; }

    // The run channel.
    void defineLegenda(const QString& texto) override;
    QString legenda() const override;
    int adicionaLinha(const TLinhaLista& linha) override;
    void defineEstadoLinha(int linha, int estado) override;
    void defineRegistrosLinha(int linha, const QString& registros) override;
    void mostraLinha(int linha) override;
    void limpaLista() override;
    int quantidadeLinhas() const override;
    int totalBarra(TBarra barra) const override;
    int posicaoBarra(TBarra barra) const override;
    void defineTotalBarra(TBarra barra, int total) override;
    void definePosicaoBarra(TBarra barra, int posicao) override;
    void adicionaLinhaLog(const QString& texto) override;
    QString textoLog() const override;
    void limpaLog() override;
    void mostraAba(int aba) override;
    // This screen has no separate parts to mark, so every part reads as unmarked.
    bool parteMarcada(int) const override { return false; }
    // Ignored: the screen shows no timer.
    void ativaTimer(bool, const QTime&) override {}
    void mostraBotaoGerar(bool mostrar) override;
    void processaMensagens() override;
    int mostraMensagem(const TPedidoMensagem& pedido) override;

    // The state of a status row (its image index).
    int estadoLinha(int linha) const override;

public slots:
    void COMBOTIPOChange();
    void RzCheckList1Change(int indice);
    void btngerarClick();
    void BtnCancelarClick();
    void BitBtn1Click();
    void RzBitBtn1Click();
    void RzBitBtn3Click();

private:
    // A reference, so the TDM must outlive the screen.
    TDM& dm_;
    // Declared before rodada_, so it is built first and destroyed last; rodada_ is given a
    // reference to it.
    std::unique_ptr<TdmInicial> _dmInicial;
    std::unique_ptr<TRodadaPlanejamento> rodada_;
    // Set by COMBOTIPOChange while it rewrites check states, and read by RzCheckList1Change.
    bool atualizando_ = false;
    // Kept apart from Memo1 so that textoLog returns every line as appended, CRLF-joined.
    QStringList log_;
    // Totals and positions of both bars, kept within 0 and the total; only the Progresso pair
    // drives the widget.
    int totalProgresso_ = 0, posProgresso_ = 0, totalGeral_ = 0, posGeral_ = 0;

    QComboBox* COMBOTIPO = nullptr;
    QFrame* panel_mes = nullptr;
    QComboBox* RzMes = nullptr;
    QListWidget* RzCheckList1 = nullptr;
    QFrame* PREENVIO = nullptr;
    QPushButton* btngerar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QLabel* lblarqatu = nullptr;
    QProgressBar* progresso = nullptr;
    QTabWidget* RzPageControl1 = nullptr;
    QTreeWidget* lstArqs = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
};
