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
    TCorLinhaGrid fundoLinha = {}; // the background of a row; invalid: the grid's own
    QColor fundoSelecionado = {};  // the background of the selected row; invalid: the style's
};

// A colour written as the older screens give it, $BBGGRR.
QColor CorBGR(unsigned bbggrr);
// Rows on two colours by record number (the first record is 1, odd).
TCorLinhaGrid LinhasAlternadas(const QColor& impar, const QColor& par);

// The value of a field in one row of the dataset; null for a field it does not have.
QVariant ValorLinhaGrid(const TClientDataSet& ds, int linha, const QString& campo);
