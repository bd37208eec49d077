/*
 * Lets the user move chart accounts between two lists, the available ones on the left and the ones
 * that will be detailed in the printed trial balance on the right. Both lists are datasets held by
 * dados_; each side is a Lado that ties its dataset to a grid and three filter inputs, all built
 * by criaLado. The arrow buttons pass one selected account, or the accounts TDetalhaConta::Contas
 * takes from a side's dataset, to dados_.adiciona or dados_.retira and then refresh both grids.
 * exec fills the lists through FormShow, shows the window as application-modal and waits in a
 * local event loop until closeEvent emits fechado.
 */
#include "monthly/ui/TFrmBalanceteDetalha.h"
#include "components/ui/TDBGrid.h"
#include "core/Mensagens.h"
#include "core/TErroZeltra.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Chooses which field a side's filter compares: the account prefix, the title or the tag.
enum { kFiltroConta, kFiltroNome, kFiltroTag };
}

TFrmBalanceteDetalha::TFrmBalanceteDetalha(TConexao& conexao, QWidget* pai)
    : TForm(pai, Qt::Window), dados_(conexao) {
    setObjectName("FrmBalanceteDetalha");
    setWindowTitle(QStringLiteral("Detalhar Conta no balancete"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("CONTAS DISPONÍVEIS"), this), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("CONTAS QUE MOSTRARÃO DETALHAMENTO  NO BALANCETE"), this), 0, 2);
    auto* esq = new QWidget(this);
    auto* dir = new QWidget(this);
    // The numbers 1 and 2 name each side's widgets and pick which Lado member its signals act on.
    esquerda_ = criaLado(esq, dados_.disponiveis, 1);
    direita_ = criaLado(dir, dados_.detalhadas, 2);
    g->addWidget(esq, 1, 0);
    g->addWidget(dir, 1, 2);
    auto* meio = new QVBoxLayout;
    const auto botao = [this, meio](const char* nome, const char* texto,
                                    void (TFrmBalanceteDetalha::*slot)()) {
        auto* b = new QPushButton(QString::fromLatin1(texto), this);
        b->setObjectName(nome);
        connect(b, &QPushButton::clicked, this, slot);
        meio->addWidget(b);
    };
    meio->addStretch();
    botao("SpeedButton1", ">>", &TFrmBalanceteDetalha::MoveTodas);
    botao("SpeedButton4", ">", &TFrmBalanceteDetalha::MoveUma);
    botao("SpeedButton3", "<", &TFrmBalanceteDetalha::RetiraUma);
    botao("SpeedButton2", "<<", &TFrmBalanceteDetalha::RetiraTodas);
    meio->addStretch();
    g->addLayout(meio, 1, 1);
    g->addWidget(
        new QLabel(
            QStringLiteral("Contas localizadas do lado direito serão detalhadas na impressão do balancete!"),
            this),
        2, 0, 1, 3);
    auto* fechar = new QPushButton(QStringLiteral("Fecha&r"), this);
    fechar->setObjectName("btncancel");
    // Closing goes through closeEvent, which ends the loop that exec waits in.
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    g->addWidget(fechar, 3, 2, Qt::AlignRight);
    resize(1000, 600);
}

TFrmBalanceteDetalha::~TFrmBalanceteDetalha() {
    // The grids let go of the datasets before dados_, a member, is destroyed after this body.
    esquerda_.grade->setDataSource(nullptr);
    direita_.grade->setDataSource(nullptr);
}

