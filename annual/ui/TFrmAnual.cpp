/*
 * Builds the "Contas Anuais" screen where the package type, the entity and the annual documents
 * are chosen, and runs the generation of the balances and precatory-map XML files. The screen is
 * also the run's channel: the generators call insere, defineEstadoLinha, defineProgresso,
 * adicionaLinhaLog and cancelado to fill the file log, the error memo and the two progress bars.
 * The chosen entity is kept in entidade_, which ComboTipoChange, editempresaExit and
 * btnPesquisaClick set through mostraEntidade or clear through limpaEntidade. btngerarClick reads
 * entidade_, the combo and the checked rows to prepare the run, while a TGuardaRodada locks the
 * inputs.
 */
#include "annual/ui/TFrmAnual.h"
#include "annual/GeraBalancos.h"
#include "annual/GeraMapaPrecatorios.h"
#include "annual/PreparaRodadaAnual.h"
#include "annual/RelatorioBalancos.h"
#include "components/ImprimeRelatorio.h"
#include "components/ui/TGuardaRodada.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/GravaArquivoXML.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/TErroZeltra.h"
#include "core/ui/TFrmAguarde.h"
#include "core/ui/TFrmPesquisaEmpresa.h"
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString kAtencao = QStringLiteral("Atenção");
// Row numbers of CkAnual, in the order the constructor adds the four documents.
enum { itemBalancos = 0, itemConcessao = 1, itemPrecatorios = 2, itemAtividades = 3 };
// Tooltip texts of a file-log row, indexed by the state kept in the row's UserRole;
// defineEstadoLinha clamps the index to 0..2.
const char* const kEstados[] = {"Dados incorretos no arquivo XML", "Arquivo Gerado com Sucesso",
                                "Arquivo sendo Preenchido"};
} // namespace

