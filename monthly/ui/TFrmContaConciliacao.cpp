/*
 * A dialog for choosing the bank accounts of the month's reconciliation document. The upper grid
 * shows CdsSuperior and the lower grid shows CdsInferior, and escolha_ (built from the entity and
 * month) opens both and records every change. Buttons, double-clicks and the lower grid's
 * right-click actions each call escolha_, which returns an empty string on success or a refusal
 * text that is shown to the user. After each accepted change, carrega reopens both lists and
 * reapplies each side's three text filters. Under each grid a label shows the bank coordinates of
 * that side's current row.
 */
#include "monthly/ui/TFrmContaConciliacao.h"
#include "components/ui/TDBGrid.h"
#include "core/Funcoes.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/ui/TFrmAguarde.h"
#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Builds a money column 110 wide with the "#,0.00" display format; the other TColunaGrid fields
// keep their defaults.
TColunaGrid Valor(const char* campo, const char* titulo) {
    return {QLatin1String(campo), QString::fromUtf8(titulo), 110, QStringLiteral("#,0.00")};
}

// The accounts that can be chosen, with their movement and balances.
TDeclaracaoGrid GradeSuperior() {
    return {{{"CONTA", "Conta Reduzida", 90},
             {"CONTAC", "Conta Completa", 110},
             {"NOME_COMPLETO", "Descrição", 260},
             {"BALCO_TCE", "Conta Contábil", 100},
             Valor("CREDI", "Mov. Crédito"),
             Valor("DEBIT", "Móv. Débito"),
             Valor("SALDO_BANCO", "Sld.conforme Banco"),
             Valor("SALDO_CONTABIL", "Sld.conforme Contabilidade"),
             {"POSSUI_PENDENCIAS",
              "Possui Lançamentos não Compensados",
              200,
              {},
              false,
              true,
              {},
              Qt::AlignHCenter}}};
}

// The chosen accounts: a sent one stands out, the rest alternate.
TDeclaracaoGrid GradeInferior() {
    // The first lambda gives every row black text. The second picks the background, and the
    // trailing colour is passed to the declaration as it stands.
    return {{{"CONTA", "Conta Reduzida", 90},
             {"CONTAC", "Conta Completa", 110},
             {"NOME_COMPLETO", "Descrição", 260},
             {"BALCO_TCE", "Conta Contábil", 100},
             {"SITUACAO", "Situação", 100}},
            [](const TClientDataSet&, int) { return QColor(Qt::black); },
            [](const TClientDataSet& d, int linha) {
                // SITUACAO is trimmed before the comparison, so "ENVIADO " also counts. Every
                // other row alternates by index: row 0 and row 2 get the first shade, row 1 the
                // second.
                if (ValorLinhaGrid(d, linha, "SITUACAO").toString().trimmed() == QLatin1String("ENVIADO"))
                    return QColor(166, 202, 240);
                return linha % 2 == 0 ? QColor(239, 239, 230) : QColor(247, 247, 239);
            },
            QColor(247, 222, 156)};
}

} // namespace

