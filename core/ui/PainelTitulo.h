#pragma once
// The title panel at the top of a screen: its text in bold, as the screen's caption says it.
#include <QString>

class QLabel;
class QWidget;

QLabel* PainelTitulo(const QString& texto, QWidget* pai);

// The least width that shows a window's caption whole in its title bar, beside the window's own buttons.
int LarguraDoTitulo(const QWidget& janela);
