#pragma once
// Base of the register lookups of the re-send marking: a grid over the dialog's own client dataset with
// declared columns, the lookups' row colours, navigation buttons, OK (result 1) and Cancel. The chosen
// record is current in the dataset when the dialog returns 1.
#include "components/ui/TDBGrid.h"
#include "core/TClientDataSet.h"
#include <QColor>
#include <QDialog>
#include <functional>
#include <vector>

class QHBoxLayout;
class QPushButton;
class QTableView;
class QVBoxLayout;
class TModeloLocaliza;

// One row of the grid, read by field name.
using TLinhaLocaliza = std::function<QVariant(const QString& campo)>;

struct TColunaLocaliza {
    QString campo;
    QString titulo = {}; // empty: the field name
    bool valor = false;  // an amount, shown as "#,#0.00"
    // A calculated column: its value from the row's fields.
    std::function<QVariant(const TLinhaLocaliza&)> calculo = {};
    bool visivel = true; // false: declared but hidden until the user shows it
};

// How one row of a grid is drawn besides the alternating background.
struct TEstiloLinha {
    QColor texto = Qt::black;
    bool negrito = false;
};

class TFrmLocalizaCadastro : public QDialog {
    Q_OBJECT
public:
    TFrmLocalizaCadastro(TConexao& conexao, const QString& nomeDataSet, const QString& titulo, QWidget* pai,
                         bool navegacao = true);
    ~TFrmLocalizaCadastro() override;

    TDBGrid* grade;
    QPushButton* btnOk;
    QPushButton* btnCancela;
    QPushButton* btnPrimeiro = nullptr;
    QPushButton* btnAnterior = nullptr;
    QPushButton* btnProximo = nullptr;
    QPushButton* btnUltimo = nullptr;

    // The field the rows are sorted by after a title click (empty: none); its title shows the marker.
    QString campoOrdenado() const { return ds_.indexFieldNames(); }
    // A click on a column's title (the model's column): sorts by its field and goes to the first record.
    void ordenaPorColuna(int coluna);
    // Re-reads the dataset into the grid, keeping the current record selected.
    void atualiza();

public slots:
    void confirma();
    void reject() override { done(2); } // the cancel result, also for Esc

protected:
    void defineColunas(std::vector<TColunaLocaliza> colunas);
    void permiteOrdenarPorTitulo();
    void confirmaComEnter();
    // Moves to a record and selects it in the grid; does nothing while the dataset is closed.
    void navega(const std::function<void(TClientDataSet&)>& passo);
    // Called whenever the current record changes (after a search, a move or a click).
    virtual void registroMudou() {}

    QVBoxLayout* corpo; // filter panels go above the grid
    QHBoxLayout* rodape;
    TClientDataSet ds_;
    std::function<TEstiloLinha(const TLinhaLocaliza&)> estiloLinha;

    bool eventFilter(QObject* o, QEvent* e) override;

private:
    static TLinhaLocaliza linhaDe(const TClientDataSet& ds, int linha);
    bool enterConfirma_ = false;
};
