#pragma once
// Enter or Down moves to the next usable control of a list, Up to the previous one; the key is taken so
// that Enter never presses the dialog's default button from an edit.
#include <QList>

class QWidget;

void NavegaComTeclas(const QList<QWidget*>& ordem);
