#pragma once
// The field-help window: a page loaded by its local address into a text browser, closed by "Sair (Esc)".
#include <QDialog>

class QTextBrowser;
class QPushButton;

class TFrmAjudaPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAjudaPadrao(QWidget* pai = nullptr);
    void Carrega(const QString& endereco);
    QTextBrowser* Crm;
    QPushButton* BtnSair;
};

// The window while it is open.
extern TFrmAjudaPadrao* FrmAjudaPadrao;
