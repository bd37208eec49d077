#pragma once
#include <functional>
// The monthly generation screen ("Movimentos Contábeis"): month, package, entity and documents with
// their interlocks; it fills the monthly data module's choices and drives the run through the run
// channel, which it implements over its own controls.
#include "components/ui/TForm.h"
#include "monthly/ICanalMensal.h"
#include "monthly/IFasesMensais.h"
#include <QStringList>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimer;
class QTreeWidget;
class TDM;
class TEvGauge;
class TEvTimeEdit;
class TdmMensais;
class TFrmAguarde;
struct TEscolhasMensais;
struct TPeriodoDocumentos;

class Tfrmmensais : public TForm, public ICanalMensal {
    Q_OBJECT
public:
    explicit Tfrmmensais(TDM& dm, QWidget* pai = nullptr);
    ~Tfrmmensais() override;

    // The entity import screen, opened modally by "Carrega XML Entidades" (registered at start-up).
    static void RegistraCarregaXML(std::function<void(QWidget* pai)> abre);
    // The re-send of registers: municipio is true for the municipality's package.
    static void RegistraReenvio(std::function<void(QWidget* pai, bool municipio)> abre);
    // The pension entry screens, modal; empresa is the entity chosen here (unused by the fund positions).
    static void RegistraPrevidencia(std::function<void(QWidget*, TTelaPrevidencia, int empresa)> abre);

    // Document items of RzCheckList1.
    enum Item {
        itCadastros = 0,
        itContaContabil = 1,
        itContaCorrente = 2,
        itConciliacao = 3,
        itPrevidencia = 4
    };
    TdmMensais* dmMensais() const { return _dmMensais.get(); }
    // The choices on the screen, as the run takes them.
    TEscolhasMensais escolhas() const;
    bool Marcado = false; // month 14: items 1 and 2 go on and off together
    // True while a run started here is on the stack: the screen then refuses to close.
    bool emRodada() const;

    // The run channel.
    void defineLegenda(const QString& texto) override;
    QString legenda() const override;
    int adicionaLinha(const TLinhaLista& linha) override;
    void defineEstadoLinha(int linha, int estado) override;
    int estadoLinha(int linha) const override;
    void defineRegistrosLinha(int linha, const QString& registros) override;
    void mostraLinha(int linha) override;
    void limpaLista() override;
    int quantidadeLinhas() const override;
    int totalBarra(TBarra barra) const override;
    int posicaoBarra(TBarra barra) const override;
    void defineTotalBarra(TBarra barra, int total) override;
    void definePosicaoBarra(TBarra barra, int posicao) override;
    void adicionaLinhaLog(const QString& texto) override;
    QString textoLog() const override;
    void limpaLog() override;
    void mostraAba(int aba) override;
    bool parteMarcada(int parte) const override;
    void ativaTimer(bool ativa, const QTime& inicio) override;
    void mostraBotaoGerar(bool mostrar) override;
    void processaMensagens() override;
    void atualizaTela() override;
    int mostraMensagem(const TPedidoMensagem& pedido) override;
    void mostraAguarde(const QString& texto) override;
    void fechaAguarde() override;

public slots:
    void FormShow();
    void FormActivate();
    void RzMesChange();
    void COMBOTIPOChange();
    void RzCheckList1Change(int indice);
    void RzCheckList1Click();
    void CKRENTClick();
    void CkCadParcClick();
    void CkMovParcClick();
    void EditempresaExit();
    void BtnconsultaPreClick();
    void BtngerarClick();
    void BtnCancelarClick();
    void BitBtn1Click();
    void RzBitBtn1Click();
    void BtnBalanceteClick(); // the trial balance of the chosen month, package and entity
    void Timer1Timer();
    void Criarxmlparcialmente1Click();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaTela();
    QWidget* montaTopo();
    QWidget* montaDocumentos();
    QWidget* montaLog();
    QWidget* montaRodape();
    // Items: an item whose generator is not registered stays disabled.
    void habilitaItem(int i, bool habilita);
    void marcaItem(int i, bool marca);
    bool itemMarcado(int i) const;
    bool itemHabilitado(int i) const;
    void mostraPrevidencia(bool mostra);
    void escondeReenvio();
    // The exercise's own limits on the documents; true when they apply.
    bool restringePorExercicio();
    void regraMes(QCheckBox* caixa, const QList<int>& meses, const QString& regra);
    void mostraEntidade(const QString& empresa, const QString& nome);
    void limpaEntidade();
    int exercicio() const;
    // The period the choices describe, for the rule of the documents it offers.
    TPeriodoDocumentos periodo() const;
    QString CAMINHO() const;

    TDM& dm_;
    std::unique_ptr<TdmMensais> _dmMensais;
    std::unique_ptr<TFrmAguarde> _aguarde;
    bool mudandoItens_ = false;
    bool reenvioEscondido_ = false;
    QStringList log_;
    int totalProgresso_ = 0, posProgresso_ = 0, totalGeral_ = 0, posGeral_ = 0;

    QComboBox* RzMes;
    QComboBox* COMBOTIPO;
    QFrame* pnlNENTIDADE;
    QLabel* NENTIDADE;
    QFrame* PnEntidade;
    QLineEdit* editempresa;
    QPushButton* btnconsultaPre;
    QLabel* labelempresa;
    QFrame* pbtnConcilia;
    QPushButton* RzBitBtn1;
    QPushButton* btnBalancete;
    QFrame* pbtnreenvio;
    QPushButton* RzBitBtn3;
    QPushButton* BtnCarregaXML;
    QFrame* PbtnFund;
    QPushButton* btnPrev;
    QMenu* PopPrev;
    QListWidget* RzCheckList1;
    QCheckBox *ckcadfundo, *ckmovfundo, *ckRecFundo, *CKRENT, *CkCadParc, *CkMovParc;
    QTabWidget* RzPageControl1;
    QTreeWidget* lstArqs;
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;
    QStatusBar* DIR;
    QPushButton* btngerar;
    QPushButton* BtnCancelar;
    TEvTimeEdit* evfim;
    QLabel* lblarqatu;
    TEvGauge* Progresso;
    TEvGauge* Progtotal;
    QFrame* panelParte;
    QCheckBox* check[7];
    TEvTimeEdit* evinicio;
    TEvTimeEdit* evtime;
    QTimer* Timer1;
    QString entidade_;   // ENTIDADE before the data module exists
    QString referencia_; // "MÊS/ANO" of the error-log print
};
