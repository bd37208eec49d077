#include "core/ui/PainelTitulo.h"
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

QLabel* PainelTitulo(const QString& texto, QWidget* pai) {
    auto* painel = new QLabel(texto, pai);
    painel->setObjectName(QStringLiteral("PnTitulo"));
    QFont f = painel->font();
    f.setBold(true);
    painel->setFont(f);
    return painel;
}

int LarguraDoTitulo(const QWidget& janela) {
    // The icon and the close button of the title bar, with some room for a wider system font.
    constexpr int kBotoes = 160;
    QFont f = QApplication::font();
    f.setBold(true);
    return QFontMetrics(f).horizontalAdvance(janela.windowTitle()) + kBotoes;
}