// principal_ is the caller's data module, kept by reference. dm_ is an auxiliary module this
// screen owns, built on the same connection.
TFrmAnual::TFrmAnual(TDM& dm, QWidget* pai)
    : QWidget(pai), principal_(dm), dm_(std::make_unique<TdmAuxiliar>(dm.Conexao)) {
    setObjectName(QStringLiteral("FrmAnual"));
    setWindowTitle(QStringLiteral("Contas Anuais"));
    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Gerar Arquivos XML - Contas Anuais"), this);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    layout->addWidget(titulo);

    auto* escolha = new QGridLayout;
    escolha->addWidget(new QLabel(QStringLiteral("Tipo de Pacote a ser gerado"), this), 0, 0);
    ComboTipo = new QComboBox(this);
    ComboTipo->setObjectName(QStringLiteral("ComboTipo"));
    ComboTipo->addItems({QStringLiteral("ISOLADO"), QStringLiteral("CONJUNTO")});
    // With no initial choice, the first pick always fires currentIndexChanged, so ComboTipoChange
    // decides entity visibility before any run.
    ComboTipo->setCurrentIndex(-1);
    escolha->addWidget(ComboTipo, 0, 1);
    auto* rotuloEntidade = new QLabel(QStringLiteral("Entidade"), this);
    escolha->addWidget(rotuloEntidade, 1, 0);
    editempresa = new QLineEdit(this);
    editempresa->setObjectName(QStringLiteral("editempresa"));
    // Digits only; an empty text is accepted and is handled in editempresaExit as "no entity".
    editempresa->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), editempresa));
    escolha->addWidget(editempresa, 1, 1);
    btnPesquisa = new QToolButton(this);
    btnPesquisa->setObjectName(QStringLiteral("btnPesquisa"));
    btnPesquisa->setText(QStringLiteral("..."));
    btnPesquisa->setToolTip(QStringLiteral("Consulta tabela de Vinculos"));
    escolha->addWidget(btnPesquisa, 1, 2);
    labelempresa = new QLabel(this);
    labelempresa->setObjectName(QStringLiteral("labelempresa"));
    escolha->addWidget(labelempresa, 1, 3);
    layout->addLayout(escolha);
    for (QWidget* w : {static_cast<QWidget*>(rotuloEntidade), static_cast<QWidget*>(editempresa),
                       static_cast<QWidget*>(btnPesquisa), static_cast<QWidget*>(labelempresa)})
        w->setVisible(false);
    // ComboTipoChange cannot reach the local label, so the lambda shows it whenever
    // ComboTipoChange has just shown the entity edit.
    connect(ComboTipo, &QComboBox::currentIndexChanged, this, [this, rotuloEntidade] {
        ComboTipoChange();
        rotuloEntidade->setVisible(editempresa->isVisible());
    });
    connect(editempresa, &QLineEdit::editingFinished, this, &TFrmAnual::editempresaExit);
    connect(btnPesquisa, &QToolButton::clicked, this, &TFrmAnual::btnPesquisaClick);

    painelEntidade = new QFrame(this);
    painelEntidade->setObjectName(QStringLiteral("painelEntidade"));
    auto* linhaEntidade = new QHBoxLayout(painelEntidade);
    NENTIDADE = new QLabel(painelEntidade);
    NENTIDADE->setObjectName(QStringLiteral("NENTIDADE"));
    linhaEntidade->addWidget(NENTIDADE);
    painelEntidade->setVisible(false);
    layout->addWidget(painelEntidade);

    layout->addWidget(new QLabel(QStringLiteral("Arquivos Anuais"), this));
    CkAnual = new QListWidget(this);
    CkAnual->setObjectName(QStringLiteral("CkAnual"));
    for (const QString& t :
         {QStringLiteral("BALANÇOS"),
          QStringLiteral("CONTRATOS DE CONCESSÃO (INTERAÇÃO DIRETA NO SITE DO ZELTRA)"),
          QStringLiteral("MAPA DE PRECATORIOS"),
          QStringLiteral("RELATÓRIO DE ATIVIDADES (INTERAÇÃO DIRETA NO SITE DO ZELTRA)")}) {
        auto* item = new QListWidgetItem(t, CkAnual);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // itemChanged also fires for check-state changes, which is how ticking a row reaches
    // itemMarcado.
    connect(CkAnual, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { itemMarcado(CkAnual->row(item)); });
    layout->addWidget(CkAnual);

    paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("paginas"));
    lstArqs = new QTreeWidget(this);
    lstArqs->setObjectName(QStringLiteral("lstArqs"));
    lstArqs->setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Regs."), QStringLiteral("Descrição")});
    lstArqs->setRootIsDecorated(false);
    paginas->addTab(lstArqs, QStringLiteral("Log Arquivos"));
    auto* erros = new QWidget(this);
    auto* layoutErros = new QVBoxLayout(erros);
    layoutErros->addWidget(new QLabel(QStringLiteral("Erros encontrados"), erros));
    Memo1 = new QPlainTextEdit(erros);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet(QStringLiteral("color: red; font-family: monospace;"));
    layoutErros->addWidget(Memo1);
    layoutErros->addWidget(new QPushButton(QStringLiteral("Imprimir Erros"), erros));
    paginas->addTab(erros, QStringLiteral("Log Erros"));
    layout->addWidget(paginas);

    auto* botoes = new QHBoxLayout;
    btngerar = new QPushButton(QStringLiteral("&Gerar Arquivos"), this);
    btngerar->setObjectName(QStringLiteral("btngerar"));
    btncancela = new QPushButton(QStringLiteral("Cancela&r"), this);
    btncancela->setObjectName(QStringLiteral("btncancela"));
    // Cancel and print appear only during a run and after a successful balances file,
    // respectively.
    btncancela->setVisible(false);
    BtnImp = new QPushButton(QStringLiteral("&Imprimir Balanços"), this);
    BtnImp->setObjectName(QStringLiteral("BtnImp"));
    BtnImp->setVisible(false);
    for (QPushButton* b : {btngerar, btncancela, BtnImp})
        botoes->addWidget(b);
    layout->addLayout(botoes);
    connect(btngerar, &QPushButton::clicked, this, &TFrmAnual::btngerarClick);
    connect(btncancela, &QPushButton::clicked, this, [this] { pedeCancelamento(); });
    connect(BtnImp, &QPushButton::clicked, this, &TFrmAnual::BtnImpClick);

    lblarqatu = new QLabel(QStringLiteral("Status"), this);
    lblarqatu->setObjectName(QStringLiteral("lblarqatu"));
    Progresso = new QProgressBar(this);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progtotal = new QProgressBar(this);
    Progtotal->setObjectName(QStringLiteral("Progtotal"));
    layout->addWidget(lblarqatu);
    layout->addWidget(Progresso);
    layout->addWidget(Progtotal);
    auto* legenda = new QHBoxLayout;
    for (const char* t : {"Arquivo Gerado com Sucesso", "Dados incorretos no arquivo XML",
                          "Problemas ao Recuperar os Dados", "Arquivo sendo Preenchido"})
        legenda->addWidget(new QLabel(QString::fromUtf8(t), this));
    layout->addLayout(legenda);
}

