/*
 * A screen for generating the monthly XML packages. The user picks the month, the package type,
 * the entity, the documents and the pension boxes. The screen keeps each item's enabled and
 * checked state in step with those choices, the exercise year read from QrCliente, and what
 * PeriodoOferece allows. Generating passes a snapshot of the choices to the TdmMensais module,
 * which drives the run and reports back through this screen's channel methods: list rows, two
 * progress bars, the error log, the elapsed-time timer, messages and a waiting form. The screens
 * for loading XML, re-sending and pension are registered from outside through static function
 * slots.
 */
#include "monthly/ui/Tfrmmensais.h"
#include "components/ImprimeListaErros.h"
#include "components/ImprimeRelatorio.h"
#include "components/TRelatorio.h"
#include "components/ui/ListaEstados.h"
#include "components/ui/TEvGauge.h"
#include "components/ui/TEvTimeEdit.h"
#include "components/ui/TGuardaRodada.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/GravaArquivoXML.h"
#include "core/Mensagens.h"
#include "core/PacoteXML.h"
#include "core/Relogio.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "core/ui/TFrmAguarde.h"
#include "core/ui/TFrmPesquisaEmpresa.h"
#include "monthly/IFasesMensais.h"
#include "monthly/TDocumentosPeriodo.h"
#include "monthly/TdmMensais.h"
#include "monthly/ui/TFrmBalancete.h"
#include "monthly/ui/TFrmContaConciliacao.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Fourteen entries. The combo index plus 1 is the month number, so indices 12 and 13 are months 13
// and 14, the two closings.
const char* const kMeses[] = {"Janeiro",
                              "Fevereiro",
                              "Março",
                              "Abril",
                              "Maio",
                              "Junho",
                              "Julho",
                              "Agosto",
                              "Setembro",
                              "Outubro",
                              "Novembro",
                              "Dezembro",
                              "13º Encerramento Parcial",
                              "14º Encerramento Final"};
// The order of these entries gives the list row of each document. The table in TipoItem must keep
// the same order.
const char* const kItens[] = {"CADASTROS-CONTABEIS", "CONTA-CONTABIL", "CONTA-CORRENTE",
                              "CONCILIAÇÃO BANCÁRIA", "INSTIT. PREVIDÊNCIA"};
const char* const kLegenda[] = {"Dados incorretos no arquivo XML", "Arquivo Gerado com Sucesso",
                                "Arquivo sendo Preenchido"};

// The document kinds behind the items, for the registry of generators.
TDocumentoRodada TipoItem(int i) {
    // There is no bounds check, so i must be between 0 and 4.
    static const TDocumentoRodada tipos[] = {TDocumentoRodada::Cadastros, TDocumentoRodada::ContaContabil,
                                             TDocumentoRodada::ContaCorrente, TDocumentoRodada::Conciliacao,
                                             TDocumentoRodada::Previdencia};
    return tipos[i];
}

// The legend's fourth state: no list row carries it.
constexpr int kEstadoProblema = 3;

// Turns a time into a fraction of a day, the form TEvTimeEdit values take. For example, 12:00:00
// is 43,200,000 ms / 86,400,000 = 0.5.
double FracaoDia(const QTime& t) {
    return t.msecsSinceStartOfDay() / 86400000.0;
}

// A bare named frame. Callers add its layout and decide when it is shown.
QFrame* Painel(const QString& nome, QWidget* pai) {
    auto* f = new QFrame(pai);
    f->setObjectName(nome);
    return f;
}

} // namespace

Tfrmmensais::Tfrmmensais(TDM& dm, QWidget* pai) : TForm(pai), dm_(dm) {
    setObjectName("frmmensais");
    setWindowTitle(QStringLiteral("Movimentos Contábeis"));
    // One data module for the screen's life: its look-up caches outlive the runs.
    _dmMensais = std::make_unique<TdmMensais>(dm_);
    // The items follow the exercise from the start: the client row is read afresh.
    dm_.QrCliente.close();
    dm_.QrCliente.open();
    montaTela();
}

Tfrmmensais::~Tfrmmensais() = default;

// ---- Layout ------------------------------------------------------------------------------------------

void Tfrmmensais::montaTela() {
    // Lays out the header, then a left column with the top fields and the documents beside the log
    // tabs at 1:2 stretch, then the footer and the status bar.
    auto* raiz = new QVBoxLayout(this);
    auto* cabecalho = new QLabel(QStringLiteral("Gerar Arquivos XML - Movimentos Contabeis"), this);
    QFont f = cabecalho->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    cabecalho->setFont(f);
    raiz->addWidget(cabecalho);
    auto* meio = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(montaTopo());
    esquerda->addWidget(montaDocumentos());
    esquerda->addStretch();
    meio->addLayout(esquerda, 1);
    meio->addWidget(montaLog(), 2);
    raiz->addLayout(meio, 1);
    raiz->addWidget(montaRodape());
    DIR = new QStatusBar(this);
    DIR->setObjectName("DIR");
    raiz->addWidget(DIR);

    // Ticks once a second into Timer1Timer, but only after ativaTimer starts it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Tfrmmensais::Timer1Timer);
}

