/*
 * Lays out the shared data-entry dialog from top to bottom: the bold title panel, then the PnInc
 * bar of five action buttons closed by a stretch, then the screen's body layout, then the PnConf
 * bar of confirm, cancel and exit buttons. Each button sits in its own frame, named "pnl" plus the
 * button's name, so that a screen can hide the frame. reject treats "&Confirmar" and "Cancela&r"
 * both enabled as an edit in progress and asks before leaving.
 */
#include "core/ui/TFormBase.h"
#include "core/Mensagens.h"
#include "core/ui/PainelTitulo.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPushButton* Botao(QHBoxLayout* barra, QWidget* pai, const QString& nome, const QString& texto) {
    // Each button in a panel of its own, as the screens hide a button by hiding its panel.
    auto* painel = new QFrame(pai);
    painel->setObjectName(QStringLiteral("pnl") + nome);
    auto* l = new QHBoxLayout(painel);
    l->setContentsMargins(0, 0, 0, 0);
    auto* b = new QPushButton(texto, painel);
    b->setObjectName(nome);
    // With autoDefault off, these buttons do not become the dialog's default button when focused,
    // so Enter in a field does not press them.
    b->setAutoDefault(false);
    l->addWidget(b);
    barra->addWidget(painel);
    return b;
}
} // namespace

TFormBase::TFormBase(const QString& titulo, QWidget* pai) : QDialog(pai) {
    // The caption is trimmed, while the title panel gets the text as passed.
    setWindowTitle(titulo.trimmed());
    auto* v = new QVBoxLayout(this);
    PnTitulo = PainelTitulo(titulo, this);
    v->addWidget(PnTitulo);

    PnInc = new QFrame(this);
    PnInc->setObjectName(QStringLiteral("PnInc"));
    barra_ = new QHBoxLayout(PnInc);
    BtnIncluir = Botao(barra_, PnInc, QStringLiteral("BtnIncluir"), QStringLiteral("&Inserir"));
    BtnAlterar = Botao(barra_, PnInc, QStringLiteral("BtnAlterar"), QStringLiteral("&Alterar"));
    BtnExcluir = Botao(barra_, PnInc, QStringLiteral("BtnExcluir"), QStringLiteral("&Excluir"));
    BtnLocalizar = Botao(barra_, PnInc, QStringLiteral("BtnLocalizar"), QStringLiteral("&Localizar"));
    BtnImprimir = Botao(barra_, PnInc, QStringLiteral("BtnImprimir"), QStringLiteral("Im&primir"));
    barra_->addStretch();
    v->addWidget(PnInc);

    corpo_ = new QVBoxLayout;
    // Stretch factor 1 gives the body all the height left over by the bars.
    v->addLayout(corpo_, 1);

    PnConf = new QFrame(this);
    PnConf->setObjectName(QStringLiteral("PnConf"));
    auto* conf = new QHBoxLayout(PnConf);
    conf->addStretch();
    BtnOk = Botao(conf, PnConf, QStringLiteral("BtnOk"), QStringLiteral("&Confirmar"));
    BtnCancel = Botao(conf, PnConf, QStringLiteral("BtnCancel"), QStringLiteral("Cancela&r"));
    BtnSair = Botao(conf, PnConf, QStringLiteral("BtnSair"), QStringLiteral("Sair (Esc)"));
    // This is the frame Botao created around the exit button, kept so a screen can show it; it
    // starts hidden.
    pnlBtnSair = qobject_cast<QFrame*>(BtnSair->parentWidget());
    pnlBtnSair->setObjectName(QStringLiteral("pnlBtnSair"));
    pnlBtnSair->hide();
    v->addWidget(PnConf);
    connect(BtnSair, &QPushButton::clicked, this, [this] { BtnSairClick(); });
}

QPushButton* TFormBase::AdicionaBotao(const QString& nome, const QString& texto) {
    // Before the stretch that closes the bar.
    auto* painel = new QFrame(PnInc);
    painel->setObjectName(QStringLiteral("pnl") + nome);
    auto* l = new QHBoxLayout(painel);
    l->setContentsMargins(0, 0, 0, 0);
    auto* b = new QPushButton(texto, painel);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    l->addWidget(b);
    // The stretch is the bar's last item, so count() - 1 puts the new frame right before it. With
    // the five standard buttons and the stretch, count() is 6 and the frame goes in at index 5,
    // after earlier added buttons.
    barra_->insertWidget(barra_->count() - 1, painel);
    return b;
}

void TFormBase::reject() {
    if (BtnOk->isEnabled() && BtnCancel->isEnabled()) {
        if (MensagemResposta(QStringLiteral("Há uma alteração em andamento que não foi confirmada.\r"
                                            "Deseja sair e descartar a alteração?"),
                             mtConfirmation, mbYesNo, mbNo) != mrYes)
            return;
        // The click runs the screen's own cancel handler, so the edit is undone before the dialog
        // closes.
        BtnCancel->click();
    }
    QDialog::reject();
}
