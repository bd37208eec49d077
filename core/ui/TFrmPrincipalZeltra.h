#pragma once
// The main window: a frame that shows one working screen at a time, the buttons that open them,
// the court's collector program and portal, and the status bar.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>

class QMdiArea;
class QMdiSubWindow;
class QPushButton;

class TFrmPrincipalZeltra : public QMainWindow {
    Q_OBJECT
public:
    struct Opcoes {
        bool compras = false;    // started from the procurement module
        QString pastaReferencia; // where PLANO_ZELTRA.XML is looked for; empty: no chart import
        // Run once when the window is first shown (hand-off, second gate, plan cycle); false ends the
        // program.
        std::function<bool()> aoExibir;
    };
    // A working screen built by its own library; registered before the window is created.
    using FabricaTela = std::function<QWidget*(QWidget* pai)>;
    static void RegistraTela(const QString& botao, FabricaTela fabrica);
    // The modal document viewer, opened after the current screen is closed.
    static void RegistraVisualizador(std::function<void(QWidget* pai)> abre);

    explicit TFrmPrincipalZeltra(const Opcoes& opcoes, QWidget* pai = nullptr);
    ~TFrmPrincipalZeltra() override;

    // Closes and frees the screen shown before, then shows this one maximised.
    void AbreTela(QWidget* tela);
    void FechaTelaAtual();
    QWidget* telaAtual() const;
    QPushButton* botao(const QString& nome) const;
    void atualizaBarraStatus();
    // The buttons a run switches off while it lasts (the collector too).
    void HabilitaBotoes(bool habilita);

public slots:
    void BTNCONFIGClick();
    void BTNANUALClick();
    void BTNXMLClick();
    void BTNCOLETORClick();
    void BTNPORTALClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QPushButton* criaBotao(const QString& nome, const QString& texto, const QString& dica);
    void abreRegistrada(const QString& botao);
    void importaPlano();
    Opcoes opcoes_;
    QMdiArea* area_;
    QPointer<QMdiSubWindow> atual_;
    std::map<QString, QPushButton*> botoes_;
    bool exibida_ = false;
};

extern TFrmPrincipalZeltra* FrmPrincipalZeltra;

// "Zeltra" followed by the program's version in parentheses.
void CaptionForm(QWidget* formulario);
