/*
 * Moves focus along a fixed list of controls, driven by a key filter installed on each control
 * that is not a Destino. On Enter, or on an arrow where the control's kind allows it, the filter
 * looks up the control's place and calls move. move first lets Salto handle the jump, and
 * otherwise steps through the list to the next control that is usable.
 */
#include "components/ui/TNavegacaoTeclas.h"
#include <QKeyEvent>
#include <QWidget>

TNavegacaoTeclas::TNavegacaoTeclas(QObject* pai) : QObject(pai) {}

void TNavegacaoTeclas::adiciona(QWidget* controle, TTeclas teclas) {
    ordem_.append({controle, teclas});
    // A Destino gets no filter, so it keeps its own keys but can still be reached.
    if (teclas != TTeclas::Destino)
        controle->installEventFilter(this);
}

int TNavegacaoTeclas::indice(const QObject* controle) const {
    for (int i = 0; i < ordem_.size(); ++i)
        if (ordem_[i].controle == controle)
            return i;
    return -1;
}

bool TNavegacaoTeclas::move(QWidget* de, bool avanca) const {
    if (Salto && Salto(de, avanca))
        return true;
    const int i = indice(de);
    if (i < 0)
        return false;
    const int passo = avanca ? 1 : -1;
    // Stops at either end without wrapping. It skips controls that are destroyed (the QPointer is
    // null), disabled, hidden, or unable to take focus.
    for (int k = i + passo; k >= 0 && k < ordem_.size(); k += passo) {
        QWidget* w = ordem_[k].controle;
        if (w && w->isEnabled() && !w->isHidden() && w->focusPolicy() != Qt::NoFocus) {
            w->setFocus();
            return true;
        }
    }
    return false;
}

bool TNavegacaoTeclas::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress)
        return false;
    const auto* k = static_cast<QKeyEvent*>(evento);
    // Any modifier other than the keypad one leaves the key alone, so Shift+Enter or Ctrl+Down
    // behave normally.
    if (k->modifiers() & ~Qt::KeypadModifier)
        return false;
    const int i = indice(objeto);
    if (i < 0)
        return false;
    const int tecla = k->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    const bool setas = ordem_[i].teclas == TTeclas::Campo || SetasEmListas;
    auto* de = static_cast<QWidget*>(objeto);
    if (enter || (setas && tecla == Qt::Key_Down))
        return move(de, true) || enter;
    if (setas && tecla == Qt::Key_Up)
        return move(de, false);
    return false;
}

void NavegaComTeclas(const QList<QWidget*>& ordem) {
    if (ordem.isEmpty())
        return;
    // Parented to the first control, so the navigation is deleted together with it.
    auto* n = new TNavegacaoTeclas(ordem.front());
    for (QWidget* w : ordem)
        n->adiciona(w);
}
