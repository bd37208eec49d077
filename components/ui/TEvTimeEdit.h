#pragma once
// Time box whose value is a fraction of a day, shown as hh:mm:ss.
#include <QLineEdit>

class TEvTimeEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEvTimeEdit(QWidget* pai = nullptr);
    // The text read back as a fraction of a day (0 for an incomplete text).
    double TimeValue() const;
    // Whole days are dropped; the value is rounded to the second.
    void setTimeValue(double fracao);
    static QString FormataHora(double fracao);
};
