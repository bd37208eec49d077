/*
 * Check list of filter categories: Adiciona appends an unchecked checkable item and ignores the
 * category. Marcadas returns the ticked rows in order, so each category comes back as its row.
 */
#include "rules/ui/TListaFiltroFonte.h"

TListaFiltroFonte::TListaFiltroFonte(QWidget* Pai) : QListWidget(Pai) {}

void TListaFiltroFonte::Limpa() {
    clear();
}

void TListaFiltroFonte::Adiciona(const QString& Nome, int) {
    auto* Item = new QListWidgetItem(Nome, this);
    Item->setFlags(Item->flags() | Qt::ItemIsUserCheckable);
    Item->setCheckState(Qt::Unchecked);
}

QList<int> TListaFiltroFonte::Marcadas() const {
    QList<int> Linhas;
    for (int I = 0; I < count(); ++I)
        if (item(I)->checkState() == Qt::Checked)
            Linhas << I;
    return Linhas;
}
