/*
 * Builds the planning generation screen and serves as the run's channel. The constructor lays out
 * the package type, quadrimester, the five checkable items, the generate and cancel buttons, the
 * status list and the error log. The slots turn the user's choices into a TEscolhasPlanejamento
 * and hand it to TRodadaPlanejamento::Gera. The run then reports back through the channel
 * overrides at the end, which write to lstArqs, the progress bar, the label and Memo1.
 * COMBOTIPOChange and RzCheckList1Change share atualizando_, so item-change handling stays quiet
 * while a type change rewrites the check states.
 */
#include "planning/ui/Tfrminicial.h"
#include "components/ImprimeRelatorio.h"
#include "components/ui/ListaEstados.h"
#include "components/ui/TGuardaRodada.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "planning/TRodadaPlanejamento.h"
#include "planning/TdmInicial.h"
#include "planning/ui/TFrmCadPlanej.h"
#include "planning/ui/TFrmVisualizaPlanejamento.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Warning, done, being filled, just added.
const char* const kItens[] = {"CADASTROS PLANEJAMENTO", "PPA", "LDO", "LOA", "CADASTROS (REENVIO)"};

} // namespace

// rodada_ is given *_dmInicial and this screen as its channel. That is why _dmInicial must already
// exist; the header declares it before rodada_, which fixes this initialisation order.
Tfrminicial::Tfrminicial(TDM& dm, QWidget* pai)
    : TForm(pai), dm_(dm), _dmInicial(std::make_unique<TdmInicial>(dm)),
      rodada_(std::make_unique<TRodadaPlanejamento>(dm, *_dmInicial, *this)) {
    setObjectName("frminicial");
    setWindowTitle(QStringLiteral("Peças do Planejamento"));
    auto* v = new QVBoxLayout(this);
    auto* cabecalho = new QLabel(QStringLiteral("Gerar Arquivos XML - Planejamento"), this);
    cabecalho->setObjectName("lblCabecalho");
    v->addWidget(cabecalho);

    auto* topo = new QHBoxLayout;
    COMBOTIPO = new QComboBox(this);
    COMBOTIPO->setObjectName("COMBOTIPO");
    COMBOTIPO->addItems({QStringLiteral("INICIAL"), QStringLiteral("ATUALIZADO")});
    // No package type is chosen at first, so RzCheckList1Change can warn until the user picks one;
    // the change slot is connected later, so this does not fire it.
    COMBOTIPO->setCurrentIndex(-1);
    topo->addWidget(new QLabel(QStringLiteral("Tipo de Pacote"), this));
    topo->addWidget(COMBOTIPO);
    panel_mes = new QFrame(this);
    panel_mes->setObjectName("panel_mes");
    auto* hm = new QHBoxLayout(panel_mes);
    RzMes = new QComboBox(panel_mes);
    RzMes->setObjectName("RzMes");
    RzMes->addItems({QStringLiteral("01 - QUADRIMESTRE"), QStringLiteral("02 - QUADRIMESTRE"),
                     QStringLiteral("03 - QUADRIMESTRE")});
    // No quadrimester is chosen at first. btngerarClick reads this index only while panel_mes is
    // visible, so an updated package sent without a choice carries -1.
    RzMes->setCurrentIndex(-1);
    hm->addWidget(RzMes);
    // Shown only for the "ATUALIZADO" package, by COMBOTIPOChange.
    panel_mes->hide();
    topo->addWidget(panel_mes);
    PREENVIO = new QFrame(this);
    PREENVIO->setObjectName("PREENVIO");
    auto* hp = new QHBoxLayout(PREENVIO);
    auto* RzBitBtn3 = new QPushButton(QStringLiteral("Envio de Cadastros"), PREENVIO);
    RzBitBtn3->setObjectName("RzBitBtn3");
    connect(RzBitBtn3, &QPushButton::clicked, this, &Tfrminicial::RzBitBtn3Click);
    hp->addWidget(RzBitBtn3);
    // Shown only while the reenvio item is checked, by RzCheckList1Change.
    PREENVIO->hide();
    topo->addWidget(PREENVIO);
    topo->addStretch();
    v->addLayout(topo);

    v->addWidget(new QLabel(QStringLiteral("PLANEJAMENTO"), this));
    RzCheckList1 = new QListWidget(this);
    RzCheckList1->setObjectName("RzCheckList1");
    // Rows follow the order of kItens; btngerarClick reads rows 0 to 4 in this order as the item
    // choices.
    for (const char* t : kItens) {
        auto* item = new QListWidgetItem(QString::fromUtf8(t), RzCheckList1);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }
    v->addWidget(RzCheckList1);

    auto* botoes = new QHBoxLayout;
    btngerar = new QPushButton(QStringLiteral("&Gerar Arquivos"), this);
    btngerar->setObjectName("btngerar");
    BtnCancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    BtnCancelar->setObjectName("BtnCancelar");
    // mostraBotaoGerar swaps the two buttons, so exactly one of generate and cancel is visible.
    BtnCancelar->hide();
    botoes->addWidget(btngerar);
    botoes->addWidget(BtnCancelar);
    botoes->addStretch();
    v->addLayout(botoes);

    lblarqatu = new QLabel(this);
    lblarqatu->setObjectName("lblarqatu");
    v->addWidget(lblarqatu);
    progresso = new QProgressBar(this);
    progresso->setObjectName("progresso");
    // A range of 0 to 1 at value 0 shows an empty bar; a 0 to 0 range would show Qt's busy
    // animation.
    progresso->setRange(0, 1);
    progresso->setValue(0);
    v->addWidget(progresso);

    RzPageControl1 = new QTabWidget(this);
    RzPageControl1->setObjectName("RzPageControl1");
    auto* aba1 = new QWidget(RzPageControl1);
    aba1->setObjectName("TabSheet1");
    auto* v1 = new QVBoxLayout(aba1);
    lstArqs = new QTreeWidget(aba1);
    lstArqs->setObjectName("lstArqs");
    lstArqs->setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Regs."), QStringLiteral("Descrição")});
    lstArqs->setRootIsDecorated(false);
    lstArqs->header()->resizeSection(0, 320);
    lstArqs->header()->resizeSection(2, 400);
    v1->addWidget(lstArqs);
    v1->addLayout(LegendaEstados({{eeFalhou, QStringLiteral("Problemas ao Criar o Arquivo XML")},
                                  {eeConcluida, QStringLiteral("Arquivo Gerado com Sucesso")},
                                  {eeNova, QStringLiteral("Problemas ao Recuperar os Dados")},
                                  {eeAndamento, QStringLiteral("Arquivo sendo Preenchido")},
                                  {eslDesfeita, QStringLiteral("Arquivo Desfeito pelo Cancelamento")}},
                                 aba1, 3));
    RzPageControl1->addTab(aba1, QStringLiteral("Log Arquivos"));
    auto* aba2 = new QWidget(RzPageControl1);
    aba2->setObjectName("TabSheet2");
    auto* v2 = new QVBoxLayout(aba2);
    Memo1 = new QPlainTextEdit(aba2);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet(QStringLiteral("color: red;"));
    v2->addWidget(Memo1);
    // Parented to the form but placed in the button row; btngerarClick finds it by this object
    // name to hand it to the run guard.
    auto* RzBitBtn1 = new QPushButton(QStringLiteral("&Visualizar Arquivos Planejamento"), this);
    RzBitBtn1->setObjectName("RzBitBtn1");
    connect(RzBitBtn1, &QPushButton::clicked, this, &Tfrminicial::RzBitBtn1Click);
    botoes->addWidget(RzBitBtn1);
    BitBtn1 = new QPushButton(QStringLiteral("Imprimir Erros"), aba2);
    BitBtn1->setObjectName("BitBtn1");
    v2->addWidget(BitBtn1);
    RzPageControl1->addTab(aba2, QStringLiteral("Log Erros"));
    v->addWidget(RzPageControl1);

    // Connected only after the items and combo are set up, so their initial check states and index
    // fire no slots.
    connect(COMBOTIPO, &QComboBox::currentIndexChanged, this, &Tfrminicial::COMBOTIPOChange);
    // The signal carries the item; the slot wants its row.
    connect(RzCheckList1, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { RzCheckList1Change(RzCheckList1->row(item)); });
    connect(btngerar, &QPushButton::clicked, this, &Tfrminicial::btngerarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &Tfrminicial::BtnCancelarClick);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrminicial::BitBtn1Click);
}

