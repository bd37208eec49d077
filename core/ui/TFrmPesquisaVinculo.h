#pragma once
// The application-code picker: the codes of VINCODIGO as a tree under their groups, the groups the
// court does not accept hidden or marked by the state's rules.
#include "core/TClientDataSet.h"
#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;
class TDM;

class TFrmPesquisaVinculo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaVinculo(TDM& dm, QWidget* pai = nullptr);
    TClientDataSet cdsLocVinculo;
    QString FILTRO_RECEITA;                 // revenue code whose sources restrict the groups
    QStringList filtrosVinculoReceitaFonte; // "FRG=..." / "FRC=..." lines
    QTreeWidget* arvore() const { return arvore_; }
    // Reads the codes and builds the tree (done when shown).
    void carrega();

public slots:
    void confirma();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDM& dm_;
    QTreeWidget* arvore_;
};
