#pragma once
// Base of the application's forms: showing one sends a usage-analytics page view named after its class.
#include <QWidget>

class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* pai = nullptr, Qt::WindowFlags flags = {});

protected:
    void showEvent(QShowEvent* evento) override;
};