Tfrminicial::~Tfrminicial() = default;

// ---- Items ----------------------------------------------------------------------------------------------

void Tfrminicial::COMBOTIPOChange() {
    // The MEXER field of QrCliente is read for the PPA label below, so the query must be open.
    if (!dm_.QrCliente.active())
        dm_.QrCliente.open();
    // While this flag is set, the unchecking below does not run RzCheckList1Change once per item,
    // which would warn or toggle PREENVIO midway.
    atualizando_ = true;
    for (int k = 0; k < RzCheckList1->count(); ++k)
        RzCheckList1->item(k)->setCheckState(Qt::Unchecked);
    // Only ItemIsEnabled is toggled; the checkable flag set in the constructor stays.
    auto habilita = [this](int k, bool sim) {
        QListWidgetItem* it = RzCheckList1->item(k);
        it->setFlags(sim ? (it->flags() | Qt::ItemIsEnabled) : (it->flags() & ~Qt::ItemIsEnabled));
    };
    // Index 1 is "ATUALIZADO". Any other index, including 0 "INICIAL" and -1, takes the initial
    // branch.
    const bool atualizado = COMBOTIPO->currentIndex() == 1;
    if (atualizado) {
        // For the updated package all five items are disabled, so none can be checked from the
        // list.
        for (int k = 0; k < 5; ++k)
            habilita(k, false);
        panel_mes->show();
        RzCheckList1->item(ipPPA)->setText(QStringLiteral("PPA"));
    } else {
        panel_mes->hide();
        // For the initial package every item except PPA can be checked; PPA stays disabled, and
        // its text names the MEXER value.
        habilita(ipCadastros, true);
        habilita(ipPPA, false);
        RzCheckList1->item(ipPPA)->setText("PPA (Arquivo Inicial não é necessário para " +
                                           dm_.QrCliente.asString("MEXER") + ")");
        for (int k : {ipLDO, ipLOA, ipReenvio})
            habilita(k, true);
    }
    // Every item was just unchecked, so the reenvio panel cannot stay visible.
    PREENVIO->setVisible(false);
    atualizando_ = false;
    // The message comes after the flag is cleared, so the check states are settled before the
    // modal box runs.
    if (atualizado)
        mostraMensagem(
            {QStringLiteral("Esta versão ainda não está revisada para os layouts de atualização do "
                            "Planejamento!!!"),
             {},
             mtInformation,
             mbOKOnly});
}

