#pragma once
// Numeric box in the Brazilian format, with Decimals places (0: whole numbers) and an optional button that
// opens a small calculator whose result fills the box.
#include <QLineEdit>

class QFrame;

class TEvNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEvNumEdit(QWidget* pai = nullptr);

    int Decimals() const { return decimais_; }
    void setDecimals(int casas);
    // 0 while the text still equals the component's name (a screen not yet filled), else the number typed;
    // text that is not a number also gives 0.
    double GetValue() const;
    void setValue(double valor);
    void Clear() { clear(); }
    bool ShowButton() const;
    void setShowButton(bool mostra);
    // The calculator of the button, open or not yet made.
    QFrame* calculadora() const { return calculadora_; }

private:
    void formata();
    void abreCalculadora();
    int decimais_ = 2;
    QAction* botao_ = nullptr;
    QFrame* calculadora_ = nullptr;
};
