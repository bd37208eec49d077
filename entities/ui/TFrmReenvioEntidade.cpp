/*
 * Dialog that takes a month and an entity, runs TReenvioEntidade with itself as the run's progress
 * channel, and opens the file import and the marking screens. The constructor lays out the
 * selection row, the buttons, the current-file label, two progress bars, and a log tree with a
 * legend of line states. btngerarClick creates a TGuardaRodada over the inputs, swaps the generate
 * button for Cancel and calls Gera. During the run the ICanalReenvioEntidade overrides fill the
 * log tree, move the bars and show a wait window, pumping events so the screen stays live.
 * Afterwards the returned warnings are shown and focus goes to the field the result names.
 */
#include "entities/ui/TFrmReenvioEntidade.h"
#include "components/ui/TEvGauge.h"
#include "components/ui/TGuardaRodada.h"
#include "core/Funcoes.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/ui/TFrmAguarde.h"
#include "core/ui/TFrmPesquisaEmpresa.h"
#include "entities/ui/TFrmCarregaXML.h"
#include "entities/ui/TFrmRelacionaReenvio.h"
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

// Failed and done get their own icons; every other state, such as in progress, shows the reload
// icon.
QIcon iconeEstado(QWidget* w, int e) {
    switch (e) {
    case eslFalhou:
        return w->style()->standardIcon(QStyle::SP_MessageBoxCritical);
    case eslConcluida:
        return w->style()->standardIcon(QStyle::SP_DialogApplyButton);
    default:
        break;
    }
    return w->style()->standardIcon(QStyle::SP_BrowserReload);
}

} // namespace

