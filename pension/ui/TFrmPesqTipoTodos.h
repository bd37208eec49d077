#pragma once
// The code-table picker: the table of the caller named in FormVindo, narrowed by a filter text.
#include "pension/TMovimentoFundos.h"
#include <QDialog>

class QLineEdit;
class QTableWidget;

class TFrmPesqTipoTodos : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesqTipoTodos(QWidget* pai = nullptr);
    QString FormVindo;
    QString CodigoLocateAbertura;
    QLineEdit* EditFiltro;
    QTableWidget* gridpesquisa;
    // The chosen row's code; empty without a current row.
    QString Codigo() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void filtra();
    QList<TTipoFundo> tipos_;
};
