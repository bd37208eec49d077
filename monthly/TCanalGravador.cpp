/*
 * Records a monthly run instead of showing it: list rows, their states, bar changes, log lines and
 * counts of pumped messages go into public fields that a test reads afterwards. The row setters
 * ignore an index outside the list, and every bar change appends the clamped position and total to
 * passos.
 */
#include "monthly/TCanalGravador.h"

int TCanalGravador::adicionaLinha(const TLinhaLista& linha) {
    linhas.push_back(linha);
    // The new row's index (0 for the first row) is the number the row setters take back.
    return int(linhas.size()) - 1;
}

void TCanalGravador::defineEstadoLinha(int linha, int estado) {
    if (linha >= 0 && size_t(linha) < linhas.size())
        linhas[size_t(linha)].estado = estado;
}

void TCanalGravador::defineRegistrosLinha(int linha, const QString& registros) {
    if (linha >= 0 && size_t(linha) < linhas.size())
        linhas[size_t(linha)].registros = registros;
}

void TCanalGravador::defineTotalBarra(TBarra barra, int total) {
    Barra& b = barraDe(barra);
    // A negative total becomes 0, and a position past a lowered total drops to it: position 8 with
    // a new total of 5 becomes 5.
    b.total = total < 0 ? 0 : total;
    if (b.posicao > b.total)
        b.posicao = b.total;
    passos.push_back({barra, b.posicao, b.total});
}

void TCanalGravador::definePosicaoBarra(TBarra barra, int posicao) {
    Barra& b = barraDe(barra);
    // A progress bar never shows more than its total, nor less than nothing.
    b.posicao = posicao < 0 ? 0 : (posicao > b.total ? b.total : posicao);
    passos.push_back({barra, b.posicao, b.total});
}

bool TCanalGravador::parteMarcada(int parte) const {
    return parte >= 1 && parte <= 7 && partes[parte - 1];
}

void TCanalGravador::ativaTimer(bool ativa, const QTime& inicio) {
    timerAtivo = ativa;
    if (ativa)
        inicioTimer = inicio;
}

void TCanalGravador::mostraBotaoGerar(bool mostrar) {
    botaoGerarVisivel = mostrar;
}

void TCanalGravador::processaMensagens() {
    ++mensagensProcessadas;
    if (aoProcessarMensagens)
        aoProcessarMensagens();
}

QString TCanalGravador::textoLog() const {
    QString t;
    for (const QString& l : log)
        t += l + "\r\n";
    return t;
}
