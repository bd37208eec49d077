/*
 * Places items in rows from left to right. One routine, distribui, both measures the height for a
 * width (for heightForWidth) and sets each item's geometry (for setGeometry), so the measured
 * height and the real height agree. After placing the items, setGeometry raises the parent
 * widget's minimum height to the height actually used.
 */
#include "components/ui/TLayoutFluxo.h"
#include <QWidget>
#include <algorithm>

TLayoutFluxo::TLayoutFluxo(QWidget* pai, int espacoH, int espacoV)
    : QLayout(pai), espacoH_(espacoH), espacoV_(espacoV) {
    setContentsMargins(0, 0, 0, 0);
}

TLayoutFluxo::~TLayoutFluxo() {
    // The layout owns its items, so each one taken out is deleted.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TLayoutFluxo::addItem(QLayoutItem* item) {
    itens_.append(item);
}

QLayoutItem* TLayoutFluxo::itemAt(int indice) const {
    return indice >= 0 && indice < itens_.size() ? itens_.at(indice) : nullptr;
}

QLayoutItem* TLayoutFluxo::takeAt(int indice) {
    return indice >= 0 && indice < itens_.size() ? itens_.takeAt(indice) : nullptr;
}

int TLayoutFluxo::heightForWidth(int largura) const {
    // Measures only. A zero-height area is enough because only its width and x position decide
    // where rows break.
    return distribui(QRect(0, 0, largura, 0), false);
}

QSize TLayoutFluxo::minimumSize() const {
    // As narrow as the widest item: everything else wraps.
    QSize r;
    for (const QLayoutItem* item : itens_)
        r = r.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return r + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize TLayoutFluxo::sizeHint() const {
    return minimumSize();
}

void TLayoutFluxo::setGeometry(const QRect& area) {
    QLayout::setGeometry(area);
    const int altura = distribui(area, true);
    // The window asks its children for a minimum height without a width: the wrapped rows are made the
    // holder's minimum so the rows below never cover them.
    if (QWidget* dono = parentWidget(); dono && dono->layout() == this && dono->minimumHeight() != altura)
        dono->setMinimumHeight(altura);
}

int TLayoutFluxo::distribui(const QRect& area, bool aplica) const {
    const QRect util = area.marginsRemoved(contentsMargins());
    int x = util.x();
    int y = util.y();
    int alturaLinha = 0;
    for (QLayoutItem* item : itens_) {
        if (item->isEmpty())
            continue;
        const QSize s = item->sizeHint();
        // A row breaks only when it already holds an item, so an item wider than the area gets a
        // row to itself and is never pushed down forever. Example: with the area at x 0 and width
        // 100 (right edge 99), an item 50 wide at x 60 ends at 110, which is past 100, so it
        // starts the next row.
        if (x > util.x() && x + s.width() > util.right() + 1) {
            x = util.x();
            y += alturaLinha + espacoV_;
            alturaLinha = 0;
        }
        if (aplica)
            item->setGeometry(QRect(QPoint(x, y), s));
        x += s.width() + espacoH_;
        alturaLinha = std::max(alturaLinha, s.height());
    }
    const QMargins m = contentsMargins();
    // The height counts from the area's top, so it includes the top margin, every row with its
    // spacing, and the bottom margin. Example: two rows 20 high, espacoV 4 and no margins give 20
    // + 4 + 20 = 44.
    return y + alturaLinha - area.y() + m.bottom();
}
