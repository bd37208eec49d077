#pragma once
// Sorting a grid by a clicked title: ascending on the first click, then switching direction on each
// further click of the same title; the header shows the marker and the first row becomes current.
class QTableWidget;

void OrdenaColunaGrid(QTableWidget* grade);

class TDBGrid;

// The same on a data grid: the dataset is ordered by the clicked column's field (not a computed column
// nor a blob), the title shows the sort marker and the first record becomes current.
void OrdenaColunaGrid(TDBGrid* grade);
