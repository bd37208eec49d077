#pragma once
// What every document run shows, whatever the subsystem: row states, the error log, the bars and the
// cancel request. The channels of monthly, planning, procurement, annual and re-send runs derive from it.
#include <QString>

// States of a row of a run's list (its image). 3 is the planning screen's row just added; a document
// with nothing to send writes no file and is never shown done.
enum TEstadoLinha { eslFalhou = 0, eslConcluida = 1, eslAndamento = 2, eslSemRegistros = 4 };

// Pages of a run screen's log.
enum TAbaLog { abaArquivos = 0, abaErros = 1 };

class ICanalRodada {
public:
    virtual ~ICanalRodada() = default;

    // Lets the screen repaint and see a click on its cancel button.
    virtual void processaMensagens() = 0;
    // A row that does not exist is ignored.
    virtual void defineEstadoLinha(int linha, int estado) = 0;
    // A line of the error log ("Log Erros").
    virtual void adicionaLinhaLog(const QString& texto) = 0;
    // Every progress bar back to zero.
    virtual void zeraBarras() = 0;

    // The screen's cancel button, or a way of closing the screen during the run.
    void pedeCancelamento() { cancelamento_ = true; }
    // A new run, or "Não" to the run's cancel question.
    void retomaRodada() { cancelamento_ = false; }
    // The request as it stands, without letting the screen run.
    bool cancelamentoPedido() const { return cancelamento_; }
    // Lets the screen see its cancel button first; true while a cancel request is pending.
    virtual bool cancelado() {
        processaMensagens();
        return cancelamento_;
    }

    // The end of a cancelled run: the interrupted row red, a log line naming what was cancelled, the
    // bars reset.
    void registraCancelamento(int linha, const QString& oQue);

private:
    bool cancelamento_ = false;
};

// The log line of a cancelled run.
QString LinhaCancelamento(const QString& oQue);
