/*
 * Sends a page view named after the most derived class when the program shows the form, not on
 * window-system re-shows.
 */
#include "components/ui/TForm.h"
#include "components/TAnalytics.h"
#include <QShowEvent>

TForm::TForm(QWidget* pai, Qt::WindowFlags flags) : QWidget(pai, flags) {}

void TForm::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    if (!evento->spontaneous())
        if (TAnalytics* a = Analytics())
            a->EnviaPageView(QString::fromLatin1(metaObject()->className()));
}
