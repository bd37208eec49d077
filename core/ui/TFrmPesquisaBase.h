#pragma once
// A picker over one client dataset: a search box that filters the rows by any shown column's text,
// a grid of the columns its subclass declares, and OK/Cancel. The chosen row is current in the dataset when
// the dialog returns 1.
#include "core/TClientDataSet.h"
#include "core/TModeloDataSet.h"
#include <QDialog>

class QLineEdit;
class QTableView;

class TFrmPesquisaBase : public QDialog {
    Q_OBJECT
public:
    TFrmPesquisaBase(TConexao& conexao, const QString& nomeDataSet, const QString& titulo, QWidget* pai);
    QTableView* grade() const { return grade_; }
    QLineEdit* pesquisa() const { return pesquisa_; }
    // Re-reads the dataset into the grid (after the caller opened it with another command).
    void atualiza();
    void selecionaLinha(int linha);

public slots:
    void confirma();

protected:
    // The grid shows these fields only, in order, under their titles.
    void setColunas(const QVector<TColunaModelo>& colunas);
    void showEvent(QShowEvent* e) override;
    // A subclass may refuse the chosen row (it stays open).
    virtual bool aceitaEscolha() { return true; }

private:
    void filtra(const QString& texto);

protected:
    TClientDataSet ds_; // exposed by each picker under its own name

private:
    QLineEdit* pesquisa_;
    QTableView* grade_;
    TModeloDataSet* modelo_;
};

// Sizes a grid's columns to their contents, at least the widths its model declares.
void AjustaColunasGrade(QTableView* grade, const TModeloDataSet& modelo);
