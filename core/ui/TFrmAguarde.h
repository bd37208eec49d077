#pragma once
// The wait window shown during long steps; callers set the text of Label1 (and of Label2, shown only
// when it has a text) and repaint it.
#include <QDialog>

class QLabel;

class TFrmAguarde : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAguarde(QWidget* pai = nullptr);
    QLabel* Label1;
    QLabel* Label2;
    // Sets the texts, shows the window and lets it paint before the caller's next step.
    void mostra(const QString& texto = QStringLiteral("Aguarde..."), const QString& detalhe = {});
};

extern TFrmAguarde* FrmAguarde;
