#pragma once
// Keys that move between the fields of a screen: Enter or Down to the next usable control of an order, Up
// to the previous one. Enter is taken even with nowhere to go, so it never presses a dialog's default
// button from a field; an arrow with nowhere to go stays with the control.
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

class TNavegacaoTeclas : public QObject {
public:
    // Campo: Enter and both arrows. Lista: Enter only, the arrows stay with the list unless SetasEmListas.
    // Destino: reached from the others, keeps its own keys (check boxes, buttons).
    enum class TTeclas { Campo, Lista, Destino };

    explicit TNavegacaoTeclas(QObject* pai = nullptr);
    // Appends a control to the order.
    void adiciona(QWidget* controle, TTeclas teclas = TTeclas::Campo);
    // Moves the focus from a control of the order; false when there is no usable control that way.
    bool move(QWidget* de, bool avanca) const;

    // Asked first on every move, for jumps across pages: true when it moved the focus itself.
    std::function<bool(QWidget* de, bool avanca)> Salto;
    bool SetasEmListas = false;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct TItem {
        QPointer<QWidget> controle;
        TTeclas teclas;
    };
    int indice(const QObject* controle) const;
    QList<TItem> ordem_;
};

// One order for the controls of a plain search screen, every one a field; the navigation lives with the
// first control.
void NavegaComTeclas(const QList<QWidget*>& ordem);