void Tfrminicial::RzCheckList1Change(int indice) {
    Q_UNUSED(indice);
    // Programmatic changes from COMBOTIPOChange are ignored.
    if (atualizando_)
        return;
    // The warning does not undo the check the user just made.
    if (COMBOTIPO->currentIndex() < 0) {
        mostraMensagem({QStringLiteral("Especifique primeiramente o tipo de pacote!"),
                        QStringLiteral("Atenção"), mtWarning, mbOKOnly});
        COMBOTIPO->setFocus();
    }
    // Re-read from the item itself, so unchecking reenvio hides the panel again.
    PREENVIO->setVisible(RzCheckList1->item(ipReenvio)->checkState() == Qt::Checked);
}

// ---- The run --------------------------------------------------------------------------------------------

void Tfrminicial::btngerarClick() {
    // A run already in progress on this screen makes a second click return at once.
    // processaMensagens lets clicks arrive during a run.
    if (TGuardaRodada::Ativa(this))
        return;
    // The guard gets the cancel action and the widgets that change the choices or open other
    // screens.
    TGuardaRodada guarda(*this, [this] { BtnCancelarClick(); },
                         {btngerar, COMBOTIPO, panel_mes, RzCheckList1, PREENVIO,
                          findChild<QPushButton*>(QStringLiteral("RzBitBtn1"))});
    TEscolhasPlanejamento e;
    // 0 is initial, 1 is updated, -1 is none chosen.
    e.pacote = COMBOTIPO->currentIndex();
    for (int k = 0; k < 5; ++k)
        e.itens[k] = RzCheckList1->item(k)->checkState() == Qt::Checked;
    // 0 to 2 stand for "01" to "03 - QUADRIMESTRE". The initial package always sends -1 because
    // its panel is hidden.
    e.quadrimestre = panel_mes->isVisible() ? RzMes->currentIndex() : -1;
    if (!e.itens[0] && !e.itens[1] && !e.itens[2] && !e.itens[3] && !e.itens[4])
        RzCheckList1->setFocus();
    rodada_->Gera(e);
}

void Tfrminicial::BtnCancelarClick() {
    rodada_->Cancela();
}

void Tfrminicial::RzBitBtn1Click() {
    // A modal dialog on the stack; it is destroyed when exec returns.
    TFrmVisualizaPlanejamento tela(this);
    tela.exec();
}

