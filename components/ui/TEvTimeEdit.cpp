/*
 * Shows and reads a day fraction as hh:mm:ss in a masked line edit.
 */
#include "components/ui/TEvTimeEdit.h"
#include <QTime>
#include <cmath>

TEvTimeEdit::TEvTimeEdit(QWidget* pai) : QLineEdit(pai) {
    setInputMask("99:99:99; ");
    setText("00:00:00");
}

QString TEvTimeEdit::FormataHora(double fracao) {
    if (!std::isfinite(fracao))
        fracao = 0;
    // Only the fractional part's size counts: 1.75 and -0.75 both give 64800 s, "18:00:00";
    // rounding up to 86400 wraps to 00:00:00.
    long long segundos = std::llround(std::fabs(fracao - std::trunc(fracao)) * 86400.0) % 86400;
    return QTime(0, 0).addSecs(int(segundos)).toString(QStringLiteral("hh:mm:ss"));
}

double TEvTimeEdit::TimeValue() const {
    const QTime t = QTime::fromString(displayText(), QStringLiteral("hh:mm:ss"));
    return t.isValid() ? t.msecsSinceStartOfDay() / 86400000.0 : 0;
}

void TEvTimeEdit::setTimeValue(double fracao) {
    setText(FormataHora(fracao));
}
