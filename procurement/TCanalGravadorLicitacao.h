#pragma once
// Run channel without a screen: keeps every row, state, progress step, log line and dialog, and answers
// the dialogs from a script (then with each dialog's default button).
#include "procurement/ICanalLicitacao.h"
#include <QStringList>
#include <vector>

class TCanalGravadorLicitacao : public ICanalLicitacao {
public:
    void defineRotulo(const QString& texto) override { rotulo_ = texto; }
    QString rotulo() const override { return rotulo_; }

    int adicionaLinha(const TLinhaArquivo& linha) override;
    void defineEstadoLinha(int linha, int estado) override;
    void defineNomeLinha(int linha, const QString& nome) override;
    void mostraLinha(int linha) override { linhaVisivel = linha; }
    int quantidadeLinhas() const override { return int(linhas.size()); }

    void defineProgresso(int posicao, int total) override;
    int posicaoProgresso() const override { return posicao_; }
    int totalProgresso() const override { return total_; }
    void defineProgressoTotal(int posicao, int total) override {
        posicaoTotal = posicao;
        totalDocumentos = total;
    }
    void limpa() override {
        linhas.clear();
        log.clear();
    }

    void adicionaLinhaLog(const QString& texto) override { log << texto; }
    QString textoLog() const override; // each line ends with a line break, as in a memo

    void mostraAba(int pagina) override { aba = pagina; }
    void aguarde(const QString& texto) override {
        if (!texto.isEmpty())
            esperas << texto;
        aguardando = !texto.isEmpty();
    }
    void processaMensagens() override { ++mensagensProcessadas; }
    int mostraMensagem(const TPedidoMensagem& pedido) override { return roteiro.mostra(pedido); }

    std::vector<TLinhaArquivo> linhas;
    QStringList log;
    int aba = abaArquivos;
    QStringList esperas; // the texts of the wait window, in order
    bool aguardando = false;
    int linhaVisivel = -1;
    int mensagensProcessadas = 0;
    int posicaoTotal = 0;
    int totalDocumentos = 0;
    TMensageiroRoteiro roteiro;

private:
    QString rotulo_;
    int posicao_ = 0;
    int total_ = 0;
};
