#pragma once
// The grid functions every screen adds to its main grids: saved column layouts, find, sum, columns,
// default layout and printing of the grid as a listing.
#include "core/TValor.h"
#include <QObject>
#include <QString>

class TDBGrid;
class TClientDataSet;
class QWidget;

inline constexpr int kTagLayoutPadrao = 1111;

class TdmFuncDBGrid : public QObject {
    Q_OBJECT
public:
    explicit TdmFuncDBGrid(QObject* pai = nullptr);

    // Restores the saved layout (unless QORN.INI keeps the default for this grid) and appends the grid
    // functions to the grid's pop-up menu.
    void addFuncDBGrid(QWidget* frm, TDBGrid* dbGrid);
    // Saves the visible layout; a grid tagged 1111 records in QORN.INI that the default is used instead.
    void salvaFuncDBGrid(QWidget* frm, TDBGrid* dbGrid);

    // Row (0-based) at or after aPartirDe whose text in the column holds texto, without case; -1 if none.
    static int Localiza(const TDBGrid& grid, int coluna, const QString& texto, int aPartirDe);
    // Sum of a numeric column over the visible rows; false for a column that is not numeric.
    static bool Soma(const TDBGrid& grid, int coluna, TValor& total);
    static void RestauraPadrao(TDBGrid& grid);
    static QString ChaveIni(const QWidget* frm, const TDBGrid* grid);
    static bool UsaPadrao(const QWidget* frm, const TDBGrid* grid);

private:
    void localiza(TDBGrid* grid, bool proximo);
    void soma(TDBGrid* grid);
    void escolheColunas(TDBGrid* grid);
    QString ultimoTexto_;
};

// The instance the start-up creates for every screen; null before that.
extern TdmFuncDBGrid* dmFuncDBGrid;

// The visible columns of the grid over the dataset's rows with that font size and title: with Preview
// the listing goes to the preview; without CarregaSemLayout the layout stored under NomeLayout is used;
// with both false the designer opens. Refuses more than 250 fields; keeps the current record.
bool ImprimeListaDBGrid(TClientDataSet* DataSource, TDBGrid* Grid, QWidget* Dono, bool Preview,
                        bool CarregaSemLayout, const QString& NomeLayout, int TamanhoFonte,
                        const QString& Titulo);

// The menu entries appended to a grid's pop-up menu, in order ("-" is a separator).
extern const QStringList kEntradasFuncDBGrid;
