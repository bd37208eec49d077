#pragma once
// The run channel between a procurement generator and whoever shows it: the procurement screen, or a
// recorder in tests. Each operation stands for one control of the screen; the rules of the run (current
// row, states, batch) live in the generators, never here.
#include "core/ICanalRodada.h"
#include "core/Mensagens.h"
#include <QString>

// The state of a document whose records could not be read, apart from one with wrong values.
constexpr int eslFalhaLeitura = 3;

struct TLinhaArquivo {
    QString nome;      // "Nome": the file being generated
    QString registros; // "Regs."
    QString descricao; // "Descrição"
    int estado = eslAndamento;
};

class ICanalLicitacao : public ICanalRodada {
public:
    // Status label: the name of the file being generated.
    virtual void defineRotulo(const QString& texto) = 0;
    virtual QString rotulo() const = 0;

    // File list: a row that does not exist is ignored.
    virtual int adicionaLinha(const TLinhaArquivo& linha) = 0; // index of the new row
    void defineEstadoLinha(int linha, int estado) override = 0;
    // The name of the file a row's document was written to.
    virtual void defineNomeLinha(int linha, const QString& nome) = 0;
    virtual void mostraLinha(int linha) = 0;
    virtual int quantidadeLinhas() const = 0;

    // Record progress bar.
    virtual void defineProgresso(int posicao, int total) = 0;
    virtual int posicaoProgresso() const = 0;
    virtual int totalProgresso() const = 0;
    // Documents-of-the-run bar.
    virtual void defineProgressoTotal(int posicao, int total) = 0;
    void zeraBarras() override {
        defineProgresso(0, totalProgresso());
        defineProgressoTotal(0, 0);
    }
    // Clears the file list and the error log before a run.
    virtual void limpa() = 0;

    // Error log ("Log Erros").
    void adicionaLinhaLog(const QString& texto) override = 0;
    virtual QString textoLog() const = 0;

    virtual void mostraAba(int aba) = 0;
    // The wait window while a file is saved; an empty text closes it.
    virtual void aguarde(const QString& texto) = 0;
    // A dialog of the run; the result is the button pressed.
    virtual int mostraMensagem(const TPedidoMensagem& pedido) = 0;
};
