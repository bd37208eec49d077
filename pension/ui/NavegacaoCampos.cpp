/*
 * Installs one key filter on each control of an ordered list. Each filter knows its control's
 * index and looks along the list for the next or previous enabled, unhidden control. The list is
 * held through guarded pointers, so destroyed controls are skipped.
 */
#include "pension/ui/NavegacaoCampos.h"
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {
class TNavegaLista : public QObject {
public:
    TNavegaLista(const QList<QWidget*>& ordem, int indice, QObject* pai) : QObject(pai), indice_(indice) {
        for (QWidget* w : ordem)
            ordem_ << QPointer<QWidget>(w);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        // Any modifier other than keypad is refused, so Shift+Enter or Ctrl+Down reach the
        // control; keypad Enter still carries KeypadModifier and is taken.
        if (k->modifiers() & ~Qt::KeypadModifier)
            return false;
        const int tecla = k->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        if (!enter && tecla != Qt::Key_Down && tecla != Qt::Key_Up)
            return false;
        const int passo = tecla == Qt::Key_Up ? -1 : 1;
        // Controls that are destroyed (null guarded pointers), disabled or hidden are passed over
        // until the list ends in that direction.
        for (int i = indice_ + passo; i >= 0 && i < ordem_.size(); i += passo) {
            QWidget* w = ordem_[i];
            if (w && w->isEnabled() && !w->isHidden()) {
                w->setFocus();
                return true;
            }
        }
        // At the end of the list Enter is still swallowed, while Up or Down falls through to the
        // control.
        return enter;
    }

private:
    QList<QPointer<QWidget>> ordem_;
    int indice_;
};
} // namespace

void NavegaComTeclas(const QList<QWidget*>& ordem) {
    for (int i = 0; i < ordem.size(); ++i)
        ordem[i]->installEventFilter(new TNavegaLista(ordem, i, ordem[i]));
}
