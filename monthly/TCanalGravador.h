#pragma once
// Run channel without a screen: keeps every list row, state, progress step, log line and dialog,
// and answers the dialogs from a script (then with each dialog's default button).
#include "monthly/ICanalMensal.h"
#include <QStringList>
#include <functional>
#include <vector>

struct TPassoBarra {
    TBarra barra = TBarra::Progresso;
    int posicao = 0;
    int total = 0;
    bool operator==(const TPassoBarra&) const = default;
};

class TCanalGravador : public ICanalMensal {
public:
    void defineLegenda(const QString& texto) override { legenda_ = texto; }
    QString legenda() const override { return legenda_; }

    int adicionaLinha(const TLinhaLista& linha) override;
    void defineEstadoLinha(int linha, int estado) override;
    int estadoLinha(int linha) const override {
        return linha >= 0 && size_t(linha) < linhas.size() ? linhas[size_t(linha)].estado : -1;
    }
    void defineRegistrosLinha(int linha, const QString& registros) override;
    void mostraLinha(int linha) override { linhaVisivel = linha; }
    void limpaLista() override { linhas.clear(); }
    int quantidadeLinhas() const override { return int(linhas.size()); }

    int totalBarra(TBarra barra) const override { return barraDe(barra).total; }
    int posicaoBarra(TBarra barra) const override { return barraDe(barra).posicao; }
    void defineTotalBarra(TBarra barra, int total) override;
    void definePosicaoBarra(TBarra barra, int posicao) override;

    void adicionaLinhaLog(const QString& texto) override { log << texto; }
    QString textoLog() const override; // each line ends with a line break, as in a memo
    void limpaLog() override { log.clear(); }

    void mostraAba(int pagina) override { aba = pagina; }
    bool parteMarcada(int parte) const override;
    void ativaTimer(bool ativa, const QTime& inicio) override;
    void mostraBotaoGerar(bool mostrar) override;
    void processaMensagens() override;
    void atualizaTela() override { ++telaAtualizada; }
    int mostraMensagem(const TPedidoMensagem& pedido) override {
        if (aoMostrarMensagem)
            aoMostrarMensagem(pedido);
        return roteiro.mostra(pedido);
    }
    void mostraAguarde(const QString& texto) override {
        aguardeVisivel = true;
        ++aguardeMostrado;
        textoAguarde = texto;
    }
    void fechaAguarde() override { aguardeVisivel = false; }

    // What was shown.
    std::vector<TLinhaLista> linhas;
    std::vector<TPassoBarra> passos; // every change of either bar, in order
    QStringList log;
    int aba = abaArquivos;
    int linhaVisivel = -1;
    bool timerAtivo = false;
    QTime inicioTimer;
    bool botaoGerarVisivel = true;
    int mensagensProcessadas = 0;
    int telaAtualizada = 0;      // repaints without input, inside a span of writes
    bool aguardeVisivel = false; // the wait window is open
    QString textoAguarde;        // its text when last shown
    int aguardeMostrado = 0;     // times it was shown
    bool partes[7] = {false, false, false, false, false, false, false};
    // Scripted answers and the dialogs shown.
    TMensageiroRoteiro roteiro;
    // Runs inside processaMensagens: a test clicks "cancel" here, as the user would during a run.
    std::function<void()> aoProcessarMensagens;
    // Runs as each dialog is shown, before its scripted answer.
    std::function<void(const TPedidoMensagem&)> aoMostrarMensagem;

private:
    struct Barra {
        int posicao = 0;
        int total = 0;
    };
    const Barra& barraDe(TBarra b) const { return b == TBarra::Progresso ? progresso_ : total_; }
    Barra& barraDe(TBarra b) { return b == TBarra::Progresso ? progresso_ : total_; }
    QString legenda_;
    Barra progresso_, total_;
};