TFrmReenvioEntidade::TFrmReenvioEntidade(TDM& dm, QWidget* pai) : QDialog(pai), dm_(dm) {
    setObjectName("FrmReenvioEntidade");
    auto* v = new QVBoxLayout(this);
    auto* titulo =
        new QLabel(QStringLiteral("Reenvio dos Cadastros Contábeis das Entidades (Exceto Prefeitura)"), this);
    titulo->setObjectName("lbltitulo");
    v->addWidget(titulo);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Mês de Referência"), this), 0, 0);
    RzMes = new QComboBox(this);
    RzMes->setObjectName("RzMes");
    RzMes->addItems(MesesReenvioEntidade());
    // No month starts chosen; index -1 reaches the run as month 0.
    RzMes->setCurrentIndex(-1);
    g->addWidget(RzMes, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Entidade"), this), 0, 1);
    auto* linhaEntidade = new QHBoxLayout;
    editempresa = new QLineEdit(this);
    editempresa->setObjectName("editempresa");
    editempresa->setMaximumWidth(80);
    // Watched so that leaving the number field checks it in eventFilter.
    editempresa->installEventFilter(this);
    btnconsultaPre = new QToolButton(this);
    btnconsultaPre->setObjectName("btnconsultaPre");
    btnconsultaPre->setText(QStringLiteral("..."));
    labelempresa = new QLabel(this);
    labelempresa->setObjectName("labelempresa");
    linhaEntidade->addWidget(editempresa);
    linhaEntidade->addWidget(btnconsultaPre);
    linhaEntidade->addWidget(labelempresa, 1);
    g->addLayout(linhaEntidade, 1, 1);
    v->addLayout(g);

    auto* botoes = new QHBoxLayout;
    RzBitBtn2 = new QPushButton(QStringLiteral("Carrega XML Entidades"), this);
    RzBitBtn2->setObjectName("RzBitBtn2");
    RzBitBtn3 = new QPushButton(QStringLiteral("Relaciona Cadastros"), this);
    RzBitBtn3->setObjectName("RzBitBtn3");
    btngerar = new QPushButton(QStringLiteral("Gerar arquivos"), this);
    btngerar->setObjectName("btngerar");
    // Shown in place of the generate button while the file is written.
    BtnCancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    BtnCancelar->setObjectName("BtnCancelar");
    BtnCancelar->hide();
    botoes->addWidget(RzBitBtn2);
    botoes->addWidget(RzBitBtn3);
    botoes->addStretch();
    botoes->addWidget(btngerar);
    botoes->addWidget(BtnCancelar);
    v->addLayout(botoes);

    lblarqatu = new QLabel(this);
    lblarqatu->setObjectName("lblarqatu");
    v->addWidget(lblarqatu);
    progresso = new QProgressBar(this);
    progresso->setObjectName("progresso");
    // A 0 to 1 range with value 0 shows an empty bar until barra sets real values.
    progresso->setRange(0, 1);
    progresso->setValue(0);
    v->addWidget(progresso);
    progtotal = new TEvGauge(this);
    progtotal->setObjectName("progtotal");
    v->addWidget(progtotal);

    auto* abas = new QTabWidget(this);
    lstArqs = new QTreeWidget(this);
    lstArqs->setObjectName("lstArqs");
    lstArqs->setRootIsDecorated(false);
    lstArqs->setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Regs."), QStringLiteral("Descrição")});
    auto* pagina = new QWidget(this);
    auto* pv = new QVBoxLayout(pagina);
    pv->addWidget(lstArqs);
    auto* legenda = new QHBoxLayout;
    // Two legend entries share the failed icon, since both kinds of error use eslFalhou.
    const std::pair<int, const char*> itens[] = {{eslConcluida, "Arquivo Gerado com Sucesso"},
                                                 {eslFalhou, "Dados incorretos no arquivo XML"},
                                                 {eslFalhou, "Problemas ao Recuperar os Dados"},
                                                 {eslAndamento, "Arquivo sendo Preenchido"}};
    for (const auto& [estado, texto] : itens) {
        auto* icone = new QLabel(pagina);
        icone->setPixmap(iconeEstado(this, estado).pixmap(16, 16));
        legenda->addWidget(icone);
        legenda->addWidget(new QLabel(QString::fromUtf8(texto), pagina));
    }
    legenda->addStretch();
    pv->addLayout(legenda);
    abas->addTab(pagina, QStringLiteral("Log Arquivos"));
    v->addWidget(abas, 1);

    // The global FrmCarregaXML points at the local dialog only while exec runs and is cleared once
    // it returns; CADASTRO "S" fixes the file kind to registers.
    abreCarregaXML = [this](QWidget* p) {
        TFrmCarregaXML tela(dm_, p);
        FrmCarregaXML = &tela;
        tela.CADASTRO = QStringLiteral("S");
        tela.exec();
        FrmCarregaXML = nullptr;
    };
    abreRelaciona = [this](QWidget* p) {
        TFrmRelacionaReenvio tela(dm_, p);
        tela.exec();
    };
    connect(btnconsultaPre, &QToolButton::clicked, this, &TFrmReenvioEntidade::btnconsultaPreClick);
    connect(btngerar, &QPushButton::clicked, this, &TFrmReenvioEntidade::btngerarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { pedeCancelamento(); });
    // The buttons go through the replaceable function members, and an empty function is ignored.
    connect(RzBitBtn2, &QPushButton::clicked, this, [this] {
        if (abreCarregaXML)
            abreCarregaXML(this);
    });
    connect(RzBitBtn3, &QPushButton::clicked, this, [this] {
        if (abreRelaciona)
            abreRelaciona(this);
    });
    resize(720, 520);
}

TFrmReenvioEntidade::~TFrmReenvioEntidade() = default;

void TFrmReenvioEntidade::showEvent(QShowEvent* e) {
    setWindowTitle(QStringLiteral("Gerador XML Zeltra (Vrs: ") + VersaoExe() + QStringLiteral(")"));
    QDialog::showEvent(e);
}

bool TFrmReenvioEntidade::eventFilter(QObject* o, QEvent* e) {
    // Leaving the field, not the window: switching windows or closing must not open the picker.
    if (o == editempresa && e->type() == QEvent::FocusOut && isVisible() &&
        static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
        editempresaExit();
    return QDialog::eventFilter(o, e);
}

void TFrmReenvioEntidade::btnconsultaPreClick() {
    TFrmPesquisaEmpresa pesquisa(dm_.Conexao, this);
    // The picker's query is replaced with the list of entities this re-send accepts.
    pesquisa.cdsLocEmpresa.setCommandText(SqlEntidadesReenvio());
    // Only an accepted picker with a current row sets the number; the label reads as the number, a
    // space and the name.
    if (pesquisa.exec() == QDialog::Accepted && pesquisa.cdsLocEmpresa.active() &&
        !pesquisa.cdsLocEmpresa.isEmpty()) {
        const QString empresa = pesquisa.cdsLocEmpresa.asString("EMPRESA").trimmed();
        editempresa->setText(empresa);
        labelempresa->setText(empresa + QLatin1Char(' ') + pesquisa.cdsLocEmpresa.asString("NOME"));
        Entidade = empresa;
    }
    // Focus returns to the number field only when it is enabled.
    if (editempresa->isEnabled())
        editempresa->setFocus();
}

void TFrmReenvioEntidade::editempresaExit() {
    if (editempresa->text().trimmed().isEmpty()) {
        labelempresa->clear();
        Entidade.clear();
        return;
    }
    const auto e = ConfereEntidadeReenvio(dm_.Conexao, editempresa->text());
    // An unknown number clears the entity and opens the picker in its place.
    if (!e) {
        labelempresa->clear();
        Entidade.clear();
        btnconsultaPreClick();
        return;
    }
    labelempresa->setText(e->rotulo());
    Entidade = e->empresa;
}

void TFrmReenvioEntidade::reject() {
    // The dialog closes only when TGuardaRodada does not refuse.
    if (!TGuardaRodada::Recusa(this))
        QDialog::reject();
}

void TFrmReenvioEntidade::btngerarClick() {
    // A second click while a run is active does nothing.
    if (TGuardaRodada::Ativa(this))
        return;
    TEscolhasReenvioEntidade escolhas;
    // The 0-based index becomes the month: the third item gives 3.
    escolhas.mes = RzMes->currentIndex() + 1;
    // The raw text of the field is sent, not Entidade.
    escolhas.entidade = editempresa->text();
    TResultadoReenvioEntidade r;
    {
        TGuardaRodada guarda(*this, [this] { pedeCancelamento(); },
                             {btngerar, RzMes, editempresa, btnconsultaPre, RzBitBtn2, RzBitBtn3});
        btngerar->hide();
        BtnCancelar->show();
        TReenvioEntidade gerador(dm_.Conexao);
        // Gera calls the channel methods below while it works and returns the warnings and the
        // focus target.
        r = gerador.Gera(escolhas, *this);
        BtnCancelar->hide();
        btngerar->show();
    }
    for (const TAvisoReenvio& a : r.avisos) {
        // Warnings marked atencao get a titled warning box; the rest a plain message.
        if (a.atencao)
            MensagemTitulo(a.texto, QStringLiteral("Atenção"), mtWarning);
        else
            Mensagem(a.texto);
    }
    if (r.foco == TResultadoReenvioEntidade::Foco::Mes)
        RzMes->setFocus();
    else if (r.foco == TResultadoReenvioEntidade::Foco::Entidade)
        editempresa->setFocus();
}

void TFrmReenvioEntidade::limpaLog() {
    lstArqs->clear();
}

void TFrmReenvioEntidade::arquivoAtual(const QString& nome) {
    lblarqatu->setText(nome);
}

int TFrmReenvioEntidade::adicionaLinha(const QString& nome, int registros, const QString& descricao) {
    // Pumping events here paints each new row during a long run; the returned index is what
    // defineEstadoLinha later receives.
    auto* item = new QTreeWidgetItem(lstArqs, {nome, QString::number(registros), descricao});
    lstArqs->scrollToItem(item);
    processaMensagens();
    return lstArqs->indexOfTopLevelItem(item);
}

void TFrmReenvioEntidade::defineEstadoLinha(int linha, int estado) {
    // A negative index or one past the last row finds no item and is ignored; the state is kept in
    // UserRole beside its icon.
    if (QTreeWidgetItem* item = linha >= 0 ? lstArqs->topLevelItem(linha) : nullptr) {
        item->setIcon(0, iconeEstado(this, estado));
        item->setData(0, Qt::UserRole, estado);
    }
}

// The screen has no error page: a log line is a row of the list, with the error image.
void TFrmReenvioEntidade::adicionaLinhaLog(const QString& texto) {
    // The current file label fills the name column, tying the error to the file being written.
    auto* item = new QTreeWidgetItem(lstArqs, {lblarqatu->text(), QString(), texto});
    item->setIcon(0, iconeEstado(this, eslFalhou));
    item->setData(0, Qt::UserRole, int(eslFalhou));
    lstArqs->scrollToItem(item);
}

void TFrmReenvioEntidade::processaMensagens() {
    // Lets repaints and a click on Cancel through while the run holds the event loop.
    QApplication::processEvents();
}

void TFrmReenvioEntidade::barra(int posicao, int maximo) {
    // The maximum is kept at least 1 and the position clamped to it: barra(5, 0) gives a 0 to 1
    // range at value 1.
    progresso->setRange(0, qMax(maximo, 1));
    progresso->setValue(qMin(posicao, qMax(maximo, 1)));
}

void TFrmReenvioEntidade::total(int posicao, int maximo) {
    progtotal->setMaxValue(maximo);
    progtotal->setProgress(posicao);
}

void TFrmReenvioEntidade::salvando(bool inicio) {
    if (inicio) {
        // A new wait window replaces any earlier one; repaint draws it at once because the run
        // returns to no event loop before saving, and reset closes it at the end.
        aguarde_ = std::make_unique<TFrmAguarde>(this);
        aguarde_->Label1->setText(QStringLiteral("Salvando Arquivo..."));
        aguarde_->show();
        aguarde_->repaint();
    } else {
        aguarde_.reset();
    }
}
