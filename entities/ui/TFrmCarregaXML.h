#pragma once
// "Carregar XML das Entidades": loads another entity's monthly file into the staging tables, or removes
// such a load; in previous-year mode the previous exercise's closing current accounts. The run itself
// is TCarregaXMLEntidade; the screen only gathers the choices and shows the outcome.
#include "entities/TCarregaXMLEntidade.h"
#include <QDialog>
#include <QTemporaryDir>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class TMemoLinhas;
class QPushButton;
class QToolButton;
class QFrame;
class TDM;

class TFrmCarregaXML : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCarregaXML(TDM& dm, QWidget* pai = nullptr);
    ~TFrmCarregaXML() override;

    // "S": opened by the re-send screen, the file kind is fixed to registers.
    QString CADASTRO;
    // Previous-year mode (the current-accounts phase sets it before showing, with Tag 2).
    bool XMLANTERIOR = false;
    int Tag = 0;

    // Choosers of the file, the schema and the XSD folder; a test replaces them.
    std::function<QString()> escolheArquivo;
    std::function<QString()> escolheEsquema;
    std::function<QString()> escolhePasta;
    // The entity picker: the chosen entity's number, empty when cancelled.
    std::function<QString()> pesquisaEntidade;

    void FormShow();
    void btnincluirClick();
    void BtnExcluirClick();
    void EdtEntidadeExit();
    void LocEmpresaClick();
    void StatusXML();
    void btnlocalClick();
    void BtnOkClick();
    void BtnCancelClick();
    // True while a load runs: the screen takes no input then.
    bool executando() const;

    QLabel* PnTitulo;
    QToolButton* BtnIncluir;
    QToolButton* BtnExcluir;
    QComboBox* ArqRef;
    QComboBox* MesRef;
    QLineEdit* EdtEntidade;
    QLabel* LblEntidade;
    QToolButton* LocEmpresa;
    QLineEdit* EdtLocal;
    QPushButton* btnlocal;
    TMemoLinhas* MemoXml;
    QFrame* PMeses;
    QLabel* LBL;
    QList<QLabel*> Meses;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void habilitaEntradas(bool sim, bool arquivo);
    QString pastaXSD();
    bool valida();

    TDM& dm_;
    QString operacao_;
    TArquivoPreparado preparado_; // the chosen file's copy; empty before a choice
    bool mostrado_ = false;
    QTemporaryDir temporaria_;
};

extern TFrmCarregaXML* FrmCarregaXML;
