#include "components/ui/OrdenaColunaGrid.h"
#include <QHeaderView>
#include <QTableWidget>

void OrdenaColunaGrid(QTableWidget* grade) {
    QHeaderView* titulos = grade->horizontalHeader();
    titulos->setSectionsClickable(true);
    QObject::connect(titulos, &QHeaderView::sectionClicked, grade, [grade, titulos](int coluna) {
        if (coluna < 0 || grade->rowCount() == 0)
            return;
        const bool mesma = titulos->isSortIndicatorShown() && titulos->sortIndicatorSection() == coluna;
        const Qt::SortOrder ordem = mesma && titulos->sortIndicatorOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        grade->sortItems(coluna, ordem);
        titulos->setSortIndicatorShown(true);
        titulos->setSortIndicator(coluna, ordem);
        grade->setCurrentCell(0, coluna);
    });
}
