#include "core/ui/ModoFormulario.h"
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>

namespace {
int tag(const QWidget* w) {
    return w->property("Tag").toInt();
}

bool botaoDeEdicao(const QWidget* w) {
    const QString n = w->objectName().toUpper();
    return n == QLatin1String("BTNOK") || n == QLatin1String("BTNCANCEL") || n == QLatin1String("BTAUX");
}

void aplica(QWidget* formulario, bool edicao) {
    for (QWidget* w : formulario->findChildren<QWidget*>()) {
        // A popup of a control (a combo box's list, a calendar, a calculator) is no control of the
        // screen: it follows its control, and a list disabled like a grid would take no click.
        if (w->window() != formulario->window())
            continue;
        const int t = tag(w);
        if (auto* texto = qobject_cast<QTextEdit*>(w)) {
            if (t != 99)
                texto->setReadOnly(!edicao);
        } else if (auto* plano = qobject_cast<QPlainTextEdit*>(w)) {
            if (t != 99)
                plano->setReadOnly(!edicao);
        } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                   qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) ||
                   qobject_cast<QRadioButton*>(w)) {
            // The line edit inside a combo box follows its box.
            const QWidget* pai = w->parentWidget();
            if (t != 99 && !qobject_cast<const QComboBox*>(pai) &&
                !(pai && pai->property("radioGroup").toBool()))
                w->setEnabled(edicao);
        } else if (qobject_cast<QGroupBox*>(w) && w->property("radioGroup").toBool()) {
            if (t != 99)
                w->setEnabled(t == 98 ? !edicao : edicao);
        } else if (qobject_cast<QToolButton*>(w)) {
            // Speed buttons: only Tag 99 stays enabled in browse mode.
            w->setEnabled(edicao || t == 99);
        } else if (qobject_cast<QAbstractItemView*>(w)) {
            w->setEnabled(t == 2 ? edicao : !edicao);
        } else if (qobject_cast<QPushButton*>(w)) {
            if (t == 66) {
                w->setEnabled(edicao);
                continue;
            }
            bool habilita = botaoDeEdicao(w) ? edicao : !edicao;
            if (t == 2)
                habilita = !habilita;
            w->setEnabled(habilita);
        }
    }
}
} // namespace

void ModoConsulta(QWidget* formulario) {
    aplica(formulario, false);
}
void ModoEdicao(QWidget* formulario) {
    aplica(formulario, true);
}
