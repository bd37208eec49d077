#pragma once
// Sorting a grid by a clicked title: ascending on the first click, then switching direction on each
// further click of the same title; the header shows the marker and the first row becomes current.
class QTableWidget;

void OrdenaColunaGrid(QTableWidget* grade);