// Builds the layout from top to bottom: the month label and the movement box, the upper list, the
// button row with the upper coordinate label, the lower list, the note and the lower coordinate
// label. carrega runs last because filtra and mostraCoordenadas need both grids and both labels.
TFrmContaConciliacao::TFrmContaConciliacao(TDM& dm, const QString& ENTIDADE, const QString& MES, QWidget* pai)
    : QDialog(pai), CdsSuperior(&dm.Conexao, "CdsSuperior"), CdsInferior(&dm.Conexao, "CdsInferior"), dm_(dm),
      escolha_(dm, ENTIDADE, MES) {
    setObjectName("FrmContaConciliacao");
    setWindowTitle("Gerador XML Zeltra (Versão " + VersaoExe() + ")");
    auto* v = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    auto* mes = new QLabel(TContaConciliacao::RotuloMes(MES), this);
    mes->setObjectName("lblMes");
    barra->addWidget(mes, 1);
    ckMovimento = new QCheckBox(QStringLiteral("Mostrar apenas contas com movimento ou pendências"), this);
    ckMovimento->setObjectName("ckMovimento");
    ckMovimento->setChecked(true);
    // AbreSuperior and AbreInferior both take the box's state, so toggling it reloads both lists.
    connect(ckMovimento, &QCheckBox::toggled, this, &TFrmContaConciliacao::carrega);
    barra->addWidget(ckMovimento);
    v->addLayout(barra);
    v->addWidget(montaLista(true), 1);

    auto* botoes = new QHBoxLayout;
    // Each call makes one push button wired to a member slot. The buttons appear in call order:
    // >>, >, <, <<.
    const auto botao = [&](const char* nome, const QString& texto, const QString& dica,
                           void (TFrmContaConciliacao::*f)()) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setToolTip(dica);
        connect(b, &QPushButton::clicked, this, f);
        botoes->addWidget(b);
    };
    botao("btnAdicionaTodas", ">>", QStringLiteral("Adicionar todas as Contas para Geração"),
          &TFrmContaConciliacao::adicionaTodas);
    botao("btnAdiciona", ">", QStringLiteral("Adicionar apenas a Conta selecionada para Geração"),
          &TFrmContaConciliacao::adicionaSelecionada);
    botao("btnRetira", "<", QStringLiteral("Retirar apenas a Conta selecionada da Geração"),
          &TFrmContaConciliacao::retiraSelecionada);
    botao("btnRetiraTodas", "<<", QStringLiteral("Retirar todas as Contas da Geração"),
          &TFrmContaConciliacao::retiraTodas);
    // This label is created after montaLista(true) has already connected the upper grid's row
    // changes. Until then mostraCoordenadas(true) finds a null label and returns.
    coordenadas_[0] = new QLabel(this);
    coordenadas_[0]->setObjectName("lblContaSuperior");
    botoes->addWidget(coordenadas_[0], 1);
    v->addLayout(botoes);

    v->addWidget(montaLista(false), 1);
    auto* nota = new QLabel(
        QStringLiteral("Para  gerar  novamente  o envio  de  uma Conta  já  gerada, \nclique com o "
                       "Botão Direito do Mouse sobre a Conta desejada\ne efetue o desbloqueio"),
        this);
    v->addWidget(nota);
    coordenadas_[1] = new QLabel(this);
    coordenadas_[1]->setObjectName("lblContaInferior");
    v->addWidget(coordenadas_[1]);

    // With ActionsContextMenu, the two actions added to the lower grid below become its
    // right-click menu. They are parented to the grid, so they go with it.
    TDBGrid* inferior = grades_[1];
    inferior->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* um = new QAction(QStringLiteral("1 - Desbloquear Conta selecionada para Geração do XML"), inferior);
    um->setObjectName("Desbloquear1");
    connect(um, &QAction::triggered, this, &TFrmContaConciliacao::desbloqueiaSelecionada);
    auto* todas = new QAction(QStringLiteral("2 - Desbloquear Todas para Geração do XML"), inferior);
    todas->setObjectName("Desbloquear2");
    connect(todas, &QAction::triggered, this, &TFrmContaConciliacao::desbloqueiaTodas);
    inferior->addAction(um);
    inferior->addAction(todas);
    // A double-click acts like the > button on the upper grid and like the < button on the lower
    // grid.
    connect(grades_[0], &QTableView::doubleClicked, this, &TFrmContaConciliacao::adicionaSelecionada);
    connect(grades_[1], &QTableView::doubleClicked, this, &TFrmContaConciliacao::retiraSelecionada);
    resize(1000, 660);
    // The first fill happens with the movement box checked and all filter edits empty.
    carrega();
}

// The grids are children deleted by the QDialog base destructor, which runs after the member
// datasets CdsSuperior and CdsInferior are already destroyed.
TFrmContaConciliacao::~TFrmContaConciliacao() {
    // the grids let go of the lists before they go
    grades_[0]->setDataSource(nullptr);
    grades_[1]->setDataSource(nullptr);
}

// Index n is 0 for the upper side and 1 for the lower side in filtros_, grades_ and coordenadas_.
// The three edits are, in order, reduced account, full account and description, with object names
// edFiltroSup0 to edFiltroSup2 or edFiltroInf0 to edFiltroInf2.
QWidget* TFrmContaConciliacao::montaLista(bool superior) {
    const int n = superior ? 0 : 1;
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    auto* campos = new QHBoxLayout;
    const QString rotulos[] = {QStringLiteral("Conta Reduzida"), QStringLiteral("Conta Completa"),
                               QStringLiteral("Descrição Completa")};
    for (int i = 0; i < 3; ++i) {
        campos->addWidget(new QLabel(rotulos[i], w));
        filtros_[n][i] = new QLineEdit(w);
        filtros_[n][i]->setObjectName(QStringLiteral("edFiltro%1%2").arg(superior ? "Sup" : "Inf").arg(i));
        // Any keystroke in any of the side's three edits refilters that side at once.
        connect(filtros_[n][i], &QLineEdit::textChanged, this, [this, superior] { filtra(superior); });
        campos->addWidget(filtros_[n][i]);
    }
    v->addLayout(campos);
    TClientDataSet& ds = superior ? CdsSuperior : CdsInferior;
    grades_[n] = new TDBGrid(w);
    grades_[n]->setObjectName(superior ? "gradeSuperior" : "gradeInferior");
    grades_[n]->setDataSource(&ds);
    grades_[n]->declara(superior ? GradeSuperior() : GradeInferior());
    // A change of current row refreshes only this side's coordinate label.
    connect(grades_[n]->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, superior](const QModelIndex&) { mostraCoordenadas(superior); });
    v->addWidget(grades_[n], 1);
    return w;
}

