#include "pension/ui/AreaRolavel.h"
#include <QApplication>
#include <QScrollArea>
#include <QVBoxLayout>

// Wraps the fields in a frameless scroll area whose contents resize with it, and returns an empty
// margin-free layout to fill.
QVBoxLayout* AreaRolavel(QVBoxLayout* corpo, int esticar) {
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("AreaCampos"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* conteudo = new QWidget(area);
    auto* v = new QVBoxLayout(conteudo);
    v->setContentsMargins(0, 0, 0, 0);
    area->setWidget(conteudo);
    corpo->addWidget(area, esticar);
    // The connection's context is the area, so it ends when the area is destroyed; focus moving to
    // a widget outside these contents never scrolls.
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* agora) {
        if (agora && area->widget()->isAncestorOf(agora))
            area->ensureWidgetVisible(agora);
    });
    return v;
}
