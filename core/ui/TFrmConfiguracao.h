#pragma once
// The configuration screen: the values of QORN.INI and ZELTRA.INI, the court codes of entities,
// budget units and executing units, and their export to a spreadsheet.
#include "core/TCodigosTribunal.h"
#include "core/TValoresConfiguracao.h"
#include <QWidget>

class QLineEdit;
class QTableView;
class QTabWidget;
class TDM;
class TModeloDataSet;

class TFrmConfiguracao : public QWidget {
    Q_OBJECT
public:
    explicit TFrmConfiguracao(TDM& dm, QWidget* pai = nullptr);
    enum Cadastro { kEntidades = 0, kOrgaos = 1, kUnidades = 2 };
    // Sets the court code of a row of one list (pending until gravaCodigos); false when refused.
    bool alteraCodigo(Cadastro cadastro, int linha, const QString& codigo);
    TCodigosTribunal& codigos() { return codigos_; }

    // A value of the files typed and not saved yet.
    bool configuracoesPendentes() const;

public slots:
    // False when a value was refused (nothing is saved then).
    bool gravaConfiguracoes();
    bool gravaCodigos();
    void cancelaCodigos();
    void exportaPlanilha(const QString& arquivo = {});

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QWidget* criaAbaArquivos();
    QWidget* criaAbaCodigos();
    void alteraCodigoSelecionado();
    TDM& dm_;
    QVector<TValorConfiguracao> valores_;
    std::vector<QLineEdit*> campos_;
    TCodigosTribunal codigos_;
    QTabWidget* abasCodigos_ = nullptr;
    QTableView* grades_[3] = {};
    TModeloDataSet* modelos_[3] = {};
    QLineEdit* edtCodigo_ = nullptr;
};
