#pragma once
// What a screen declares of a grid: its columns (field, title, width, display format) in display order
// and the rules that colour a row. The grid shows these columns and nothing else; the saved layouts and
// "Restaurar Padrão" start from this list.
#include <QColor>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class TClientDataSet;

// The shown value of a column computed from one row (row from 0, in the visible order).
using TCalculoColunaGrid = std::function<QVariant(const TClientDataSet&, int linha)>;

struct TColunaGrid {
    QString campo;
    QString titulo;
    int largura = 64;     // pixels on screen
    QString formato = {}; // display mask of a number, as "#,0.00"; empty: the field's own form
    bool negrito = false;
    bool visivel = true; // false: declared but hidden until the user shows it
    // The shown value from the row; a field the dataset lacks becomes a column of its own.
    TCalculoColunaGrid calculo = {};
    Qt::Alignment alinhamento = {}; // of the values; none: the grid's own
    bool editavel = false;          // typed straight into the grid; the declaration's aoEditar decides
};

// The font or background colour of one row of the grid's dataset (row from 0, in the visible order); an
// invalid colour keeps the grid's own.
using TCorLinhaGrid = std::function<QColor(const TClientDataSet&, int linha)>;

struct TDeclaracaoGrid {
    std::vector<TColunaGrid> colunas;
    TCorLinhaGrid corLinha = {};
    TCorLinhaGrid fundoLinha = {};
    QColor fundoSelecao = {}; // the selected row's background (its text stays in the row's colour)
    std::function<bool(const TClientDataSet&, int linha)> negritoLinha = {};
    // A value typed into an editable column: true keeps it (the grid writes it into the row), false
    // refuses it and the row keeps its value (the screen says why).
    std::function<bool(int linha, const QString& campo, const QVariant& valor)> aoEditar = {};
};

// The value of a field in one row of the dataset; null for a field it does not have.
QVariant ValorLinhaGrid(const TClientDataSet& ds, int linha, const QString& campo);

// A colour written as $BBGGRR (blue, green, red), the form the screens' colours are given in.
constexpr QRgb CorBGR(unsigned bgr) {
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Background alternating by record number: records 1, 3, ... in `impar`, 2, 4, ... in `par`.
TCorLinhaGrid FundoAlternado(QColor impar, QColor par);

// The colour of the first rule whose field holds the value (compared trimmed); `outra` for no match.
struct TCorPorValor {
    QString campo;
    QString valor;
    QColor cor;
};
TCorLinhaGrid CorPorValor(std::vector<TCorPorValor> regras, QColor outra = {});
