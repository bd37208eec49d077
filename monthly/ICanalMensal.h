#pragma once
// The run channel between the monthly run and whoever shows it: the monthly screen, or a recorder in
// tests and headless runs. Each operation stands for one control of the screen; the rules of the
// run (current row, states, counts) live in TdmMensais, never here.
#include "core/ICanalRodada.h"
#include "core/Mensagens.h"
#include <QString>
#include <QTime>

// The two progress bars of the screen.
enum class TBarra { Progresso, Progtotal };

struct TLinhaLista {
    QString nome;      // "Nome": the document or element being written
    QString registros; // "Regs."
    QString descricao; // "Descrição"
    int estado = eslAndamento;
};

class ICanalMensal : public ICanalRodada {
public:
    // Caption naming the document being written.
    virtual void defineLegenda(const QString& texto) = 0;
    virtual QString legenda() const = 0;

    // Generated-elements list: a row that does not exist is ignored.
    virtual int adicionaLinha(const TLinhaLista& linha) = 0; // index of the new row
    void defineEstadoLinha(int linha, int estado) override = 0;
    // The "Regs." of a row once its records are known.
    virtual void defineRegistrosLinha(int linha, const QString& registros) = 0;
    virtual void mostraLinha(int linha) = 0; // scrolls it into view
    virtual void limpaLista() = 0;
    virtual int quantidadeLinhas() const = 0;

    virtual int totalBarra(TBarra barra) const = 0;
    virtual int posicaoBarra(TBarra barra) const = 0;
    virtual void defineTotalBarra(TBarra barra, int total) = 0;
    virtual void definePosicaoBarra(TBarra barra, int posicao) = 0;
    void zeraBarras() override {
        definePosicaoBarra(TBarra::Progresso, 0);
        definePosicaoBarra(TBarra::Progtotal, 0);
    }

    // Error log ("Log Erros").
    void adicionaLinhaLog(const QString& texto) override = 0;
    virtual QString textoLog() const = 0;
    virtual void limpaLog() = 0;

    virtual void mostraAba(int aba) = 0;
    // The partial-file boxes "Parte 1" .. "Parte 7" of the current-accounts document.
    virtual bool parteMarcada(int parte) const = 0;
    // Elapsed-time timer; when started, the start time is shown.
    virtual void ativaTimer(bool ativa, const QTime& inicio) = 0;
    // Generate button (hidden during the run, its cancel button shown instead).
    virtual void mostraBotaoGerar(bool mostrar) = 0;
    // A dialog of the run; the result is the button pressed (mrYes, mrNo, mrOk...).
    virtual int mostraMensagem(const TPedidoMensagem& pedido) = 0;
    // The wait window of a long step ("Aguarde..." over texto, e.g. "Calculando..."), shown without
    // waiting; closing it when none is shown does nothing.
    virtual void mostraAguarde(const QString& texto) { (void)texto; }
    virtual void fechaAguarde() {}
};
