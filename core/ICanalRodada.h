#pragma once
// What every document run shows, whatever the subsystem: row states, the error log, the bars and the
// cancel request. The channels of monthly, planning, procurement, annual and re-send runs derive from it.
#include <QString>
#include <functional>

// States of a row of a run's list (its image). 3 is the planning screen's row just added; a document
// with nothing to send writes no file and is never shown done; a document whose file a cancel put back
// (or removed) is shown undone.
enum TEstadoLinha { eslFalhou = 0, eslConcluida = 1, eslAndamento = 2, eslSemRegistros = 4, eslDesfeita = 5 };

// Pages of a run screen's log.
enum TAbaLog { abaArquivos = 0, abaErros = 1 };

class ICanalRodada {
public:
    virtual ~ICanalRodada() = default;

    // Lets the screen repaint and see a click on its cancel button.
    virtual void processaMensagens() = 0;
    // A row that does not exist is ignored.
    virtual void defineEstadoLinha(int linha, int estado) = 0;
    // The state of a row; -1 when the channel keeps no rows or the row does not exist.
    virtual int estadoLinha(int linha) const {
        (void)linha;
        return -1;
    }
    // Lets the screen repaint and run its clock without taking input: what a long step inside a span
    // of writes may do.
    virtual void atualizaTela() {}
    // A line of the error log ("Log Erros").
    virtual void adicionaLinhaLog(const QString& texto) = 0;
    // Every progress bar back to zero.
    virtual void zeraBarras() = 0;

    // The screen's cancel button, or a way of closing the screen during the run. A cancel already
    // confirmed stays confirmed.
    void pedeCancelamento() {
        if (cancelamento_ == Cancelamento::Nenhum)
            cancelamento_ = Cancelamento::Pedido;
    }
    // A new run.
    void retomaRodada() { cancelamento_ = Cancelamento::Nenhum; }
    // A request pending or confirmed, without letting the screen run nor asking.
    bool cancelamentoPedido() const { return cancelamento_ != Cancelamento::Nenhum; }
    // The run was cancelled: a request confirmed.
    bool cancelamentoConfirmado() const { return cancelamento_ == Cancelamento::Confirmado; }
    // The one answer to a cancel request, whichever point of the run sees it first: a pending request
    // is put to `pergunta` once (without one the request is its own answer); "No" withdraws it and the
    // run goes on whole, "Yes" holds for every later point without asking again. True when the run is
    // to stop.
    bool confirmaCancelamento(const std::function<bool()>& pergunta = {});
    // Lets the screen see its cancel button first; true while a cancel request is pending.
    virtual bool cancelado() {
        processaMensagens();
        return cancelamentoPedido();
    }

    // The end of a cancelled run: the interrupted row red, a log line naming what was cancelled, the
    // bars reset.
    void registraCancelamento(int linha, const QString& oQue);

private:
    enum class Cancelamento { Nenhum, Pedido, Confirmado };
    Cancelamento cancelamento_ = Cancelamento::Nenhum;
};

// The log line of a cancelled run.
QString LinhaCancelamento(const QString& oQue);
