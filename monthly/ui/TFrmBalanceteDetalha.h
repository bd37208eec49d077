#pragma once
// Chooses the accounts whose current accounts the printed trial balance details: available accounts on
// the left, chosen ones on the right, moved one or all at a time; filters by account, name or kind.
#include "components/ui/TForm.h"
#include "monthly/TDetalhaConta.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TDBGrid;
class TConexao;

class TFrmBalanceteDetalha : public TForm {
    Q_OBJECT
public:
    explicit TFrmBalanceteDetalha(TConexao& conexao, QWidget* pai = nullptr);
    ~TFrmBalanceteDetalha() override;
    // Shown modally until closed.
    void exec();
    TDetalhaConta& dados() { return dados_; }

public slots:
    void FormShow();
    void MoveTodas();   // ">>"
    void RetiraTodas(); // "<<"
    void MoveUma();     // ">"
    void RetiraUma();   // "<"

signals:
    void fechado();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    struct Lado {
        TDBGrid* grade;
        QLineEdit* conta;
        QLineEdit* nome;
        QComboBox* tag;
        TClientDataSet* dados;
    };
    Lado criaLado(QWidget* pai, TClientDataSet& dados, int n);
    void filtra(Lado& lado, int campo, const QString& texto);
    void recarrega();
    QString atual(const Lado& lado) const;

    TDetalhaConta dados_;
    Lado esquerda_{}, direita_{};
};
