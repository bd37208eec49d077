#pragma once
// The choice of the bank accounts of the month's reconciliation document: accounts not chosen above,
// chosen ones (waiting or sent) below; every change is written at once.
#include "core/TClientDataSet.h"
#include "monthly/TContaConciliacao.h"
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class TDBGrid;
class TDM;

class TFrmContaConciliacao : public QDialog {
    Q_OBJECT
public:
    TFrmContaConciliacao(TDM& dm, const QString& ENTIDADE, const QString& MES, QWidget* pai = nullptr);
    ~TFrmContaConciliacao() override;

    TContaConciliacao& escolha() { return escolha_; }
    TClientDataSet CdsSuperior, CdsInferior;

public slots:
    void carrega();
    void adicionaSelecionada();
    void adicionaTodas();
    void retiraSelecionada();
    void retiraTodas();
    void desbloqueiaSelecionada();
    void desbloqueiaTodas();

private:
    QWidget* montaLista(bool superior);
    void filtra(bool superior);
    bool adiciona(); // the current upper account; false when refused
    void posiciona(TClientDataSet& c, TDBGrid* grade, const QString& conta);
    void mostraCoordenadas(bool superior);

    TDM& dm_;
    TContaConciliacao escolha_;
    QCheckBox* ckMovimento;
    QLineEdit* filtros_[2][3] = {};
    TDBGrid* grades_[2] = {};
    QLabel* coordenadas_[2] = {};
};
