#pragma once
// The code-table picker: the table of the caller named in FormVindo, narrowed by a filter text.
#include "core/TClientDataSet.h"
#include "pension/TMovimentoFundos.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class TDBGrid;

class TFrmPesqTipoTodos : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesqTipoTodos(QWidget* pai = nullptr);
    ~TFrmPesqTipoTodos() override;
    QString FormVindo;
    QString CodigoLocateAbertura;
    QString EstadoCliente; // CADCLI.EST of the open exercise, read on creation
    QLabel* PnTitulo;      // "  Tipos" until the caller's table names it
    QLineEdit* EditFiltro;
    TDBGrid* gridpesquisa;
    TClientDataSet CdsTipo; // CODIGO, DESCR, MODALIDADE, FONTE of the rows the filter leaves
    // The chosen row's code; empty without a current row.
    QString Codigo() const;
    // "&Confirmar", a double click and Enter in the grid.
    void BtnOkClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void filtra();
    // The description takes the room the other columns leave, never less than its starting width.
    void ajustaDescricao();
    QList<TTipoFundo> tipos_;
};