// The label text is built from BANCO, AGENCIA and CONTAC of the dataset's current row. The agency
// and account used for XML, each with its check digit, are appended only when the client row's
// CONTATCE, after trimming, is "S".
void TFrmContaConciliacao::mostraCoordenadas(bool superior) {
    TClientDataSet& c = superior ? CdsSuperior : CdsInferior;
    QLabel* l = coordenadas_[superior ? 0 : 1];
    // This is null while montaLista runs inside the constructor, before the label exists. An
    // inactive or empty dataset clears the label instead.
    if (!l)
        return;
    if (!c.active() || c.isEmpty()) {
        l->clear();
        return;
    }
    QString texto = "Banco: " + c.asString("BANCO") + "   Agência: " + c.asString("AGENCIA") +
                    "   Conta Completa:" + c.asString("CONTAC");
    // QrCliente is opened on demand because the CONTATCE flag is read from its current row.
    if (!dm_.QrCliente.active())
        dm_.QrCliente.open();
    if (dm_.QrCliente.asString("CONTATCE").trimmed() == QLatin1String("S"))
        texto += "   Agência TCE:" + c.asString("AGENCIA_XML") + " DV:" + c.asString("DVAGENCIA_XML") +
                 "   Conta TCE:" + c.asString("CONTA_XML") + " DV:" + c.asString("DV_CONTA_XML");
    l->setText(texto);
}

// The edit texts are read before checking whether the dataset is active. An inactive dataset
// returns without touching the grid or the label.
void TFrmContaConciliacao::filtra(bool superior) {
    const int n = superior ? 0 : 1;
    const QString conta = filtros_[n][0]->text(), contac = filtros_[n][1]->text(),
                  descricao = filtros_[n][2]->text();
    TClientDataSet& c = superior ? CdsSuperior : CdsInferior;
    if (!c.active())
        return;
    // The filter is removed only when all three texts are blank after trimming. Otherwise the
    // predicate captures copies of the untrimmed texts, so later typing has no effect until filtra
    // runs again.
    if (conta.trimmed().isEmpty() && contac.trimmed().isEmpty() && descricao.trimmed().isEmpty())
        c.setFiltro({});
    else
        c.setFiltro([conta, contac, descricao](const TClientDataSet& l) {
            return TContaConciliacao::PassaFiltro(l, conta, contac, descricao);
        });
    // Filtering can move or drop the current row, so the grid and the coordinate label are
    // refreshed together.
    grades_[n]->atualiza();
    mostraCoordenadas(superior);
}

// Both lists are reopened with the movement box's state, then filtra runs for each side. This
// makes the current edit texts act on the fresh rows and brings both labels up to date.
void TFrmContaConciliacao::carrega() {
    escolha_.AbreSuperior(CdsSuperior, ckMovimento->isChecked());
    escolha_.AbreInferior(CdsInferior, ckMovimento->isChecked());
    filtra(true);
    filtra(false);
}

// Sorts the list by CONTA, then looks for the account. The grid is refreshed so that it shows the
// row found.
void TFrmContaConciliacao::posiciona(TClientDataSet& c, TDBGrid* grade, const QString& conta) {
    c.setIndexFieldNames(QStringLiteral("CONTA"));
    // The account is looked up as a number. QString::toInt gives 0 for text that is not a number,
    // so such an account matches a CONTA of 0, if any.
    c.locate(QStringLiteral("CONTA"), {conta.toInt()});
    grade->atualiza();
}