TFrmAnual::~TFrmAnual() = default;

// Resets the entity to none. It hides only the fixed-entity panel; the search widgets' visibility
// is left to ComboTipoChange.
void TFrmAnual::limpaEntidade() {
    labelempresa->clear();
    NENTIDADE->clear();
    painelEntidade->setVisible(false);
    entidade_.clear();
}

// escolha true means the user may pick among several entities. The name then shows beside the edit
// and the read-only panel stays hidden. Otherwise the panel shows the fixed entity.
void TFrmAnual::mostraEntidade(const QString& numero, const QString& nome, bool escolha) {
    entidade_ = numero;
    editempresa->setText(numero);
    labelempresa->setText(numero + QLatin1Char(' ') + nome);
    NENTIDADE->setText(numero + QLatin1Char(' ') + nome);
    painelEntidade->setVisible(!escolha);
}

// Only ISOLADO uses an entity. With one sending entity it is fixed and shown in the panel. With
// more than one, e.g. a count of 3, escolha becomes true and the edit, search button and label
// appear, preset to the client's entity. CONJUNTO leaves the entity empty and hidden.
void TFrmAnual::ComboTipoChange() {
    const bool isolado = ComboTipo->currentIndex() == paIsolado;
    bool escolha = false;
    limpaEntidade();
    if (isolado) {
        const auto [numero, nome] = dm_->EntidadeCliente();
        if (!numero.isEmpty()) {
            escolha = dm_->ContaEntidadesEnvio() > 1;
            mostraEntidade(numero, nome, escolha);
        }
    }
    for (QWidget* w : {static_cast<QWidget*>(editempresa), static_cast<QWidget*>(btnPesquisa),
                       static_cast<QWidget*>(labelempresa)})
        w->setVisible(escolha);
}

// An empty number clears the entity. A known number is shown and the panel made visible. An
// unknown one clears it, opens the search and returns focus to the edit.
void TFrmAnual::editempresaExit() {
    const QString numero = editempresa->text().trimmed();
    if (numero.isEmpty()) {
        limpaEntidade();
        return;
    }
    const QString nome = dm_->NomeEntidadeEnvio(numero);
    if (!nome.isEmpty()) {
        mostraEntidade(numero, nome, false);
        painelEntidade->setVisible(true);
        return;
    }
    limpaEntidade();
    btnPesquisaClick();
    editempresa->setFocus();
}

void TFrmAnual::btnPesquisaClick() {
    // The search dialog's dataset is reloaded with the send-entities query, so only entities that
    // may send are listed.
    TFrmPesquisaEmpresa pesquisa(principal_.Conexao, this);
    pesquisa.cdsLocEmpresa.close();
    pesquisa.cdsLocEmpresa.setCommandText(TdmAuxiliar::SqlEntidadesEnvio());
    pesquisa.cdsLocEmpresa.open();
    pesquisa.atualiza();
    const int r = Mensageiro().mostraTela({QStringLiteral("Pesquisa de Entidades"), {}, mtCustom},
                                          [&pesquisa] { return pesquisa.exec(); });
    // The entity is taken from the dataset's current row, and only when the dialog was accepted
    // and that dataset has rows.
    if (r == QDialog::Accepted && pesquisa.cdsLocEmpresa.active() && !pesquisa.cdsLocEmpresa.isEmpty()) {
        mostraEntidade(pesquisa.cdsLocEmpresa.asString(QStringLiteral("EMPRESA")),
                       pesquisa.cdsLocEmpresa.asString(QStringLiteral("NOME")), false);
        painelEntidade->setVisible(true);
    }
    if (editempresa->isEnabled())
        editempresa->setFocus();
}

// The two rows that must be done on the site can never stay checked. Ticking either one unchecks
// both and explains why.
void TFrmAnual::itemMarcado(int linha) {
    if (linha != itemConcessao && linha != itemAtividades)
        return;
    if (CkAnual->item(linha)->checkState() != Qt::Checked)
        return;
    // Without the blocker, the programmatic unchecks would emit itemChanged and re-enter this
    // method.
    const QSignalBlocker bloqueio(CkAnual);
    CkAnual->item(itemConcessao)->setCheckState(Qt::Unchecked);
    CkAnual->item(itemAtividades)->setCheckState(Qt::Unchecked);
    MensagemTitulo(
        QStringLiteral(
            "Esta opção deve ser efetuada via Interação Direta efetuando Login no site do Zeltra!"),
        kAtencao, mtInformation);
}