QWidget* Tfrmmensais::montaTopo() {
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    g->addWidget(new QLabel(QStringLiteral("Mês de Referência"), w), 0, 0);
    RzMes = new QComboBox(w);
    RzMes->setObjectName("RzMes");
    for (const char* m : kMeses)
        RzMes->addItem(QString::fromUtf8(m));
    // No month and no type are chosen at first. The change handlers are connected only at the end
    // of montaTopo, so these resets do not fire them.
    RzMes->setCurrentIndex(-1);
    g->addWidget(RzMes, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Tipo de Pacote a ser gerado"), w), 1, 0);
    COMBOTIPO = new QComboBox(w);
    COMBOTIPO->setObjectName("COMBOTIPO");
    COMBOTIPO->addItems({QStringLiteral("BALANCETE-ISOLADO"), QStringLiteral("BALANCETE-CONJUNTO")});
    COMBOTIPO->setCurrentIndex(-1);
    g->addWidget(COMBOTIPO, 1, 1);

    pnlNENTIDADE = Painel("pnlNENTIDADE", w);
    auto* ln = new QHBoxLayout(pnlNENTIDADE);
    NENTIDADE = new QLabel(pnlNENTIDADE);
    NENTIDADE->setObjectName("NENTIDADE");
    NENTIDADE->setWordWrap(true); // a long entity name wraps instead of narrowing the log
    ln->addWidget(NENTIDADE);
    pnlNENTIDADE->hide();
    g->addWidget(pnlNENTIDADE, 2, 0, 1, 2);

    PnEntidade = Painel("PnEntidade", w);
    auto* le = new QHBoxLayout(PnEntidade);
    le->addWidget(new QLabel(QStringLiteral("Entidade"), PnEntidade));
    editempresa = new QLineEdit(PnEntidade);
    editempresa->setObjectName("editempresa");
    // Only digits are accepted, and an empty text is allowed.
    editempresa->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), editempresa));
    // The filter below turns Enter and the arrow keys in this edit into focus moves.
    editempresa->installEventFilter(this);
    le->addWidget(editempresa);
    btnconsultaPre = new QPushButton(QStringLiteral("..."), PnEntidade);
    btnconsultaPre->setObjectName("btnconsultaPre");
    le->addWidget(btnconsultaPre);
    labelempresa = new QLabel(PnEntidade);
    labelempresa->setObjectName("labelempresa");
    labelempresa->setWordWrap(true);
    // Room for a name of two lines from the start, so a name chosen later moves nothing below.
    labelempresa->setMinimumHeight(2 * labelempresa->fontMetrics().lineSpacing());
    le->addWidget(labelempresa, 1);
    PnEntidade->hide();
    g->addWidget(PnEntidade, 3, 0, 1, 2);

    // From here on, each user change of month, type or entity runs its handler.
    connect(RzMes, &QComboBox::currentIndexChanged, this, &Tfrmmensais::RzMesChange);
    connect(COMBOTIPO, &QComboBox::currentIndexChanged, this, &Tfrmmensais::COMBOTIPOChange);
    connect(editempresa, &QLineEdit::editingFinished, this, &Tfrmmensais::EditempresaExit);
    connect(btnconsultaPre, &QPushButton::clicked, this, &Tfrmmensais::BtnconsultaPreClick);
    return w;
}

namespace {
// Each slot is a function-local static that stays empty until its Registra method fills it.
std::function<void(QWidget*)>& AbreCarregaXML() {
    static std::function<void(QWidget*)> abre;
    return abre;
}
} // namespace

// The button's enabled state is read when montaDocumentos builds it, so registration has to come
// before the screen is built. Each click checks again whether the slot is empty.
void Tfrmmensais::RegistraCarregaXML(std::function<void(QWidget* pai)> abre) {
    AbreCarregaXML() = std::move(abre);
}

namespace {
std::function<void(QWidget*, bool)>& AbreReenvio() {
    static std::function<void(QWidget*, bool)> abre;
    return abre;
}
} // namespace

void Tfrmmensais::RegistraReenvio(std::function<void(QWidget* pai, bool municipio)> abre) {
    AbreReenvio() = std::move(abre);
}

namespace {
std::function<void(QWidget*, TTelaPrevidencia, int)>& AbrePrevidencia() {
    static std::function<void(QWidget*, TTelaPrevidencia, int)> abre;
    return abre;
}
} // namespace

void Tfrmmensais::RegistraPrevidencia(
    std::function<void(QWidget* pai, TTelaPrevidencia tela, int empresa)> abre) {
    AbrePrevidencia() = std::move(abre);
}

