#pragma once
// The trial-balance screen: views a computed month of one entity, all side by side or consolidated,
// recalculates it, lists journal accounts missing from the chart and shows the court's findings.
#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDBGrid;
class TDM;
class TDmBalanceteZELTRA;
class TFrmAguarde;
class TDonoDmRelatorios;

class TFrmBalancete : public QDialog {
    Q_OBJECT
public:
    // mes 0 to 15; tipo 0 one entity, 1 joint, 2 consolidated.
    TFrmBalancete(TDM& dm, int mes, int tipo, const QString& entidade, QWidget* pai = nullptr);
    ~TFrmBalancete() override;

    TDmBalanceteZELTRA& modulo() { return *bal_; }

public slots:
    // Refused while a long step runs.
    void reject() override;
    void Visualizar();
    void Recalcular();
    void ContasInexistentes();
    void PesquisaEmpresa();
    // Printouts of the viewed month.
    void Imprimir();
    void ImprimirAnexo7();
    void ImprimirAnexo35();
    void ImprimirInconsistencias();

private:
    template <class F> void passo(F&& f);
    void tipoMudou();
    void filtraConta();
    void mostraMemo(const QStringList& linhas);
    void recarregaGrades();

    TDM& dm_;
    std::unique_ptr<TDmBalanceteZELTRA> bal_;
    std::unique_ptr<TFrmAguarde> aguarde_;
    QComboBox* RzMes;
    QComboBox* COMBOTIPO;
    QFrame* panelEntidade;
    QLineEdit* EDITEMPRESA;
    QPushButton* btnPesquisa;
    QLabel* LABELEMPRESA;
    QFrame* PAINELGRUPO;
    QLineEdit* EDGRUPO;
    QLineEdit* EDFILTRACONTA;
    QCheckBox* AnaliseOrigemExtra;
    TDBGrid* grade;
    TDBGrid* gradeLegenda;
    QLabel* lblTotais;
    QPlainTextEdit* memo1;
    QPushButton* btnVisualizar;
    QPushButton* btnRecalcular;
    QPushButton* btnContasInexistentes;
    QPushButton* btnImprimir;
    QPushButton* btnAnexo7;
    QPushButton* btnAnexo35;
    QPushButton* btnImprimirErros;
    std::unique_ptr<TDonoDmRelatorios> relatorios_;
};
