#pragma once
// A run screen's guard for the span of its run, opened at the top of the generate slot. While it lives
// the screen's controls that start a run, write the database or change the run's choices are off, the
// main window's buttons are off, and every way of closing or leaving the screen (its close, the
// sub-window's close icon, "Sair", the main window's close or another of its buttons, Esc) is refused
// with a request to cancel. The run, on the stack, then ends by its own cancel.
#include "core/AvisoRodada.h"
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

class TGuardaRodada : public QObject {
    Q_OBJECT
public:
    // `cancela` is the screen's cancel action; empty for a run that cannot stop half-way.
    TGuardaRodada(QWidget& tela, std::function<void()> cancela, const QList<QWidget*>& controles);
    ~TGuardaRodada() override;

    // True while a guard is open over that screen: a second click on generate starts nothing.
    static bool Ativa(const QWidget* tela);
    // A dialog's reject(): true (and a cancel request) when a guard is open over it.
    static bool Recusa(QWidget* tela);

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void pedeCancelamento();

    QPointer<QWidget> tela_;
    std::function<void()> cancela_;
    std::vector<std::pair<QPointer<QWidget>, bool>> controles_; // each with its own enabled state
    TRodadaEmCurso rodada_;
};
