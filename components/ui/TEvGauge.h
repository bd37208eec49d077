#pragma once
// Progress gauge: a bar with the percentage. MaxValue is taken only above MinValue (and MinValue only
// below MaxValue); Progress is kept within MinValue..MaxValue.
#include <QWidget>

class TEvGauge : public QWidget {
    Q_OBJECT
public:
    explicit TEvGauge(QWidget* pai = nullptr);
    long MinValue() const { return min_; }
    long MaxValue() const { return max_; }
    long Progress() const { return progresso_; }
    void setMinValue(long v);
    void setMaxValue(long v);
    void setProgress(long v);
    void AddProgress(long v) { setProgress(progresso_ + v); }
    int PercentDone() const;
    QString Texto() const { return QString::number(PercentDone()) + "%"; }
    QSize sizeHint() const override { return {200, 20}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    long min_ = 0;
    long max_ = 100;
    long progresso_ = 0;
};
