/*
 * Check-box panel for filter categories: Adiciona goes through AdicionaItemPainel, which sizes the
 * panel against its parent, adds a box tagged with the running FTag plus a zero-height spacer, and
 * restacks every direct child. Marcadas reads the ticked tags back. FTag persists across calls, so
 * tags count the additions since the last Limpa.
 */
#include "rules/ui/TPainelFiltroFonte.h"
#include <QCheckBox>
#include <QGroupBox>

TPainelFiltroFonte::TPainelFiltroFonte(QWidget* Pai) : QWidget(Pai) {}

void TPainelFiltroFonte::Limpa() {
    // Deleted at once, so the refill never meets a child of the fill before.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    FTag = 0;
}

void TPainelFiltroFonte::Adiciona(const QString& Nome, int) {
    AdicionaItemPainel(Nome, false);
}

QList<int> TPainelFiltroFonte::Marcadas() const {
    QList<int> Categorias;
    // Only the low byte counts: a tag of 257 gives category 1.
    for (const QCheckBox* C : findChildren<QCheckBox*>(QString(), Qt::FindDirectChildrenOnly))
        if (C->isChecked())
            Categorias << (C->property("Tag").toInt() & 0xFF);
    return Categorias;
}

void TPainelFiltroFonte::CriaCheckBoxPainel(const QString& Caption, int Tag) {
    auto* Caixa = new QCheckBox(this);
    Caixa->setText(Caption);
    Caixa->setProperty("Tag", Tag);
    Caixa->show();
}

void TPainelFiltroFonte::AdicionaItemPainel(const QString& Caption, bool) {
    move(0, 0);
    if (QWidget* P = parentWidget()) {
        const auto* Grupo = qobject_cast<const QGroupBox*>(P);
        // Irmaos counts the parent's direct widget children, the panel included, so 2 or more
        // means something else shares the parent.
        const int Irmaos = int(P->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size());
        if (Grupo && !Grupo->title().isEmpty()) {
            resize(P->width(), P->height() - 20);
        } else if (Irmaos >= 2) {
            resize(P->width(), P->height() - 18);
            move(0, 19);
        } else {
            resize(P->width(), P->height());
        }
    }
    CriaCheckBoxPainel(Caption, FTag);
    ++FTag;
    auto* Espaco = new QWidget(this);
    Espaco->setFixedHeight(0);
    Espaco->show();

    int Topo = 0;
    bool Primeiro = true;
    for (QWidget* Filho : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Topo grows by 8 per child, not by child heights: the first box sits at 0, its spacer at
        // 8 and the next box at 16.
        if (!Primeiro)
            Topo += 8;
        Primeiro = false;
        Filho->setGeometry(0, Topo, 600, Filho->height());
    }
}
