#pragma once
// Data grid over a client dataset: columns are the dataset's fields (with optional titles), the selected
// row follows the dataset's current record, and the grid carries the Tag and pop-up menu the grid
// functions use.
#include "components/TLayoutGrade.h"
#include "components/ui/TColunaGrid.h"
#include <QHash>
#include <QTableView>
#include <vector>

class TClientDataSet;
class QMenu;
class QPixmap;
class TModeloDataSet;

// The picture that marks the column a grid is sorted by.
const QPixmap& MarcaOrdenacao();

class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* pai = nullptr);
    ~TDBGrid() override;

    int Tag = 0;
    // The design-time columns, kept by the grid functions to restore the default.
    std::vector<TColunaGrade> ColunasPadrao;
    void setDataSource(TClientDataSet* dataSet);
    TClientDataSet* DataSource() const { return ds_; }
    // Call after the dataset was opened, filtered or changed; keeps the current record selected.
    void atualiza();
    void setTitulo(const QString& campo, const QString& titulo);
    QString titulo(const QString& campo) const;

    // The screen's columns: only these can be seen, in this order, with their titles, widths and
    // formats; the row colour follows the declaration's rule. They become the default layout.
    void declara(const TDeclaracaoGrid& declaracao);
    const TDeclaracaoGrid& declaracao() const { return declaracao_; }
    // The declared column of a field; null when the grid declares none or not that field.
    const TColunaGrid* colunaDeclarada(const QString& campo) const;

    // Every column in display order, hidden ones included (of a declared grid, only the declared ones).
    std::vector<TColunaGrade> Colunas() const;
    std::vector<TColunaGrade> ColunasVisiveis() const;
    // Order, widths and visibility of the listed fields; fields the list does not name keep their place
    // after them (hidden, on a declared grid); unknown or undeclared fields are ignored. Before the
    // dataset opens, the layout waits for its columns.
    void AplicaColunas(const std::vector<TColunaGrade>& colunas);
    int colunaDoCampo(const QString& campo) const;
    // The field of a column of the model (a computed column's declared name after the dataset's fields).
    QString campoDaColuna(int logica) const;
    // The declared computed columns the dataset lacks, in declaration order.
    std::vector<QString> colunasCalculadas() const;
    // The sort marker on the title of a field's column; empty: none.
    void mostraOrdenacao(const QString& campo);
    QString campoOrdenado() const;

    QMenu* PopupMenu() const { return menu_; }
    void setPopupMenu(QMenu* menu) { menu_ = menu; }

private:
    void selecionaRegistroAtual();
    void escondeNaoDeclaradas();
    TClientDataSet* ds_ = nullptr;
    TModeloDataSet* modelo_ = nullptr;
    QHash<QString, QString> titulos_;
    QMenu* menu_ = nullptr;
    std::vector<TColunaGrade> pendente_;
    TDeclaracaoGrid declaracao_;
};
