/*
 * Maps buttons to modal results, answers dialogs from a script or with their default, and sends
 * every message helper through the messenger in force, falling back to a static scripted one.
 */
#include "core/Mensagens.h"

int ResultadoDoBotao(TMsgDlgBtn b) {
    switch (b) {
    case mbYes:
        return mrYes;
    case mbNo:
        return mrNo;
    case mbOK:
        return mrOk;
    case mbCancel:
        return mrCancel;
    case mbAbort:
        return mrAbort;
    case mbRetry:
        return mrRetry;
    case mbIgnore:
        return mrIgnore;
    // The three to-all buttons have no named modal result, so they return 8, 9 and 10.
    case mbAll:
        return 8;
    case mbNoToAll:
        return 9;
    case mbYesToAll:
        return 10;
    }
    return mrNone;
}

int ResultadoPadrao(const TPedidoMensagem& pedido) {
    // With botoes mbYesNo (3) and botaoPadrao mbNo (1), bit 1<<1 is set, so the result is mrNo; a
    // default outside the set falls to the lowest set button, here mrYes.
    if (pedido.botaoPadrao >= 0 && (pedido.botoes & (1 << pedido.botaoPadrao)))
        return ResultadoDoBotao(TMsgDlgBtn(pedido.botaoPadrao));
    for (int b = mbYes; b <= mbYesToAll; ++b)
        if (pedido.botoes & (1 << b))
            return ResultadoDoBotao(TMsgDlgBtn(b));
    // An empty button set answers mrOk.
    return mrOk;
}

int TMensageiroRoteiro::mostra(const TPedidoMensagem& pedido) {
    mostradas_.push_back(pedido);
    // Every dialog is kept even once the script has run out of answers.
    if (respostas_.empty())
        return ResultadoPadrao(pedido);
    const int r = respostas_.front();
    respostas_.pop_front();
    return r;
}

QStringList TMensageiroRoteiro::textos() const {
    QStringList t;
    for (const auto& m : mostradas_)
        t << m.texto;
    return t;
}

namespace {
IMensageiro*& atual() {
    static IMensageiro* m = nullptr;
    return m;
}
} // namespace

IMensageiro& Mensageiro() {
    static TMensageiroRoteiro padrao;
    return atual() ? *atual() : padrao;
}

void DefineMensageiro(IMensageiro* mensageiro) {
    atual() = mensageiro;
}

void Mensagem(const QString& texto, TMsgDlgType tipo, TMsgDlgButtons botoes) {
    // A default of -1 lets the lowest button in the set answer a scripted run.
    Mensageiro().mostra({texto, {}, tipo, botoes, -1});
}

int MensagemResposta(const QString& texto, TMsgDlgType tipo, TMsgDlgButtons botoes, int botaoPadrao) {
    return Mensageiro().mostra({texto, {}, tipo, botoes, botaoPadrao});
}

void MensagemOK(const QString& texto, TMsgDlgType tipo) {
    Mensageiro().mostra({texto, {}, tipo, mbOKOnly, mbOK});
}

int MensagemTitulo(const QString& texto, const QString& titulo, TMsgDlgType tipo, TMsgDlgButtons botoes,
                   int botaoPadrao) {
    return Mensageiro().mostra({texto, titulo, tipo, botoes, botaoPadrao});
}