void TFrmAnual::btngerarClick() {
    // The run calls processEvents, so a second click could arrive mid-run; an active guard makes
    // it return at once.
    if (TGuardaRodada::Ativa(this))
        return;
    // While the guard lives, the listed inputs are locked and its cancel callback asks the run to
    // stop.
    TGuardaRodada guarda(*this, [this] { pedeCancelamento(); },
                         {btngerar, ComboTipo, editempresa, btnPesquisa, CkAnual, BtnImp});
    BtnImp->setVisible(false);
    Memo1->clear();
    lstArqs->clear();
    paginas->setCurrentIndex(0);
    retomaRodada();
    bool erroGeral = false;
    // Fim's destructor runs on every return below, including the early ones. It restores the
    // generate button and, after a cancel request, marks the last log row as cancelled and warns
    // once. It is declared after the guard, so it runs before the guard is released.
    struct Fim {
        TFrmAnual* t;
        ~Fim() {
            t->btngerar->setVisible(true);
            t->btncancela->setVisible(false);
            if (t->cancelamentoPedido()) {
                t->registraCancelamento(t->lstArqs->topLevelItemCount() - 1, t->lblarqatu->text());
                t->retomaRodada();
                MensagemTitulo(QStringLiteral("Operação Cancelada!!!"), kAtencao, mtWarning);
            }
        }
    } fim{this};

    if (!principal_.QrCliente.active())
        principal_.QrCliente.open();
    const int ano = vAno.toInt();
    // PreparaRodadaAnual checks the choices against the data; an empty result stops here with no
    // generation.
    const auto escolhas = PreparaRodadaAnual(*dm_, ComboTipo->currentIndex(), entidade_, vCNPJCliente, ano);
    if (!escolhas)
        return;
    Memo1->clear();
    lstArqs->clear();
    const bool balancos = CkAnual->item(itemBalancos)->checkState() == Qt::Checked;
    const bool precatorios = CkAnual->item(itemPrecatorios)->checkState() == Qt::Checked;
    if (!balancos && !precatorios) {
        MensagemTitulo(QStringLiteral("Nenhuma opção foi selecionada para Geração do XML!!!"), kAtencao,
                       mtWarning);
        return;
    }
    // Each chosen document adds 30 steps to the total bar, e.g. both give 60. insere advances it
    // by one per file, capped at the maximum. The floor of 1 keeps the bar from showing a busy
    // indicator.
    Progtotal->setMaximum(qMax(1, (balancos ? 30 : 0) + (precatorios ? 30 : 0)));
    Progtotal->setValue(0);
    btngerar->setVisible(false);
    btncancela->setVisible(true);
    bool gravouTudo = true;
    QString falha; // the failure that stopped the run, told in the closing box
    try {
        if (balancos) {
            const TResultadoAnual r = GeraBalancos(*dm_, *escolhas, *this);
            // A cancelled balances run returns at once; Fim shows the cancellation.
            if (r == TResultadoAnual::Cancelado)
                return;
            if (r == TResultadoAnual::Gravado) {
                BtnImp->setVisible(true);
            } else {
                // A document left out is an error of the run, never a success.
                gravouTudo = false;
                // With ano 2023 this logs "Diário não Finalizado em 31/12/2023!!!".
                adicionaLinhaLog(QStringLiteral("Diário não Finalizado em 31/12/%1!!!").arg(ano));
            }
        }
        // The precatory map is skipped if a cancel was requested during the balances.
        if (precatorios && !cancelamentoPedido())
            GeraMapaPrecatorios(*dm_, *escolhas, *this, erroGeral);
    } catch (const TErroArquivo& erro) {
        gravouTudo = false;
        adicionaLinhaLog(erro.mensagem());
        // File errors give a message with the notice appended, for the closing box.
        falha = erro.mensagemComAviso();
    } catch (const TErroZeltra& erro) {
        gravouTudo = false;
        adicionaLinhaLog(erro.mensagem());
        falha = erro.mensagem();
    }
    // A cancel ends without a result box, since Fim already warns.
    if (cancelamentoPedido())
        return;
    if (erroGeral || !gravouTudo) {
        // One box per failure: what stopped the run, then where the errors are listed.
        const QString resumo =
            QStringLiteral("Existem Arquivos Gerados com Erro!!!\nVerifique o Log de Erros!!!");
        // The failure that stopped the run, if any, comes before the summary in a single box. The
        // screen then turns to the "Log Erros" tab.
        MensagemTitulo(falha.isEmpty() ? resumo : falha + QStringLiteral("\n\n") + resumo, kAtencao, mtError);
        paginas->setCurrentIndex(1);
    } else {
        MensagemTitulo(QStringLiteral("Arquivos gerados com sucesso!"), kAtencao, mtInformation);
    }
}

