/*
 * Adds click-to-sort to the header of a table widget or of a data grid; each click picks the
 * direction from the current sort state and then sorts. The table widget keeps the direction in
 * its header's own sort indicator. The data grid orders its dataset by the column's field, keeps
 * the last direction in its "ordemDescendente" property and reads the marked column back from the
 * grid.
 */
#include "components/ui/OrdenaColunaGrid.h"
#include "components/ui/TDBGrid.h"
#include "core/TClientDataSet.h"
#include <QHeaderView>
#include <QTableWidget>

void OrdenaColunaGrid(QTableWidget* grade) {
    QHeaderView* titulos = grade->horizontalHeader();
    titulos->setSectionsClickable(true);
    QObject::connect(titulos, &QHeaderView::sectionClicked, grade, [grade, titulos](int coluna) {
        // A click outside the columns (-1) or a click on an empty grid sorts nothing and leaves
        // the marker where it was.
        if (coluna < 0 || grade->rowCount() == 0)
            return;
        // The order is descending only when the marker is already shown ascending on this same
        // column; any other click, including one on a different column, sorts ascending.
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

void OrdenaColunaGrid(TDBGrid* grade) {
    QHeaderView* titulos = grade->horizontalHeader();
    titulos->setSectionsClickable(true);
    QObject::connect(titulos, &QHeaderView::sectionClicked, grade, [grade](int coluna) {
        TClientDataSet* ds = grade->DataSource();
        // Only a column inside the dataset's fields can be sorted, and not a blob one; computed
        // columns come after the fields, so their index is past campos().size() and they are
        // skipped.
        if (!ds || !ds->active() || coluna < 0 || size_t(coluna) >= ds->campos().size() ||
            ds->campos()[size_t(coluna)].tipo == TTipoCampo::Blob)
            return;
        const QString campo = ds->campos()[size_t(coluna)].nome;
        // The order is descending only on a repeat click of the field that is both indexed and
        // marked, after an ascending sort. The first click sorts ascending (false), the second
        // descending (true), the third ascending again.
        const bool descendente = ds->indexFieldNames() == campo && grade->campoOrdenado() == campo &&
                                 !grade->property("ordemDescendente").toBool();
        ds->setIndexFieldNames(campo);
        if (descendente)
            ds->setIndiceDescendente(campo);
        grade->setProperty("ordemDescendente", descendente);
        // The grid reloads after the move to the first record, so the selection lands on that
        // record.
        ds->first();
        grade->atualiza();
        grade->mostraOrdenacao(campo);
    });
}