// Hands the upper list's current account, trimmed, and its DTLAN date to escolha_.Adiciona. An
// empty answer means the account was taken.
bool TFrmContaConciliacao::adiciona() {
    const QString conta = CdsSuperior.asString("CONTA").trimmed();
    const QString recusa = escolha_.Adiciona(conta, CdsSuperior.fieldByName("DTLAN").toDate());
    if (recusa.isEmpty())
        return true;
    // A refusal text that starts with "Atenção" is shown as a warning; any other refusal is shown
    // as information.
    MensagemTitulo(recusa, windowTitle(), recusa.startsWith("Atenção") ? mtWarning : mtInformation);
    return false;
}

// The empty check runs first, so adiciona never reads a missing row.
void TFrmContaConciliacao::adicionaSelecionada() {
    if (!CdsSuperior.active() || CdsSuperior.isEmpty()) {
        MensagemTitulo(QStringLiteral("Não há registros para selecionar!!!"), windowTitle(), mtInformation);
        return;
    }
    // The account is saved before carrega, because reloading moves the cursor. After the reload,
    // posiciona finds the account in the lower list.
    const QString conta = CdsSuperior.asString("CONTA").trimmed();
    if (!adiciona())
        return;
    carrega();
    posiciona(CdsInferior, grades_[1], conta);
}

// The waiting form lives until the end of the method, so it covers the loop and the single reload.
void TFrmContaConciliacao::adicionaTodas() {
    if (!CdsSuperior.active() || CdsSuperior.isEmpty()) {
        MensagemTitulo(QStringLiteral("Não há registros para selecionar!!!"), windowTitle(), mtInformation);
        return;
    }
    TFrmAguarde aguarde(this);
    aguarde.mostra(QStringLiteral("Aguarde..."));
    // Walks CdsSuperior from first to eof and tries each row. A refused row shows its own message
    // and the loop goes on, so several refusals mean several messages. Nothing is reloaded until
    // the loop ends.
    for (CdsSuperior.first(); !CdsSuperior.eof(); CdsSuperior.next())
        adiciona();
    carrega();
}

// Removal is the mirror of adicionaSelecionada. On success the account is found again in the upper
// list.
void TFrmContaConciliacao::retiraSelecionada() {
    if (!CdsInferior.active() || CdsInferior.isEmpty()) {
        MensagemTitulo(QStringLiteral("Não há registros selecionados!!!"), windowTitle(), mtInformation);
        return;
    }
    const QString conta = CdsInferior.asString("CONTA").trimmed();
    // SITUACAO goes untrimmed to Retira, which decides whether the account may leave. A refusal
    // skips the reload.
    const QString recusa = escolha_.Retira(conta, CdsInferior.asString("SITUACAO"));
    if (!recusa.isEmpty()) {
        MensagemTitulo(recusa, windowTitle(), mtInformation);
        return;
    }
    carrega();
    posiciona(CdsSuperior, grades_[0], conta);
}

// The lower list only has to hold some row. RetiraTodas returns nothing here, so everything it
// does is followed by an unconditional reload.
void TFrmContaConciliacao::retiraTodas() {
    if (!CdsInferior.active() || CdsInferior.isEmpty()) {
        MensagemTitulo(QStringLiteral("Não há registros selecionados!!!"), windowTitle(), mtInformation);
        return;
    }
    escolha_.RetiraTodas();
    carrega();
}

// An empty lower list returns silently, with no message, unlike the move buttons.
void TFrmContaConciliacao::desbloqueiaSelecionada() {
    if (!CdsInferior.active() || CdsInferior.isEmpty())
        return;
    TFrmAguarde aguarde(this);
    aguarde.mostra();
    const QString recusa = escolha_.Desbloqueia(CdsInferior.asString("CONTA").trimmed());
    if (!recusa.isEmpty())
        MensagemTitulo(recusa, windowTitle(), mtInformation);
    // The lists are reloaded even after a refusal.
    carrega();
}

// Tries to unblock each row of CdsInferior in turn. Each refusal gets its own message, and one
// reload follows the loop.
void TFrmContaConciliacao::desbloqueiaTodas() {
    if (!CdsInferior.active() || CdsInferior.isEmpty())
        return;
    TFrmAguarde aguarde(this);
    aguarde.mostra(QStringLiteral("Aguarde..."));
    for (CdsInferior.first(); !CdsInferior.eof(); CdsInferior.next()) {
        const QString recusa = escolha_.Desbloqueia(CdsInferior.asString("CONTA").trimmed());
        if (!recusa.isEmpty())
            MensagemTitulo(recusa, windowTitle(), mtInformation);
    }
    carrega();
}
