#pragma once
// Edits the report signatories of one entity (left, centre, right) kept in the XML file store.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class TDM;

class TFDefineAssina : public QDialog {
    Q_OBJECT
public:
    TFDefineAssina(TDM& dm, const QString& codEmpresa, QWidget* pai = nullptr);
    static const QString kArquivo; // ASSINATURA_RELATORIO.XML

public slots:
    void grava();

private:
    struct Posicao {
        QString nome;
        QCheckBox* faz;
        QLineEdit *nomePessoa, *cargo, *cpf;
    };
    void carrega();
    TDM& dm_;
    QString empresa_;
    std::vector<Posicao> posicoes_;
};
