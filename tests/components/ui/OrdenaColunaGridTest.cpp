// Title clicks sort a grid: ascending first, then each further click on the same title switches.
#include "components/ui/OrdenaColunaGrid.h"
#include <QHeaderView>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Reads column c's texts from the top row down. It expects an item in every cell of that column,
// as both tests fill or leave empty all of them.
QStringList coluna(const QTableWidget& g, int c) {
    QStringList r;
    for (int i = 0; i < g.rowCount(); ++i)
        r << g.item(i, c)->text();
    return r;
}

TEST(OrdenaColunaGrid, ClicksSwitchTheOrderOfOneColumnAndShowTheMarker) {
    QTableWidget g(3, 2);
    const char* const valores[3][2] = {{"b", "1"}, {"c", "3"}, {"a", "2"}};
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 2; ++c)
            g.setItem(i, c, new QTableWidgetItem(QString::fromLatin1(valores[i][c])));
    // Attaches the sorting to the grid's header. No sort marker is shown until the first title
    // click.
    OrdenaColunaGrid(&g);
    QHeaderView* h = g.horizontalHeader();
    EXPECT_FALSE(h->isSortIndicatorShown());
    // Emitting the header's sectionClicked signal directly runs the same handler a real click
    // would.
    h->sectionClicked(0);
    EXPECT_EQ(coluna(g, 0), (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(h->isSortIndicatorShown());
    // After sorting, the grid's current row is expected to be the first one.
    EXPECT_EQ(g.currentRow(), 0);
    h->sectionClicked(0);
    EXPECT_EQ(coluna(g, 0), (QStringList{"c", "b", "a"}));
    EXPECT_EQ(h->sortIndicatorOrder(), Qt::DescendingOrder);
    // Another title starts ascending again.
    h->sectionClicked(1);
    // Column 1 is still sorted ascending ("1", "3", "2" become "1", "2", "3"), even though the
    // last sort was descending on column 0.
    EXPECT_EQ(coluna(g, 1), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(h->sortIndicatorSection(), 1);
}

TEST(OrdenaColunaGrid, AnEmptyGridStaysAsItIs) {
    QTableWidget g(0, 1);
    OrdenaColunaGrid(&g);
    // With no rows, a click neither sorts anything nor turns the marker on.
    g.horizontalHeader()->sectionClicked(0);
    EXPECT_FALSE(g.horizontalHeader()->isSortIndicatorShown());
}

} // namespace
