/*
 * Holds a value clamped to min_..max_ and paints it as a filled bar with the percentage centred on
 * it; each setter reclamps the progress and repaints only when the stored value actually changes.
 */
#include "components/ui/TEvGauge.h"
#include <QPainter>
#include <algorithm>

TEvGauge::TEvGauge(QWidget* pai) : QWidget(pai) {}

void TEvGauge::setMinValue(long v) {
    if (v < max_) {
        min_ = v;
        setProgress(progresso_);
    }
}

void TEvGauge::setMaxValue(long v) {
    if (v > min_) {
        max_ = v;
        setProgress(progresso_);
    }
}

void TEvGauge::setProgress(long v) {
    const long novo = std::clamp(v, min_, max_);
    if (novo != progresso_) {
        progresso_ = novo;
        update();
    }
}

int TEvGauge::PercentDone() const {
    // The setters keep max_ above min_, so the divisor is never zero; with min 0, max 200 and
    // progress 50 this gives 25.
    return int((double(progresso_) - double(min_)) * 100.0 / (double(max_) - double(min_)));
}

void TEvGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, palette().base());
    QRect barra = r;
    barra.setWidth(int(r.width() * PercentDone() / 100.0));
    p.fillRect(barra, palette().highlight());
    p.setPen(palette().text().color());
    p.drawRect(r);
    p.drawText(r, Qt::AlignCenter, Texto());
}