QWidget* Tfrmmensais::montaDocumentos() {
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    auto* botoes = new QHBoxLayout;
    // Wraps a button in a hidden, margin-less frame. Handlers later show or hide the frame rather
    // than the button.
    const auto botao = [&](QFrame*& painel, QPushButton*& b, const char* nomePainel, const char* nome,
                           const QString& texto) {
        painel = Painel(nomePainel, w);
        auto* l = new QHBoxLayout(painel);
        l->setContentsMargins(0, 0, 0, 0);
        b = new QPushButton(texto, painel);
        b->setObjectName(nome);
        l->addWidget(b);
        painel->hide();
        botoes->addWidget(painel);
    };
    botao(pbtnConcilia, RzBitBtn1, "pbtnConcilia", "RzBitBtn1", QStringLiteral("Conciliação Bancária"));
    btnBalancete = new QPushButton(QStringLiteral("Balancete"), w);
    btnBalancete->setObjectName("btnBalancete");
    botoes->addWidget(btnBalancete);
    botao(pbtnreenvio, RzBitBtn3, "pbtnreenvio", "RzBitBtn3", QStringLiteral("Reenvio de Cadastros"));
    botao(PbtnFund, btnPrev, "PbtnFund", "btnPrev", QStringLiteral("Previdência"));
    BtnCarregaXML = new QPushButton(QStringLiteral("Carrega XML Entidades"), w);
    BtnCarregaXML->setObjectName("BtnCarregaXML");
    // Without a registered slot the button stays disabled.
    BtnCarregaXML->setEnabled(static_cast<bool>(AbreCarregaXML()));
    botoes->addWidget(BtnCarregaXML);
    connect(BtnCarregaXML, &QPushButton::clicked, this, [this] {
        if (AbreCarregaXML())
            AbreCarregaXML()(this);
    });
    RzBitBtn3->setEnabled(static_cast<bool>(AbreReenvio()));
    connect(RzBitBtn3, &QPushButton::clicked, this, [this] {
        // the municipality's package re-sends another entity's registers
        if (AbreReenvio())
            AbreReenvio()(this, pbtnreenvio->property("tag").toInt() == 3);
    });
    PopPrev = new QMenu(btnPrev);
    PopPrev->setObjectName("PopPrev");
    // Each action passes its pension screen kind and the entity number. ENTIDADE is trimmed and
    // read as an int, so an empty or non-numeric entity gives 0.
    const auto itemPrev = [this](QMenu* menu, const QString& texto, TTelaPrevidencia tela) {
        QAction* a = menu->addAction(texto);
        a->setEnabled(static_cast<bool>(AbrePrevidencia()));
        connect(a, &QAction::triggered, this, [this, tela] {
            if (AbrePrevidencia())
                AbrePrevidencia()(this, tela, _dmMensais->ENTIDADE.trimmed().toInt());
        });
    };
    itemPrev(PopPrev, QStringLiteral("Fundo de Investimento"), TTelaPrevidencia::FundoInvestimento);
    itemPrev(PopPrev, QStringLiteral("Receitas Previdênciarias (DRPA)"), TTelaPrevidencia::DRPA);
    itemPrev(PopPrev, QStringLiteral("Rentabilidade de Investimentos (DREI)"), TTelaPrevidencia::DREI);
    QMenu* parc = PopPrev->addMenu(QStringLiteral("Parcelamento com RPPS"));
    itemPrev(parc, QStringLiteral("Cadastro"), TTelaPrevidencia::CadParc);
    itemPrev(parc, QStringLiteral("Movimento"), TTelaPrevidencia::MovParc);
    btnPrev->setMenu(PopPrev);
    connect(RzBitBtn1, &QPushButton::clicked, this, &Tfrmmensais::RzBitBtn1Click);
    connect(btnBalancete, &QPushButton::clicked, this, &Tfrmmensais::BtnBalanceteClick);
    v->addLayout(botoes);

    v->addWidget(new QLabel(QStringLiteral("Balancetes Mensais"), w));
    RzCheckList1 = new QListWidget(w);
    RzCheckList1->setObjectName("RzCheckList1");
    for (const char* t : kItens) {
        auto* item = new QListWidgetItem(QString::fromUtf8(t), RzCheckList1);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }
    // At this point both combos are at -1, so periodo() carries month 0 and type -1. Items the
    // period does not offer start disabled.
    for (int i = 0; i < RzCheckList1->count(); ++i)
        habilitaItem(i, true);
    // The five documents always show whole, also when the pension boxes below take their room.
    RzCheckList1->setFixedHeight(RzCheckList1->sizeHintForRow(0) * RzCheckList1->count() +
                                 2 * RzCheckList1->frameWidth());
    // itemChanged fires for both flag and check changes, and mudandoItens_ skips those made by
    // code. Change runs before Click, so RzCheckList1Change still sees the old Marcado.
    connect(RzCheckList1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (mudandoItens_)
            return;
        RzCheckList1Change(RzCheckList1->row(item));
        RzCheckList1Click();
    });
    v->addWidget(RzCheckList1);

    // The pension boxes two by two, so that the screen keeps its height on a 1366×768 screen; hidden, they
    // keep their room, so that showing them moves nothing.
    auto* caixas = new QGridLayout;
    v->addLayout(caixas);
    // Places the boxes in creation order in two columns, with count n at row n/2 and column n%2.
    // The first box goes to (0,0), the second to (0,1), the third to (1,0), and the six boxes fill
    // three rows.
    const auto caixa = [&](QCheckBox*& c, const char* nome, const QString& texto) {
        c = new QCheckBox(texto, w);
        c->setObjectName(nome);
        QSizePolicy p = c->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        c->setSizePolicy(p);
        c->hide();
        const int n = caixas->count();
        caixas->addWidget(c, n / 2, n % 2);
    };
    caixa(ckcadfundo, "ckcadfundo", QStringLiteral("Cadastro dos Fundos de Invest."));
    caixa(ckmovfundo, "ckmovfundo", QStringLiteral("Movimento dos Fundos de Invest."));
    caixa(ckRecFundo, "ckRecFundo", QStringLiteral("Receita Previdênciaria (DRPA)"));
    caixa(CKRENT, "CKRENT", QStringLiteral("Rentabilidade Investimentos (DREI)"));
    caixa(CkCadParc, "CkCadParc", QStringLiteral("Cadastro Parcelamento com RPPS"));
    caixa(CkMovParc, "CkMovParc", QStringLiteral("Movimento Parcelamento com RPPS"));
    // Only these three boxes carry month rules, checked when clicked.
    connect(CKRENT, &QCheckBox::clicked, this, &Tfrmmensais::CKRENTClick);
    connect(CkCadParc, &QCheckBox::clicked, this, &Tfrmmensais::CkCadParcClick);
    connect(CkMovParc, &QCheckBox::clicked, this, &Tfrmmensais::CkMovParcClick);
    return w;
}

