/*
 * Keeps everything a generation run reports, so a run without a screen can be checked afterwards.
 */
#include "procurement/TCanalGravadorLicitacao.h"

int TCanalGravadorLicitacao::adicionaLinha(const TLinhaArquivo& linha) {
    linhas.push_back(linha);
    // The new row's position is returned, and callers pass it back to defineEstadoLinha and
    // defineNomeLinha.
    return int(linhas.size()) - 1;
}

void TCanalGravadorLicitacao::defineEstadoLinha(int linha, int estado) {
    // An index out of range, such as -1 before any row exists, is ignored.
    if (linha >= 0 && linha < int(linhas.size()))
        linhas[std::size_t(linha)].estado = estado;
}

void TCanalGravadorLicitacao::defineNomeLinha(int linha, const QString& nome) {
    if (linha >= 0 && linha < int(linhas.size()))
        linhas[std::size_t(linha)].nome = nome;
}

void TCanalGravadorLicitacao::defineProgresso(int posicao, int total) {
    posicao_ = posicao;
    total_ = total;
}

QString TCanalGravadorLicitacao::textoLog() const {
    QString texto;
    for (const QString& l : log)
        texto += l + QStringLiteral("\r\n");
    return texto;
}