void TFrmAnual::BtnImpClick() {
    // lista is local and the report points at it, so it must outlive ImprimeRelatorio, which it
    // does in this scope. The rows come from dm_->CdsImp as the balances run left them.
    TClientDataSet lista;
    PreparaRelatorioBalancos(dm_->CdsImp, lista);
    TRelatorio relatorio(QStringLiteral("Relatorio"), LayoutRelatorioBalancos());
    relatorio.TituloPDF = windowTitle();
    relatorio.DataSet = &lista;
    ImprimeRelatorio(relatorio, {});
}

void TFrmAnual::defineStatus(const QString& texto) {
    lblarqatu->setText(texto);
}

// Opens a file-log row named after the current status text. Its count column is Progresso's
// current maximum, i.e. the total last given to defineProgresso. It starts in the "being filled"
// state. The returned index is the handle the generator later passes to defineEstadoLinha.
int TFrmAnual::insere(const QString& descricao) {
    auto* item =
        new QTreeWidgetItem(lstArqs, {lblarqatu->text(), QString::number(Progresso->maximum()), descricao});
    item->setToolTip(0, QString::fromUtf8(kEstados[eslAndamento]));
    item->setData(0, Qt::UserRole, int(eslAndamento));
    Progresso->setValue(0);
    lstArqs->scrollToItem(item);
    // Lets the new row and the bars repaint while the generator keeps the thread busy.
    QApplication::processEvents();
    Progtotal->setValue(qMin(Progtotal->maximum(), Progtotal->value() + 1));
    return lstArqs->topLevelItemCount() - 1;
}

// An index with no row, e.g. -1 from an empty log, is ignored. A failed row has its description
// painted red; any other state restores the default colour.
void TFrmAnual::defineEstadoLinha(int linha, int estado) {
    if (QTreeWidgetItem* item = lstArqs->topLevelItem(linha)) {
        item->setData(0, Qt::UserRole, estado);
        item->setToolTip(0, QString::fromUtf8(kEstados[qBound(0, estado, 2)]));
        item->setForeground(2, estado == eslFalhou ? QBrush(Qt::red) : QBrush());
    }
}

// A total of 0 becomes 1 so the bar never shows a busy indicator, and the position is capped at
// the maximum.
void TFrmAnual::defineProgresso(int posicao, int total) {
    Progresso->setMaximum(qMax(1, total));
    Progresso->setValue(qMin(posicao, Progresso->maximum()));
}

void TFrmAnual::adicionaLinhaLog(const QString& texto) {
    Memo1->appendPlainText(texto);
}

// Every poll for cancellation also moves the file bar one step, capped, so the generators' polling
// doubles as progress.
bool TFrmAnual::cancelado() {
    Progresso->setValue(qMin(Progresso->maximum(), Progresso->value() + 1));
    return ICanalAnual::cancelado();
}

void TFrmAnual::processaMensagens() {
    QApplication::processEvents();
}

void TFrmAnual::zeraBarras() {
    Progresso->setValue(0);
    Progtotal->setValue(0);
}

// Resetting the pointer deletes any window already shown, so only one wait window exists. false
// just closes it.
void TFrmAnual::aguarde(bool mostrar) {
    if (!mostrar) {
        aguarde_.reset();
        return;
    }
    auto* janela = new TFrmAguarde(this);
    aguarde_.reset(janela);
    janela->mostra(QStringLiteral("Salvando Arquivo..."));
}

QString TFrmAnual::CAMINHO(const QString& A, const QString& B) {
    return ValorZeltra(A, B);
}

void TFrmAnual::SQL(const QString& NODE, const QString& S) {
    // Passes this screen as the channel, so the statement's log line reaches this screen's logs.
    dm_->SQL(*this, NODE, S);
}
