/*
 * Draws the three status pictures once, on first use, and hands out copies of them, while
 * ImagemDoStatus turns a stored status text into the index of one picture. The cached array is
 * laid out in the order of the enum values 0, 1 and 2, so ImagemStatusSelecao indexes it directly
 * with the value it gets.
 */
#include "procurement/ui/ImagemStatusSelecao.h"
#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap Desenha(TImagemStatus imagem) {
    // A new pixmap's pixels are undefined, so the transparent fill is what leaves every pixel not
    // drawn see-through.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter t(&p);
    t.setRenderHint(QPainter::Antialiasing);
    switch (imagem) {
    case isDesmarcado:
        // An empty box.
        t.setPen(QPen(QColor(128, 128, 128), 1));
        t.setBrush(Qt::white);
        // The half-pixel offset puts the 1-pixel pen on pixel centres, so the border stays sharp
        // under antialiasing; the box runs from 1.5 to 14.5.
        t.drawRect(QRectF(1.5, 1.5, 13, 13));
        break;
    case isSelecionado: {
        // The box ticked in green.
        t.setPen(QPen(QColor(0, 110, 0), 1));
        t.setBrush(QColor(232, 246, 232));
        t.drawRect(QRectF(1.5, 1.5, 13, 13));
        QPainterPath marca;
        // Y grows downwards: the tick goes down from (4, 8.5) to (7, 11.5), then up to (12.5,
        // 4.5).
        marca.moveTo(4, 8.5);
        marca.lineTo(7, 11.5);
        marca.lineTo(12.5, 4.5);
        t.setPen(QPen(QColor(0, 128, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        t.setBrush(Qt::NoBrush);
        t.drawPath(marca);
        break;
    }
    case isGerado: {
        // A written sheet with its corner folded.
        QPainterPath folha;
        folha.moveTo(2.5, 0.5);
        folha.lineTo(10, 0.5);
        folha.lineTo(13.5, 4);
        folha.lineTo(13.5, 15.5);
        folha.lineTo(2.5, 15.5);
        folha.closeSubpath();
        t.setPen(QPen(QColor(0, 0, 128), 1));
        t.setBrush(QColor(214, 226, 250));
        t.drawPath(folha);
        t.drawLine(QPointF(10, 0.5), QPointF(10, 4));
        t.drawLine(QPointF(10, 4), QPointF(13.5, 4));
        for (double y : {7.0, 9.5, 12.0})
            t.drawLine(QPointF(4.5, y), QPointF(11.5, y));
        break;
    }
    }
    return p;
}

} // namespace

QPixmap ImagemStatusSelecao(TImagemStatus imagem) {
    // Drawn once, on the first call. The argument must be one of the three enum values, because it
    // is used as the array index.
    static const QPixmap imagens[] = {Desenha(isDesmarcado), Desenha(isSelecionado), Desenha(isGerado)};
    return imagens[imagem];
}

int ImagemDoStatus(const QString& status) {
    // Blanks around the value are ignored, so " X " counts as selected. The match is
    // case-sensitive, so "x" gives -1.
    const QString s = status.trimmed();
    if (s.isEmpty() || s == QLatin1String("N"))
        return isDesmarcado;
    if (s == QLatin1String("X"))
        return isSelecionado;
    if (s == QLatin1String("S"))
        return isGerado;
    return -1;
}