// The returned Lado is a copy, but the connected lambdas point at the member esquerda_ or
// direita_, which the constructor fills before any signal can fire.
TFrmBalanceteDetalha::Lado TFrmBalanceteDetalha::criaLado(QWidget* pai, TClientDataSet& dados, int n) {
    Lado l{};
    l.dados = &dados;
    auto* v = new QVBoxLayout(pai);
    v->setContentsMargins(0, 0, 0, 0);
    auto* filtros = new QGridLayout;
    l.conta = new QLineEdit(pai);
    l.conta->setObjectName(QStringLiteral("EdConta%1").arg(n));
    l.nome = new QLineEdit(pai);
    l.nome->setObjectName(QStringLiteral("EdNome%1").arg(n));
    l.tag = new QComboBox(pai);
    l.tag->setObjectName(QStringLiteral("ComboBox%1").arg(n));
    filtros->addWidget(new QLabel(QStringLiteral("Filtrar conta"), pai), 0, 0);
    filtros->addWidget(l.conta, 0, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Filtrar nome"), pai), 1, 0);
    filtros->addWidget(l.nome, 1, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Filtrar TAGs (Disponíveis)"), pai), 2, 0);
    filtros->addWidget(l.tag, 2, 1);
    v->addLayout(filtros);
    l.grade = new TDBGrid(pai);
    l.grade->setObjectName(QStringLiteral("DBGrid%1").arg(n));
    l.grade->setDataSource(&dados);
    // odd records on $EFF7F7, the selected ones on $9CDEF7, black text
    l.grade->declara(
        {{{"BALCO", "Conta", 110}, {"TITCO", "Título", 300}, {"ESPECIFIC", "Conta Corrente", 200}},
         [](const TClientDataSet&, int) { return QColor(Qt::black); },
         [](const TClientDataSet&, int linha) {
             // Row indexes 0, 2, 4 get the tint; the other rows get an invalid colour and keep the
             // grid's default.
             return linha % 2 == 0 ? QColor(CorBGR(0xEFF7F7)) : QColor();
         },
         QColor(CorBGR(0x9CDEF7))});
    v->addWidget(l.grade);
    Lado* lado = n == 1 ? &esquerda_ : &direita_;
    connect(l.conta, &QLineEdit::textEdited, this,
            [this, lado](const QString& t) { filtra(*lado, kFiltroConta, t); });
    connect(l.nome, &QLineEdit::textEdited, this,
            [this, lado](const QString& t) { filtra(*lado, kFiltroNome, t.toUpper()); });
    connect(l.tag, &QComboBox::currentTextChanged, this,
            [this, lado](const QString& t) { filtra(*lado, kFiltroTag, t); });
    // Sorts by the dataset field at the clicked position, moves to the first record, refreshes and
    // marks the sort; clicks past the last field are ignored.
    connect(l.grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [lado](int coluna) {
        if (coluna >= 0 && size_t(coluna) < lado->dados->campos().size()) {
            const QString campo = lado->dados->campos()[size_t(coluna)].nome;
            lado->dados->setIndexFieldNames(campo);
            if (lado->dados->active())
                lado->dados->first();
            lado->grade->atualiza();
            lado->grade->mostraOrdenacao(campo);
        }
    });
    return l;
}

// Each filter replaces the list's previous one; matched in code, the typed text is never SQL.
void TFrmBalanceteDetalha::filtra(Lado& lado, int campo, const QString& texto) {
    // Only an empty tag clears the filter; an empty account text still filters but every BALCO
    // starts with "", and an empty name keeps only the rows whose title is not null.
    if (campo == kFiltroTag && texto.isEmpty()) {
        lado.dados->setFiltro({});
    } else {
        const QString t = texto;
        lado.dados->setFiltro([campo, t](const TClientDataSet& d) {
            switch (campo) {
            case kFiltroConta:
                return d.asString("BALCO").startsWith(t);
            case kFiltroNome:
                return !d.fieldByName("TITCO").isNull() && d.asString("TITCO").contains(t);
            default:
                return d.asString("ESPECIFIC") == t;
            }
        });
    }
    lado.grade->atualiza();
}

// An error while opening is shown, but the tag lists and grids are still refreshed.
void TFrmBalanceteDetalha::FormShow() {
    try {
        dados_.abre();
    } catch (const TErroZeltra& e) {
        e.mostra();
    }
    for (Lado* l : {&esquerda_, &direita_}) {
        // Signals are blocked while each tag list is refilled, so clearing and refilling it calls
        // no filter; the first, empty item means no tag filter.
        l->tag->blockSignals(true);
        l->tag->clear();
        l->tag->addItem(QString());
        l->tag->addItems(dados_.especificacoes);
        l->tag->blockSignals(false);
        l->grade->atualiza();
    }
}

void TFrmBalanceteDetalha::recarrega() {
    // Reading the lists again drops the filters' rows view; the filters stay with the datasets.
    esquerda_.grade->atualiza();
    direita_.grade->atualiza();
}

QString TFrmBalanceteDetalha::atual(const Lado& lado) const {
    // Takes the first selected row, or else the current row; with neither, or with a row past the
    // dataset's records, the empty result makes the move buttons do nothing.
    const QModelIndexList sel =
        lado.grade->selectionModel() ? lado.grade->selectionModel()->selectedRows() : QModelIndexList();
    const int linha = sel.isEmpty() ? lado.grade->currentIndex().row() : sel.first().row();
    if (linha < 0 || linha >= lado.dados->recordCount())
        return {};
    return lado.dados->valor(linha, lado.dados->indiceCampo("BALCO")).toString();
}

void TFrmBalanceteDetalha::MoveTodas() {
    // The question defaults to "No", so only an explicit yes moves all the accounts.
    if (MensagemResposta(QStringLiteral("Adicionar todas as contas para detalhamento?"), mtConfirmation,
                         mbYesNo, mbNo) != mrYes)
        return;
    try {
        dados_.adiciona(TDetalhaConta::Contas(dados_.disponiveis));
    } catch (const TErroZeltra& e) {
        e.mostra();
    }
    recarrega();
}

void TFrmBalanceteDetalha::RetiraTodas() {
    if (MensagemResposta(QStringLiteral("Deseja retirar detalhamento de todas as contas?"), mtConfirmation,
                         mbYesNo, mbNo) != mrYes)
        return;
    try {
        dados_.retira(TDetalhaConta::Contas(dados_.detalhadas));
    } catch (const TErroZeltra& e) {
        e.mostra();
    }
    recarrega();
}

void TFrmBalanceteDetalha::MoveUma() {
    const QString conta = atual(esquerda_);
    if (conta.isEmpty())
        return;
    try {
        dados_.adiciona({conta});
    } catch (const TErroZeltra& e) {
        e.mostra();
    }
    recarrega();
}

void TFrmBalanceteDetalha::RetiraUma() {
    const QString conta = atual(direita_);
    if (conta.isEmpty())
        return;
    try {
        dados_.retira({conta});
    } catch (const TErroZeltra& e) {
        e.mostra();
    }
    recarrega();
}

void TFrmBalanceteDetalha::exec() {
    // Modality is set and the lists are filled before the window is shown, so the first paint
    // already shows them; the call returns only after fechado ends the local loop.
    setWindowModality(Qt::ApplicationModal);
    FormShow();
    show();
    QEventLoop laco;
    connect(this, &TFrmBalanceteDetalha::fechado, &laco, &QEventLoop::quit);
    laco.exec();
}

void TFrmBalanceteDetalha::closeEvent(QCloseEvent* evento) {
    TForm::closeEvent(evento);
    // Emitted after the base handling of every close event that reaches here, which ends the loop
    // in exec.
    emit fechado();
}
