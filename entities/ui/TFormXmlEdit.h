#pragma once
// The document viewer: opens any XML document, shows it read-only with its well-formedness status and
// the caret position, searches it, validates it against the court's schema and prints its data.
#include "core/TClientDataSet.h"
#include <QDateTime>
#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QThread;
class TLeituraArquivo;
class TMemoLinhas;
class TRelatorio;

class TFormXmlEdit : public QDialog {
    Q_OBJECT
public:
    explicit TFormXmlEdit(QWidget* pai = nullptr);
    ~TFormXmlEdit() override;

    QComboBox* EditXmlFile;
    QPushButton* BitBtn1;
    TMemoLinhas* MemoXml;
    QStatusBar* xmlBar;
    QLineEdit* Edit1;
    QPushButton* BTNCONSULTA;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QPushButton* BtnCompara;
    QPushButton* RzBitBtn1;
    QTabWidget* PageControl1;
    QLabel* lblArquivo;
    QPushButton* BitBtn5;
    TMemoLinhas* XmlBrowser;

    // Choosers and the report's output; a test replaces them.
    std::function<QString(const QString& pastaInicial)> escolheArquivo;
    std::function<QString()> escolheEsquema;
    std::function<QString()> escolhePasta;
    std::function<void(TRelatorio&)> imprime;
    // The folder of ARQZELTRARECENTE.XML; path code "D" unless set.
    QString pastaDados;

    void FormShow();
    void EditXmlFileClick();
    void BitBtn1Click();
    void btnLoadClick();
    void BTNCONSULTAClick();
    void BitBtn2Click();
    void BitBtn3Click();
    void BtnComparaClick();
    void RzBitBtn1Click();
    // Selects the character at column `coluna` (from 1) of line `linha` (from 0).
    void Find(int linha, int coluna);

    // One panel of the status bar: 0 caret position, 1 parse status, 2 error detail.
    QString painel(int n) const;
    // Waits for the whole text now shown and for its status (reading and parse run beside the screen).
    void aguardaStatus();
    TClientDataSet& Qrb() { return qrb_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void MemoXmlChange();
    void atualizaPosicao();
    void trocaAba(int aba);
    void mostraArquivoNaAba();
    QString arquivoDaCaixa() const;
    QString esquemaPara(const QString& arquivo, bool* semEsquema);

    QLabel* paineis_[3];
    void paraAnalise();

    QString carregado_;                        // the file whose text the memo shows
    std::shared_ptr<TLeituraArquivo> leitura_; // its bytes, for the status and the view tab
    QDateTime modificado_;
    int geracao_ = 0;
    std::unique_ptr<QThread> analise_;
    std::atomic<bool> paraAnalise_{false};
    TClientDataSet qrb_;
    bool mostrado_ = false;
};

extern TFormXmlEdit* FormXmlEdit;
