#pragma once
// What a screen declares of a grid: its columns (field, title, width, display format) in display order
// and the rule that colours a row. The grid shows these columns and nothing else; the saved layouts and
// "Restaurar Padrão" start from this list.
#include <QColor>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class TClientDataSet;

struct TColunaGrid {
    QString campo;
    QString titulo;
    int largura = 64;     // pixels on screen
    QString formato = {}; // display mask of a number, as "#,0.00"; empty: the field's own form
    bool negrito = false;
    bool visivel = true; // false: declared but hidden until the user shows it
};

// The font colour of one row of the grid's dataset (row from 0, in the visible order); an invalid colour
// keeps the grid's own.
using TCorLinhaGrid = std::function<QColor(const TClientDataSet&, int linha)>;

struct TDeclaracaoGrid {
    std::vector<TColunaGrid> colunas;
    TCorLinhaGrid corLinha = {};
};

// The value of a field in one row of the dataset; null for a field it does not have.
QVariant ValorLinhaGrid(const TClientDataSet& ds, int linha, const QString& campo);
