#pragma once
// "Contas Anuais": package type, entity and annual documents chosen here; the checks, the generators
// and the print list live in the annual library. The screen is the generators' run channel.
#include "annual/ICanalAnual.h"
#include "annual/TdmAuxiliar.h"
#include <QWidget>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class TDM;

class TFrmAnual : public QWidget, public ICanalAnual {
    Q_OBJECT
public:
    explicit TFrmAnual(TDM& dm, QWidget* pai = nullptr);
    ~TFrmAnual() override;

    TdmAuxiliar& modulo() { return *dm_; }

    QComboBox* ComboTipo;
    QLineEdit* editempresa;
    QToolButton* btnPesquisa;
    QLabel* labelempresa;
    QFrame* painelEntidade;
    QLabel* NENTIDADE;
    QListWidget* CkAnual;
    QTabWidget* paginas;
    QTreeWidget* lstArqs;
    QPlainTextEdit* Memo1;
    QPushButton* btngerar;
    QPushButton* btncancela;
    QPushButton* BtnImp;
    QLabel* lblarqatu;
    QProgressBar* Progresso;
    QProgressBar* Progtotal;

    // The actions of the buttons and edits.
    void ComboTipoChange();
    void editempresaExit();
    void btnPesquisaClick();
    void btngerarClick();
    void BtnImpClick();

    // Key B of section A of ZELTRA.INI; empty when missing.
    static QString CAMINHO(const QString& A, const QString& B);
    // S into the data module's QrGeral with its log line NODE (TdmAuxiliar::SQL).
    void SQL(const QString& NODE, const QString& S);

    // ICanalAnual
    void defineStatus(const QString& texto) override;
    int insere(const QString& descricao) override;
    void defineEstadoLinha(int linha, int estado) override;
    void defineProgresso(int posicao, int total) override;
    void adicionaLinhaLog(const QString& texto) override;
    bool cancelado() override;
    void processaMensagens() override;
    void zeraBarras() override;
    void aguarde(bool mostrar) override;

private:
    void mostraEntidade(const QString& numero, const QString& nome, bool escolha);
    void limpaEntidade();
    void itemMarcado(int linha);

    TDM& principal_;
    std::unique_ptr<TdmAuxiliar> dm_;
    QString entidade_;
    std::unique_ptr<QWidget> aguarde_;
};