QWidget* Tfrmmensais::montaLog() {
    RzPageControl1 = new QTabWidget(this);
    RzPageControl1->setObjectName("RzPageControl1");
    lstArqs = new QTreeWidget(RzPageControl1);
    lstArqs->setObjectName("lstArqs");
    lstArqs->setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Regs."), QStringLiteral("Descrição")});
    lstArqs->setRootIsDecorated(false);
    lstArqs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // File names and counts are shown whole; the description takes what is left.
    lstArqs->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    lstArqs->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    lstArqs->header()->setStretchLastSection(true);
    RzPageControl1->addTab(lstArqs, QStringLiteral("Log Arquivos"));

    auto* erros = new QWidget(RzPageControl1);
    auto* v = new QVBoxLayout(erros);
    v->addWidget(new QLabel(QStringLiteral("Erros encontrados"), erros));
    Memo1 = new QPlainTextEdit(erros);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setFont(QFont(QStringLiteral("Courier New")));
    Memo1->setStyleSheet(QStringLiteral("color: red;"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v->addWidget(Memo1);
    BitBtn1 = new QPushButton(QStringLiteral("Imprimir Erros"), erros);
    BitBtn1->setObjectName("BitBtn1");
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmmensais::BitBtn1Click);
    v->addWidget(BitBtn1);
    RzPageControl1->addTab(erros, QStringLiteral("Log Erros"));
    // The screen opens on the error tab, whose index is abaErros.
    RzPageControl1->setCurrentIndex(abaErros);
    return RzPageControl1;
}

QWidget* Tfrmmensais::montaRodape() {
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    // The generate button lies over the cancel button: hiding it reveals the cancel button.
    auto* pilha = new QGridLayout;
    BtnCancelar = new QPushButton(QStringLiteral("Cancela&r"), w);
    BtnCancelar->setObjectName("BtnCancelar");
    btngerar = new QPushButton(QStringLiteral("&Gerar Arquivos"), w);
    btngerar->setObjectName("btngerar");
    pilha->addWidget(BtnCancelar, 0, 0);
    // The generate button is added last, so it lies on top in the same cell.
    pilha->addWidget(btngerar, 0, 0);
    h->addLayout(pilha);
    connect(btngerar, &QPushButton::clicked, this, &Tfrmmensais::BtngerarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &Tfrmmensais::BtnCancelarClick);

    evfim = new TEvTimeEdit(w);
    evfim->setObjectName("evfim");
    evfim->setReadOnly(true);
    evfim->setStyleSheet(QStringLiteral("color: red;"));
    // The right-click action on the elapsed-time field is the only way to show the seven part
    // boxes.
    evfim->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* parcial = new QAction(QStringLiteral("Criar xml parcialmente"), evfim);
    parcial->setObjectName("Criarxmlparcialmente1");
    connect(parcial, &QAction::triggered, this, &Tfrmmensais::Criarxmlparcialmente1Click);
    evfim->addAction(parcial);
    h->addWidget(evfim);

    auto* barras = new QVBoxLayout;
    lblarqatu = new QLabel(w);
    lblarqatu->setObjectName("lblarqatu");
    barras->addWidget(lblarqatu);
    Progresso = new TEvGauge(w);
    Progresso->setObjectName("Progresso");
    Progtotal = new TEvGauge(w);
    Progtotal->setObjectName("Progtotal");
    barras->addWidget(Progresso);
    barras->addWidget(Progtotal);
    h->addLayout(barras, 1);

    // The legend: each state's image beside its text.
    auto* legenda = new QGridLayout;
    // Legend rows in display order: success, error, problem, being filled, undone. The problem
    // state appears only here.
    const struct {
        int estado;
        QString texto;
    } kEstados[] = {{1, QString::fromUtf8(kLegenda[1])},
                    {0, QString::fromUtf8(kLegenda[0])},
                    {kEstadoProblema, QStringLiteral("Problemas ao Recuperar os Dados")},
                    {2, QString::fromUtf8(kLegenda[2])},
                    {eslDesfeita, QStringLiteral("Arquivo Desfeito: Cancelamento ou Erro")}};
    int linhaLegenda = 0;
    for (const auto& e : kEstados) {
        auto* imagem = new QLabel(w);
        imagem->setObjectName(QStringLiteral("ImgLegenda%1").arg(linhaLegenda));
        imagem->setPixmap(IconeEstado(e.estado).pixmap(12, 12));
        legenda->addWidget(imagem, linhaLegenda, 0);
        auto* texto = new QLabel(e.texto, w);
        texto->setObjectName(QStringLiteral("LblLegenda%1").arg(linhaLegenda));
        legenda->addWidget(texto, linhaLegenda, 1);
        ++linhaLegenda;
    }
    h->addLayout(legenda);

    panelParte = Painel("panelParte", w);
    auto* partes = new QVBoxLayout(panelParte);
    // The parts start checked, so a run that never opens the panel includes all seven.
    for (int i = 0; i < 7; ++i) {
        check[i] = new QCheckBox(QStringLiteral("Parte %1").arg(i + 1), panelParte);
        check[i]->setObjectName(QStringLiteral("check%1").arg(i + 1));
        check[i]->setChecked(true);
        partes->addWidget(check[i]);
    }
    panelParte->hide();
    h->addWidget(panelParte);

    // These stay hidden. They hold the run's start time and the current time as day fractions for
    // Timer1Timer.
    evinicio = new TEvTimeEdit(w);
    evinicio->setObjectName("evinicio");
    evinicio->setReadOnly(true);
    evinicio->hide();
    evtime = new TEvTimeEdit(w);
    evtime->setObjectName("evtime");
    evtime->setReadOnly(true);
    evtime->hide();
    h->addWidget(evinicio);
    h->addWidget(evtime);
    return w;
}

// ---- Items -----------------------------------------------------------------------------------------

void Tfrmmensais::habilitaItem(int i, bool habilita) {
    // An item is enabled only when enabling is asked for and the period offers its document. When
    // enabling is asked for but the period does not offer it, the item is also unchecked.
    // Disabling leaves the check state as it is, so callers uncheck on their own.
    QListWidgetItem* item = RzCheckList1->item(i);
    const bool oferece = PeriodoOferece(periodo(), TipoItem(i));
    const bool pode = habilita && oferece;
    if (habilita && !oferece)
        marcaItem(i, false);
    // The flag is saved and restored rather than reset, so a call nested inside marcaItem does not
    // end the guard early.
    const bool anterior = mudandoItens_;
    mudandoItens_ = true;
    item->setFlags(pode ? (item->flags() | Qt::ItemIsEnabled) : (item->flags() & ~Qt::ItemIsEnabled));
    mudandoItens_ = anterior;
}

// Uses the same guard, so a check made by code never reaches the item handlers.
void Tfrmmensais::marcaItem(int i, bool marca) {
    const bool anterior = mudandoItens_;
    mudandoItens_ = true;
    RzCheckList1->item(i)->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
    mudandoItens_ = anterior;
}

bool Tfrmmensais::itemMarcado(int i) const {
    return RzCheckList1->item(i)->checkState() == Qt::Checked;
}

bool Tfrmmensais::itemHabilitado(int i) const {
    return RzCheckList1->item(i)->flags().testFlag(Qt::ItemIsEnabled);
}

void Tfrmmensais::mostraPrevidencia(bool mostra) {
    // Showing or hiding the boxes always unchecks all six.
    for (QCheckBox* c : {ckcadfundo, ckmovfundo, ckRecFundo, CKRENT, CkCadParc, CkMovParc}) {
        c->setVisible(mostra);
        c->setChecked(false);
    }
}

// Once months 13 or 14 were chosen, the re-send button stays hidden while the screen is open.
void Tfrmmensais::escondeReenvio() {
    // The re-send frame is hidden along with the button, and the registers item is disabled with
    // no uncheck.
    habilitaItem(itCadastros, false);
    RzBitBtn3->hide();
    reenvioEscondido_ = true;
}

TPeriodoDocumentos Tfrmmensais::periodo() const {
    // The month is 0 when none is chosen and the type is -1 when none is chosen.
    return {exercicio(), RzMes->currentIndex() + 1, COMBOTIPO->currentIndex()};
}

int Tfrmmensais::exercicio() const {
    // Opens the client row if it is closed and reads the year from MEXER. An open query is read as
    // it stands.
    if (!dm_.QrCliente.active())
        dm_.QrCliente.open();
    return dm_.QrCliente.asInteger("MEXER");
}

// ---- Opening ---------------------------------------------------------------------------------------

void Tfrmmensais::showEvent(QShowEvent* e) {
    // Each show runs FormShow, then FormActivate. changeEvent runs FormActivate again whenever the
    // window becomes active.
    TForm::showEvent(e);
    FormShow();
    FormActivate();
}

void Tfrmmensais::changeEvent(QEvent* e) {
    TForm::changeEvent(e);
    // Each time the window gains focus, the client row is reread, so the year and the save path
    // follow changes made elsewhere.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void Tfrmmensais::FormShow() {
    // The flag is cleared on every show, before the user can start a run.
    _dmMensais->GERA_CODIGO_ZELTRA = false;
}

// The save directory comes from ValorZeltra with the key "DIR" plus vAno. vAno is empty until the
// first FormActivate.
QString Tfrmmensais::CAMINHO() const {
    return ValorZeltra(vCNPJCliente, "DIR" + vAno);
}

void Tfrmmensais::FormActivate() {
    dm_.QrCliente.close();
    dm_.QrCliente.open();
    vAno = dm_.QrCliente.asString("MEXER").trimmed();
    DIR->showMessage(" Salvar XML em \"" + CAMINHO() + "\"");
}

// ---- Package type and month ------------------------------------------------------------------------

void Tfrmmensais::mostraEntidade(const QString& empresa, const QString& nome) {
    // Shows "number name" in the read-only entity label and sets the module's ENTIDADE to the
    // number.
    NENTIDADE->setText(empresa + " " + nome);
    _dmMensais->ENTIDADE = empresa;
}

void Tfrmmensais::limpaEntidade() {
    pnlNENTIDADE->hide();
    NENTIDADE->clear();
    _dmMensais->ENTIDADE.clear();
}

// First resets the module flags, unchecks every item and clears the entity. Isolated (index 0)
// offers registers, plus conciliation and pension in months 1 to 12, and chooses how the entity is
// shown. Joint (index 1) turns those three items off, shows the re-send frame with tag 3 and shows
// the entity read-only. With no type chosen only the resets happen. After either case, months 13
// and 14 hide re-send, and the year rule applies last.
void Tfrmmensais::COMBOTIPOChange() {
    TdmMensais& m = *_dmMensais;
    m.CONJUNTO = false;
    m.GERA_ISOLADO = false;
    m.gravatabela = true;
    for (int i = 0; i < RzCheckList1->count(); ++i)
        marcaItem(i, false);
    pnlNENTIDADE->hide();
    NENTIDADE->clear();
    m.ENTIDADE.clear();
    pbtnreenvio->hide();

    const int mes = RzMes->currentIndex() + 1;
    // When the module has no client entity, the shown entity and ENTIDADE are cleared.
    const auto entidadeCliente = [&] {
        std::optional<TEntidadeEnvio> e = m.EntidadeCliente();
        if (!e)
            limpaEntidade();
        return e;
    };
    // With two or more send entities the user may type another one, so the edit panel is prefilled
    // with the client entity. With one entity only the read-only label shows. With no client
    // entity but several to choose from, the edit panel opens empty.
    if (COMBOTIPO->currentIndex() == 0) {
        m.GERA_ISOLADO = true;
        m.gravatabela = true;
        habilitaItem(itCadastros, true);
        if (mes >= 1 && mes <= 12) {
            habilitaItem(itConciliacao, true);
            habilitaItem(itPrevidencia, true);
        } else {
            habilitaItem(itConciliacao, false);
            habilitaItem(itPrevidencia, false);
            marcaItem(itConciliacao, false);
            marcaItem(itPrevidencia, false);
            pbtnConcilia->hide();
        }
        pbtnreenvio->hide();
        pbtnreenvio->setEnabled(false);
        // The count is read before EntidadeCliente, and the same count also decides the case with
        // no client entity.
        const bool varias = m.QuantidadeEntidadesEnvio() >= 2;
        if (const auto e = entidadeCliente()) {
            if (varias) {
                pnlNENTIDADE->hide();
                PnEntidade->show();
                mostraEntidade(e->empresa, e->nome);
                editempresa->setText(e->empresa);
                labelempresa->setText(e->nome);
            } else {
                PnEntidade->hide();
                pnlNENTIDADE->show();
                mostraEntidade(e->empresa, e->nome);
            }
        } else if (varias) {
            PnEntidade->show();
        }
    } else if (COMBOTIPO->currentIndex() == 1) {
        // A joint package carries no registers, conciliation or pension of its own. Registers go
        // through the re-send frame, whose tag 3 tells the re-send screen it is the municipality's
        // package.
        pbtnConcilia->hide();
        editempresa->clear();
        labelempresa->clear();
        PnEntidade->hide();
        habilitaItem(itCadastros, false);
        marcaItem(itCadastros, false);
        marcaItem(itConciliacao, false);
        marcaItem(itPrevidencia, false);
        habilitaItem(itConciliacao, false);
        habilitaItem(itPrevidencia, false);
        pbtnreenvio->show();
        pbtnreenvio->setEnabled(true);
        pbtnreenvio->setProperty("tag", 3);
        if (const auto e = entidadeCliente()) {
            pnlNENTIDADE->show();
            mostraEntidade(e->empresa, e->nome);
        }
        m.CONJUNTO = true;
        m.GERA_ISOLADO = true;
        m.gravatabela = true;
    }
    // Months 13 and 14 hide re-send for the rest of the screen's life.
    if (mes == 13 || mes == 14)
        escondeReenvio();
    restringePorExercicio();
}

void Tfrmmensais::RzMesChange() {
    // An index of -1 gives month 0, which fails every month test below.
    const int indice = RzMes->currentIndex();
    const int mes = indice + 1;
    if (mes != 3 && mes != 6 && mes != 9 && mes != 12)
        CKRENT->setChecked(false);
    // The instalment documents are four-monthly: a box ticked in April does not survive a move to May.
    if (mes != 4 && mes != 8 && mes != 12) {
        CkCadParc->setChecked(false);
        CkMovParc->setChecked(false);
    }
    // Conciliation and pension are offered only for months 1 to 12 of an isolated package.
    // Otherwise their buttons and the pension boxes are hidden too, and mostraPrevidencia unchecks
    // the boxes. For example, month 13 (index 12) of an isolated package turns both items off.
    if (mes == 13 || mes == 14 || indice < 0 || COMBOTIPO->currentIndex() != 0) {
        for (int i : {itConciliacao, itPrevidencia}) {
            habilitaItem(i, false);
            marcaItem(i, false);
        }
        pbtnConcilia->hide();
        PbtnFund->hide();
        mostraPrevidencia(false);
    } else {
        habilitaItem(itConciliacao, true);
        habilitaItem(itPrevidencia, true);
    }
    // Month 14 takes the registers and both account documents off. Any other month enables
    // registers, subject to PeriodoOferece.
    if (mes == 14) {
        habilitaItem(itCadastros, false);
        marcaItem(itCadastros, false);
        marcaItem(itContaContabil, false);
        marcaItem(itContaCorrente, false);
    } else {
        habilitaItem(itCadastros, true);
    }
    if (mes == 13 || mes == 14)
        escondeReenvio();
    // From the year 2024 on, pension is enabled again but unchecked. This also happens in months
    // 13 and 14 and for a joint package; PeriodoOferece still has the last word.
    if (restringePorExercicio()) {
        habilitaItem(itPrevidencia, true);
        marcaItem(itPrevidencia, false);
    }
}

bool Tfrmmensais::restringePorExercicio() {
    // From 2024 on only the registers (and the pension documents) go to the court monthly.
    if (exercicio() < 2024)
        return false;
    // Registers stay available but unchecked, while the accounting, current-account and
    // conciliation items are turned off. The return value tells RzMesChange that the rule applied.
    habilitaItem(itCadastros, true);
    marcaItem(itCadastros, false);
    for (int i : {itContaContabil, itContaCorrente, itConciliacao}) {
        habilitaItem(i, false);
        marcaItem(i, false);
    }
    return true;
}

// ---- Documents -------------------------------------------------------------------------------------

void Tfrmmensais::RzCheckList1Change(int) {
    // With no package type chosen, the registers, accounting, current-account and conciliation
    // items are unchecked, but not pension, and the user is told to choose a type.
    if (COMBOTIPO->currentIndex() < 0) {
        for (int i = itCadastros; i <= itConciliacao; ++i)
            marcaItem(i, false);
        Mensagem(QStringLiteral("Informe primeiramente o Tipo de Pacote a ser gerado!!!"), mtCustom);
        return;
    }
    // The conciliation button follows its item in any package type. Re-send follows registers only
    // in an isolated package, with tag 0.
    pbtnConcilia->setVisible(itemMarcado(itConciliacao));
    if (COMBOTIPO->currentIndex() == 0) {
        const bool cadastros = itemMarcado(itCadastros);
        pbtnreenvio->setVisible(cadastros);
        pbtnreenvio->setEnabled(cadastros);
        pbtnreenvio->setProperty("tag", 0);
    }
    // Index 13 is month 14, where the two account documents go together. Take both unchecked with
    // Marcado false: checking ContaContabil checks both and sets Marcado. Later unchecking
    // ContaCorrente finds Marcado set and one unchecked, so it unchecks both, and
    // RzCheckList1Click then clears Marcado.
    if (RzMes->currentIndex() == 13) {
        if (!Marcado && (itemMarcado(itContaContabil) || itemMarcado(itContaCorrente))) {
            marcaItem(itContaContabil, true);
            marcaItem(itContaCorrente, true);
            Marcado = true;
        }
        if (Marcado && (!itemMarcado(itContaContabil) || !itemMarcado(itContaCorrente))) {
            marcaItem(itContaContabil, false);
            marcaItem(itContaCorrente, false);
        }
    }
    // Any item change ends here. mostraPrevidencia unchecks all six pension boxes, even when the
    // changed item was not pension.
    const bool previdencia = itemMarcado(itPrevidencia);
    PbtnFund->setVisible(previdencia);
    btnPrev->setEnabled(static_cast<bool>(AbrePrevidencia()));
    mostraPrevidencia(previdencia);
}

void Tfrmmensais::RzCheckList1Click() {
    // Marcado becomes false when both account items are unchecked and true when both are checked.
    // With exactly one checked it keeps its value.
    if (!itemMarcado(itContaContabil) && !itemMarcado(itContaCorrente))
        Marcado = false;
    else if (itemMarcado(itContaContabil) && itemMarcado(itContaCorrente))
        Marcado = true;
}

// A ticked box in a month outside the list gets a message and is unchecked. For example, CKRENT in
// May (5) is not in {3, 6, 9, 12}, so it is unchecked.
void Tfrmmensais::regraMes(QCheckBox* caixa, const QList<int>& meses, const QString& regra) {
    if (caixa->isChecked() && !meses.contains(RzMes->currentIndex() + 1)) {
        Mensagem(regra, mtInformation, mbOKOnly);
        caixa->setChecked(false);
    }
}

void Tfrmmensais::CKRENTClick() {
    // Quarterly: months 3, 6, 9 and 12 only.
    regraMes(CKRENT, {3, 6, 9, 12},
             QStringLiteral(
                 "Arquivo deve ser gerado trimestralmente!!!\rMês de Março = 1º Trimestre \rMês de Junho "
                 "= 2º Trimestre \rMês de Setembro = 3º Trimestre \rMês de Dezembro = 4º Trimestre "));
}

void Tfrmmensais::CkCadParcClick() {
    regraMes(
        CkCadParc, {4, 8, 12},
        QStringLiteral("Arquivo deve ser gerado quadrimestralmente!!!\rMês de Abril = 1º Quadrimestre \rMês "
                       "de Agosto = 2º Quadrimestre \rMês de Dezembro = 3º Quadrimestre "));
}

void Tfrmmensais::CkMovParcClick() {
    regraMes(
        CkMovParc, {4, 8, 12},
        QStringLiteral("Arquivo deve ser gerado quadrimestralmente!!!\rMês de Abril = 1º Quadrimestre \rMês "
                       "de Agosto = 2º Quadrimestre \rMês de Dezembro = 3º Quadrimestre "));
}

// ---- Entity ----------------------------------------------------------------------------------------

bool Tfrmmensais::eventFilter(QObject* alvo, QEvent* e) {
    if (alvo == editempresa && e->type() == QEvent::KeyPress) {
        // Enter, Return and Down move focus forward, and Up moves it back. These keys are
        // consumed, and leaving the edit raises editingFinished.
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (tecla == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return TForm::eventFilter(alvo, e);
}

void Tfrmmensais::EditempresaExit() {
    // An empty number clears both the name and the entity.
    const QString numero = editempresa->text().trimmed();
    if (numero.isEmpty()) {
        labelempresa->clear();
        limpaEntidade();
        return;
    }
    // The name shows beside the number in the edit's panel only; the panel above it stays hidden, so
    // nothing below moves.
    if (const auto e = _dmMensais->EntidadeEnvio(numero)) {
        labelempresa->setText(e->nome);
        NENTIDADE->setText(e->texto());
        _dmMensais->ENTIDADE = e->empresa;
        return;
    }
    // An unknown number clears everything and opens the search so the user can pick one.
    labelempresa->clear();
    limpaEntidade();
    BtnconsultaPreClick();
}

void Tfrmmensais::BtnconsultaPreClick() {
    // The search is limited to the send entities by setting its dataset's SQL before exec. A
    // cancelled or empty search changes nothing.
    TFrmPesquisaEmpresa pesquisa(dm_.Conexao, this);
    pesquisa.cdsLocEmpresa.setCommandText(TdmMensais::kSqlEntidadesEnvio);
    if (pesquisa.exec() == QDialog::Accepted && pesquisa.cdsLocEmpresa.active() &&
        !pesquisa.cdsLocEmpresa.isEmpty()) {
        const QString empresa = pesquisa.cdsLocEmpresa.asString("EMPRESA").trimmed();
        const QString nome = pesquisa.cdsLocEmpresa.asString("NOME");
        editempresa->setText(empresa);
        _dmMensais->ENTIDADE = empresa;
        labelempresa->setText(nome);
        NENTIDADE->setText(empresa + " " + nome);
    }
    // Focus returns to the edit after the search whether or not an entity was chosen.
    if (editempresa->isEnabled())
        editempresa->setFocus();
}

// ---- The run ---------------------------------------------------------------------------------------

TEscolhasMensais Tfrmmensais::escolhas() const {
    // A snapshot of every choice, taken so the run reads fixed values rather than the widgets.
    TEscolhasMensais e;
    e.mesTexto = RzMes->currentText();
    e.mesIndice = RzMes->currentIndex();
    e.tipoTexto = COMBOTIPO->currentText();
    e.tipoIndice = COMBOTIPO->currentIndex();
    e.cadastros = itemMarcado(itCadastros);
    e.contaContabil = itemMarcado(itContaContabil);
    e.contaCorrente = itemMarcado(itContaCorrente);
    e.conciliacao = itemMarcado(itConciliacao);
    e.previdencia = itemMarcado(itPrevidencia);
    e.cadFundo = ckcadfundo->isChecked();
    e.movFundo = ckmovfundo->isChecked();
    e.recFundo = ckRecFundo->isChecked();
    e.rentabilidade = CKRENT->isChecked();
    e.cadParc = CkCadParc->isChecked();
    e.movParc = CkMovParc->isChecked();
    return e;
}

bool Tfrmmensais::emRodada() const {
    // True while a TGuardaRodada for this screen is alive, that is, during a run.
    return TGuardaRodada::Ativa(this);
}

void Tfrmmensais::BtngerarClick() {
    // processEvents during a run can deliver another click, so a second run never starts inside
    // the first.
    if (emRodada())
        return;
    // The run uses this screen and its data module: nothing here may close it, change the choices or
    // write the database until the run has ended.
    TGuardaRodada guarda(*this, [this] { BtnCancelarClick(); },
                         {btngerar, RzMes, COMBOTIPO, editempresa, btnconsultaPre, RzCheckList1, ckcadfundo,
                          ckmovfundo, ckRecFundo, CKRENT, CkCadParc, CkMovParc, panelParte, RzBitBtn1,
                          btnBalancete, RzBitBtn3, BtnCarregaXML, btnPrev});
    // The module receives the choices before it prepares and runs.
    TdmMensais& m = *_dmMensais;
    m.DefineEscolhas(escolhas());
    // The reference is kept for printing the errors later, for example "Março/2023" with the year
    // taken from MEXER.
    referencia_ = RzMes->currentText() + "/" + dm_.QrCliente.asString("MEXER");
    retomaRodada();
    m.PreparaRodada(*this);
    try {
        // GerarXML runs to the end inside this call. Only an exception comes back here, and it is
        // turned into a message.
        m.GerarXML();
    } catch (const std::exception& e) {
        // The run restores its own controls; what it raised is shown here, never past the event loop.
        mostraBotaoGerar(true);
        ativaTimer(false, {});
        MensagemTitulo(TextoDoErro(e), QStringLiteral("Atenção"), mtError);
    }
}

void Tfrmmensais::BtnCancelarClick() {
    pedeCancelamento();
}

void Tfrmmensais::Timer1Timer() {
    // Converting to text and back drops the milliseconds, so the display moves in whole seconds.
    const QTime agora = QTime::fromString(Agora().time().toString("hh:mm:ss"), "hh:mm:ss");
    const double inicio = evinicio->TimeValue();
    // The elapsed time is now minus start, in day fractions. For example, with a start of 10:00:00
    // (0.41667) and now 10:30:00 (0.4375), the difference is 0.02083, which is 30 minutes.
    evfim->setTimeValue(FracaoDia(agora) - inicio);
    evtime->setTimeValue(FracaoDia(agora));
}

void Tfrmmensais::Criarxmlparcialmente1Click() {
    // Toggles the part boxes; their checks survive hiding.
    panelParte->setVisible(!panelParte->isVisible());
}

void Tfrmmensais::BitBtn1Click() {
    // Uses the last run's reference. Before any run it uses the current month and vAno.
    ImprimeListaErros(dm_, log_, referencia_.isEmpty() ? RzMes->currentText() + "/" + vAno : referencia_);
}

void Tfrmmensais::RzBitBtn1Click() {
    const int mes = RzMes->currentIndex() + 1;
    // The month is passed with two digits, so March (3) becomes "03".
    TFrmContaConciliacao escolha(dm_, _dmMensais->ENTIDADE, QString::number(mes).rightJustified(2, '0'),
                                 this);
    escolha.exec();
}

void Tfrmmensais::BtnBalanceteClick() {
    // Falls back to entidade_ only when no data module exists.
    const QString entidade = _dmMensais ? _dmMensais->ENTIDADE : entidade_;
    // With no type chosen, the -1 index is raised to 0, the isolated type.
    TFrmBalancete balancete(dm_, RzMes->currentIndex() + 1, std::max(0, COMBOTIPO->currentIndex()), entidade,
                            this);
    balancete.exec();
}

// ---- The run channel -------------------------------------------------------------------------------

void Tfrmmensais::defineLegenda(const QString& texto) {
    lblarqatu->setText(texto);
}

QString Tfrmmensais::legenda() const {
    return lblarqatu->text();
}

int Tfrmmensais::adicionaLinha(const TLinhaLista& linha) {
    // The returned row index is what the module later passes to the other row methods.
    return AdicionaLinhaEstado(lstArqs, {linha.nome, linha.registros, linha.descricao}, linha.estado);
}

void Tfrmmensais::defineEstadoLinha(int linha, int estado) {
    DefineEstadoLinha(lstArqs, linha, estado);
}

int Tfrmmensais::estadoLinha(int linha) const {
    return EstadoLinha(lstArqs, linha);
}

void Tfrmmensais::defineRegistrosLinha(int linha, const QString& registros) {
    DefineRegistrosLinha(lstArqs, linha, registros);
}

void Tfrmmensais::mostraLinha(int linha) {
    MostraLinhaEstado(lstArqs, linha);
}

void Tfrmmensais::limpaLista() {
    lstArqs->clear();
}

int Tfrmmensais::quantidadeLinhas() const {
    return lstArqs->topLevelItemCount();
}

int Tfrmmensais::totalBarra(TBarra barra) const {
    return barra == TBarra::Progresso ? totalProgresso_ : totalGeral_;
}

int Tfrmmensais::posicaoBarra(TBarra barra) const {
    return barra == TBarra::Progresso ? posProgresso_ : posGeral_;
}

void Tfrmmensais::defineTotalBarra(TBarra barra, int total) {
    // t and p refer to the chosen bar's own total and position.
    int& t = barra == TBarra::Progresso ? totalProgresso_ : totalGeral_;
    int& p = barra == TBarra::Progresso ? posProgresso_ : posGeral_;
    // A negative total becomes 0, and the position is cut down to the new total. The gauge needs a
    // maximum of at least 1, so a total of 0 shows 0 %.
    t = qMax(0, total);
    p = qMin(p, t);
    TEvGauge* g = barra == TBarra::Progresso ? Progresso : Progtotal;
    // The gauge needs a total above zero; an empty bar shows 0 %.
    g->setMaxValue(qMax(1, t));
    g->setProgress(p);
}

void Tfrmmensais::definePosicaoBarra(TBarra barra, int posicao) {
    int& t = barra == TBarra::Progresso ? totalProgresso_ : totalGeral_;
    int& p = barra == TBarra::Progresso ? posProgresso_ : posGeral_;
    // The position is held between 0 and the total. For example, with a total of 10, asking for 15
    // gives 10 and asking for -2 gives 0.
    p = qBound(0, posicao, t);
    (barra == TBarra::Progresso ? Progresso : Progtotal)->setProgress(p);
}

void Tfrmmensais::adicionaLinhaLog(const QString& texto) {
    // log_ keeps the lines for textoLog and for printing, while the memo only shows them.
    log_ << texto;
    Memo1->appendPlainText(texto);
}

QString Tfrmmensais::textoLog() const {
    QString t;
    // Every line ends in CR LF, the last one included.
    for (const QString& l : log_)
        t += l + "\r\n";
    return t;
}

void Tfrmmensais::limpaLog() {
    log_.clear();
    Memo1->clear();
}

void Tfrmmensais::mostraAba(int aba) {
    RzPageControl1->setCurrentIndex(aba);
}

bool Tfrmmensais::parteMarcada(int parte) const {
    // Parts are counted from 1. Any number outside 1 to 7 counts as unchecked.
    return parte >= 1 && parte <= 7 && check[parte - 1]->isChecked();
}

void Tfrmmensais::ativaTimer(bool ativa, const QTime& inicio) {
    if (ativa) {
        // The start time is stored as a day fraction, which Timer1Timer subtracts from the current
        // time on each tick.
        evinicio->setTimeValue(FracaoDia(inicio));
        evfim->setTimeValue(0); // not the last run's time until the first tick
        Timer1->start();
    } else {
        Timer1->stop();
    }
}

void Tfrmmensais::mostraBotaoGerar(bool mostrar) {
    btngerar->setVisible(mostrar);
}

void Tfrmmensais::processaMensagens() {
    // Handles every pending event, user input included; the run guard keeps the chosen widgets
    // locked meanwhile.
    QCoreApplication::processEvents();
}

void Tfrmmensais::atualizaTela() {
    // Repaints and handles other pending events but leaves user input waiting.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int Tfrmmensais::mostraMensagem(const TPedidoMensagem& pedido) {
    return Mensageiro().mostra(pedido);
}

void Tfrmmensais::mostraAguarde(const QString& texto) {
    // One waiting form is created on first use and reused, and FrmAguarde is pointed at it. The
    // title is always "Aguarde...", with the given text as its message.
    if (!_aguarde)
        _aguarde = std::make_unique<TFrmAguarde>(this);
    FrmAguarde = _aguarde.get();
    _aguarde->mostra(QStringLiteral("Aguarde..."), texto);
}

void Tfrmmensais::fechaAguarde() {
    if (!_aguarde)
        return;
    // FrmAguarde is cleared only if it still points at this form, then the form is destroyed.
    if (FrmAguarde == _aguarde.get())
        FrmAguarde = nullptr;
    _aguarde.reset();
}