void Tfrminicial::RzBitBtn3Click() {
    // The cadastre-sending dialog works on the main connection of dm_.
    TFrmCadPlanej tela(dm_.Conexao, this);
    tela.exec();
}

void Tfrminicial::BitBtn1Click() {
    // Each memo line becomes one line of the error report.
    _dmInicial->PreparaRelatorioErros(Memo1->toPlainText().split(QLatin1Char('\n')));
    ImprimeRelatorio(_dmInicial->relatorio_erros, {});
}

// ---- The run channel ------------------------------------------------------------------------------------

void Tfrminicial::defineLegenda(const QString& texto) {
    lblarqatu->setText(texto);
}

QString Tfrminicial::legenda() const {
    return lblarqatu->text();
}

int Tfrminicial::adicionaLinha(const TLinhaLista& linha) {
    // Returns the index of the new row, which the run later passes to the other row methods.
    return AdicionaLinhaEstado(lstArqs, {linha.nome, linha.registros, linha.descricao}, linha.estado);
}

void Tfrminicial::defineEstadoLinha(int linha, int estado) {
    DefineEstadoLinha(lstArqs, linha, estado);
}

void Tfrminicial::defineRegistrosLinha(int linha, const QString& registros) {
    DefineRegistrosLinha(lstArqs, linha, registros);
}

int Tfrminicial::estadoLinha(int linha) const {
    return EstadoLinha(lstArqs, linha);
}

void Tfrminicial::mostraLinha(int linha) {
    MostraLinhaEstado(lstArqs, linha);
}

void Tfrminicial::limpaLista() {
    lstArqs->clear();
}

int Tfrminicial::quantidadeLinhas() const {
    return lstArqs->topLevelItemCount();
}

// The screen shows the element bar; the documents bar of the run is kept, not shown.
int Tfrminicial::totalBarra(TBarra barra) const {
    return barra == TBarra::Progresso ? totalProgresso_ : totalGeral_;
}

int Tfrminicial::posicaoBarra(TBarra barra) const {
    return barra == TBarra::Progresso ? posProgresso_ : posGeral_;
}

void Tfrminicial::defineTotalBarra(TBarra barra, int total) {
    int& t = barra == TBarra::Progresso ? totalProgresso_ : totalGeral_;
    int& p = barra == TBarra::Progresso ? posProgresso_ : posGeral_;
    // A negative total becomes 0, and the position is pulled down to fit. With position 8, a new
    // total of 5 leaves position 5.
    t = qMax(0, total);
    p = qMin(p, t);
    if (barra == TBarra::Progresso) {
        // Only the Progresso bar has a widget; the other bar lives in these fields alone.
        progresso->setRange(0, qMax(t, 1)); // a maximum of 0 would show the busy state
        progresso->setValue(p);
    }
}

void Tfrminicial::definePosicaoBarra(TBarra barra, int posicao) {
    const int t = totalBarra(barra);
    int& p = barra == TBarra::Progresso ? posProgresso_ : posGeral_;
    // Clamped to the current total: with a total of 10, 12 becomes 10 and -3 becomes 0.
    p = qBound(0, posicao, t);
    if (barra == TBarra::Progresso)
        progresso->setValue(p);
}

// The lines are kept apart from the memo: an empty line still makes the log not empty.
void Tfrminicial::adicionaLinhaLog(const QString& texto) {
    log_ << texto;
    Memo1->appendPlainText(texto);
}

QString Tfrminicial::textoLog() const {
    QString t;
    // Each line, empty ones included, ends in CRLF: {"a", ""} gives "a\r\n\r\n".
    for (const QString& l : log_)
        t += l + QStringLiteral("\r\n");
    return t;
}

void Tfrminicial::limpaLog() {
    // Both are cleared together so textoLog and the memo never disagree.
    log_.clear();
    Memo1->clear();
}

void Tfrminicial::mostraAba(int aba) {
    RzPageControl1->setCurrentIndex(aba);
}

void Tfrminicial::mostraBotaoGerar(bool mostrar) {
    btngerar->setVisible(mostrar);
    BtnCancelar->setVisible(!mostrar);
}

void Tfrminicial::processaMensagens() {
    // Lets the screen repaint and the cancel click arrive while a run blocks the event loop.
    QCoreApplication::processEvents();
}

int Tfrminicial::mostraMensagem(const TPedidoMensagem& pedido) {
    return Mensageiro().mostra(pedido);
}
