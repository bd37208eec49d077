#pragma once
// Every question to the user goes through one messenger: a Qt message box on screen,
// a scripted answerer in tests and headless runs.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

enum TMsgDlgType { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

// Buttons are a bit set over these ordinals: (1 << mbYes) | (1 << mbNo) == 3.
enum TMsgDlgBtn { mbYes = 0, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll };
using TMsgDlgButtons = int;
constexpr TMsgDlgButtons Botao(TMsgDlgBtn b) {
    return 1 << b;
}
constexpr TMsgDlgButtons mbYesNo = Botao(mbYes) | Botao(mbNo);
constexpr TMsgDlgButtons mbYesNoCancel = mbYesNo | Botao(mbCancel);
constexpr TMsgDlgButtons mbOKCancel = Botao(mbOK) | Botao(mbCancel);
constexpr TMsgDlgButtons mbOKOnly = Botao(mbOK);

// Modal results.
enum { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

struct TPedidoMensagem {
    QString texto;
    QString titulo; // empty: the dialog type's own title
    TMsgDlgType tipo = mtInformation;
    TMsgDlgButtons botoes = mbOKOnly;
    int botaoPadrao = -1; // a TMsgDlgBtn, or -1 for the first button
    // Captions of the buttons in their order (Yes, No, OK, Cancel, ...); missing ones keep the standard.
    QStringList legendas = {};
};

int ResultadoDoBotao(TMsgDlgBtn b);
// What a dialog returns when the user just confirms it: the default button, else the first one.
int ResultadoPadrao(const TPedidoMensagem& pedido);

class IMensageiro {
public:
    virtual ~IMensageiro() = default;
    virtual int mostra(const TPedidoMensagem& pedido) = 0;
    // A question that a modal screen asks on screen (abre shows it and returns its result); any other
    // messenger answers the request as a message box, so a scripted run never waits for a screen.
    virtual int mostraTela(const TPedidoMensagem& pedido, const std::function<int()>& abre) {
        (void)abre;
        return mostra(pedido);
    }
};

// Headless messenger: answers from a script in order, then with each dialog's default; keeps every dialog
// shown.
class TMensageiroRoteiro : public IMensageiro {
public:
    int mostra(const TPedidoMensagem& pedido) override;
    void responde(int resultado) { respostas_.push_back(resultado); }
    const std::vector<TPedidoMensagem>& mostradas() const { return mostradas_; }
    QStringList textos() const;
    void limpa() {
        mostradas_.clear();
        respostas_.clear();
    }

private:
    std::deque<int> respostas_;
    std::vector<TPedidoMensagem> mostradas_;
};

// The messenger in force; without one set, a TMensageiroRoteiro that answers defaults.
IMensageiro& Mensageiro();
void DefineMensageiro(IMensageiro* mensageiro);

void Mensagem(const QString& texto, TMsgDlgType tipo = mtInformation, TMsgDlgButtons botoes = mbOKOnly);
int MensagemResposta(const QString& texto, TMsgDlgType tipo, TMsgDlgButtons botoes, int botaoPadrao);
void MensagemOK(const QString& texto, TMsgDlgType tipo = mtInformation);
// A box with its own caption (the platform's message box of the original screens).
int MensagemTitulo(const QString& texto, const QString& titulo, TMsgDlgType tipo,
                   TMsgDlgButtons botoes = mbOKOnly, int botaoPadrao = -1);
