#pragma once
// Writes the re-send registers document of another entity for one month; opens the import of registers
// files and the marks of staged rows.
#include "entities/TReenvioEntidade.h"
#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QTreeWidget;
class TDM;
class TEvGauge;
class TFrmAguarde;

class TFrmReenvioEntidade : public QDialog, public ICanalReenvioEntidade {
    Q_OBJECT
public:
    explicit TFrmReenvioEntidade(TDM& dm, QWidget* pai = nullptr);
    ~TFrmReenvioEntidade() override;

    QComboBox* RzMes;
    QLineEdit* editempresa;
    QToolButton* btnconsultaPre;
    QLabel* labelempresa;
    QPushButton* RzBitBtn2; // Carrega XML Entidades
    QPushButton* RzBitBtn3; // Relaciona Cadastros
    QPushButton* btngerar;
    QPushButton* BtnCancelar;
    QLabel* lblarqatu;
    QProgressBar* progresso;
    TEvGauge* progtotal;
    QTreeWidget* lstArqs;

    // The chosen entity number; set by the picker and by leaving the number field.
    QString Entidade;

    // The two screens the buttons open; tests replace them.
    std::function<void(QWidget*)> abreCarregaXML;
    std::function<void(QWidget*)> abreRelaciona;

    void btnconsultaPreClick();
    void editempresaExit();
    void btngerarClick();
    // Refused while the file is written: Esc and the close icon ask the run to stop instead.
    void reject() override;

    // ICanalReenvioEntidade
    void limpaLog() override;
    void arquivoAtual(const QString& nome) override;
    int adicionaLinha(const QString& nome, int registros, const QString& descricao) override;
    void defineEstadoLinha(int linha, int estado) override;
    void adicionaLinhaLog(const QString& texto) override;
    void processaMensagens() override;
    void barra(int posicao, int maximo) override;
    void total(int posicao, int maximo) override;
    void salvando(bool inicio) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TDM& dm_;
    std::unique_ptr<TFrmAguarde> aguarde_;
};
