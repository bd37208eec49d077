/*
 * Keeps at most one working screen in an MDI area. atual_ is a QPointer, so it turns null as soon
 * as that subwindow is deleted, here or through its own close. Buttons come from a table, are
 * stored by object name in botoes_ and are reached through botao(). Every path that opens
 * something calls FechaTelaAtual first and goes on only when no screen is left and no run is in
 * progress. Screens and the document viewer come from static registries filled through
 * RegistraTela and RegistraVisualizador, and the global FrmPrincipalZeltra points at the live
 * window.
 */
#include "core/ui/TFrmPrincipalZeltra.h"
#include "core/AvisoRodada.h"
#include "core/Configuracao.h"
#include "core/Funcoes.h"
#include "core/Globais.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "core/TImportaPlanoZeltra.h"
#include "core/TValoresConfiguracao.h"
#include "core/ui/TFrmConfiguracao.h"
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

TFrmPrincipalZeltra* FrmPrincipalZeltra = nullptr;

namespace {
// A function-local static is built on first use, so registering works whatever the order of static
// initialisation and before any window exists.
std::map<QString, TFrmPrincipalZeltra::FabricaTela>& fabricas() {
    static std::map<QString, TFrmPrincipalZeltra::FabricaTela> f;
    return f;
}
// Empty means no viewer: HabilitaBotoes then disables BTNXML, and BTNXMLClick returns at once.
std::function<void(QWidget*)>& visualizador() {
    static std::function<void(QWidget*)> v;
    return v;
}
const QString kTitulo = QStringLiteral("Atenção");
} // namespace

void CaptionForm(QWidget* formulario) {
    formulario->setWindowTitle(QStringLiteral("Zeltra (%1)").arg(VersaoExe()));
}

// A second registration for the same button replaces the first.
void TFrmPrincipalZeltra::RegistraTela(const QString& botao, FabricaTela fabrica) {
    fabricas()[botao] = std::move(fabrica);
}

void TFrmPrincipalZeltra::RegistraVisualizador(std::function<void(QWidget*)> abre) {
    visualizador() = std::move(abre);
}

TFrmPrincipalZeltra::TFrmPrincipalZeltra(const Opcoes& opcoes, QWidget* pai)
    : QMainWindow(pai), opcoes_(opcoes) {
    setObjectName("FrmPrincipalZeltra");
    // Set before anything else runs in the constructor; the destructor clears it only if it still
    // points here.
    FrmPrincipalZeltra = this;
    CaptionForm(this);
    resize(1280, 680);

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    auto* barra = new QVBoxLayout;
    layout->addLayout(barra);
    area_ = new QMdiArea(central);
    area_->setObjectName("AreaTelas");
    layout->addWidget(area_, 1);
    setCentralWidget(central);

    // Entries appear top to bottom in this order. Their names are the keys botao() looks up below,
    // and the connections dereference those results, so a renamed entry must be renamed there too.
    const struct {
        const char* nome;
        const char* texto;
        const char* dica;
    } kBotoes[] = {
        {"BTNCONFIG", "Configurações", "Configurações do módulo e códigos do Tribunal"},
        {"BTNPLANEJAMENTO", "Planejamento", "Arquivos do planejamento (PPA, LDO, LOA)"},
        {"BTNMOVIMENTOS", "Movimentos Mensais", "Arquivos mensais da contabilidade"},
        {"BTNLICITACAO", "Licitações", "Arquivos de licitações e contratos"},
        {"BTNANUAL", "Anual", "Arquivos anuais (balanços)"},
        {"BTNXML", "Abrir Arq. XML", "Visualizar e validar um arquivo XML"},
        {"BTNCOLETOR", "Coletor", "Programa coletor do Tribunal"},
        {"BTNPORTAL", "Portal", "Portal do Tribunal"},
        {"BTNSAIR", "Sair", "Encerrar o módulo"},
    };
    for (const auto& b : kBotoes)
        barra->addWidget(
            criaBotao(QString::fromLatin1(b.nome), QString::fromUtf8(b.texto), QString::fromUtf8(b.dica)));
    barra->addStretch(1);

    connect(botao("BTNCONFIG"), &QPushButton::clicked, this, &TFrmPrincipalZeltra::BTNCONFIGClick);
    connect(botao("BTNANUAL"), &QPushButton::clicked, this, &TFrmPrincipalZeltra::BTNANUALClick);
    connect(botao("BTNXML"), &QPushButton::clicked, this, &TFrmPrincipalZeltra::BTNXMLClick);
    connect(botao("BTNCOLETOR"), &QPushButton::clicked, this, &TFrmPrincipalZeltra::BTNCOLETORClick);
    connect(botao("BTNPORTAL"), &QPushButton::clicked, this, &TFrmPrincipalZeltra::BTNPORTALClick);
    connect(botao("BTNSAIR"), &QPushButton::clicked, this, &QWidget::close);
    // The factory is looked up when the button is clicked, through abreRegistrada, not when the
    // connection is made.
    for (const char* b : {"BTNPLANEJAMENTO", "BTNMOVIMENTOS", "BTNLICITACAO"}) {
        const QString nome = QString::fromLatin1(b);
        connect(botao(nome), &QPushButton::clicked, this, [this, nome] { abreRegistrada(nome); });
    }
    // A run on any screen switches the buttons off until it ends.
    DefineAvisoRodada([this](bool emRodada) { HabilitaBotoes(!emRodada); });

    // Found again by its object name in atualizaBarraStatus.
    auto* status = new QLabel(this);
    status->setObjectName("LblStatus");
    statusBar()->addPermanentWidget(status, 1);
    atualizaBarraStatus();
    // Runs before the window is shown, so any message it raises appears before the main window
    // does.
    importaPlano();
}

TFrmPrincipalZeltra::~TFrmPrincipalZeltra() {
    // Clears the run callback so that a run ending later does not call into a destroyed window.
    DefineAvisoRodada({});
    if (FrmPrincipalZeltra == this)
        FrmPrincipalZeltra = nullptr;
}

QPushButton* TFrmPrincipalZeltra::criaBotao(const QString& nome, const QString& texto, const QString& dica) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setMinimumSize(150, 42);
    // Stored under its object name; a repeated name would replace the earlier entry.
    botoes_[nome] = b;
    return b;
}

QPushButton* TFrmPrincipalZeltra::botao(const QString& nome) const {
    const auto it = botoes_.find(nome);
    return it == botoes_.end() ? nullptr : it->second;
}

void TFrmPrincipalZeltra::HabilitaBotoes(bool habilita) {
    // Screens of libraries not built yet stay disabled; procurement mode closes the others.
    auto existe = [](const char* b) { return fabricas().count(QString::fromLatin1(b)) > 0; };
    // Example: in procurement mode with no run, only BTNCONFIG, BTNCOLETOR and BTNXML (when a
    // viewer is registered) stay enabled, plus BTNLICITACAO when its screen is registered.
    const bool compras = opcoes_.compras;
    botao("BTNCONFIG")->setEnabled(habilita);
    botao("BTNPLANEJAMENTO")->setEnabled(habilita && !compras && existe("BTNPLANEJAMENTO"));
    botao("BTNMOVIMENTOS")->setEnabled(habilita && !compras && existe("BTNMOVIMENTOS"));
    botao("BTNLICITACAO")->setEnabled(habilita && existe("BTNLICITACAO"));
    botao("BTNANUAL")->setEnabled(habilita && !compras);
    botao("BTNPORTAL")->setEnabled(habilita && !compras);
    botao("BTNXML")->setEnabled(habilita && bool(visualizador()));
    // The collector may hold open the files a run writes.
    botao("BTNCOLETOR")->setEnabled(habilita);
}

void TFrmPrincipalZeltra::atualizaBarraStatus() {
    auto* status = findChild<QLabel*>("LblStatus");
    if (!status)
        return;
    QStringList partes;
    // Entity, year and database appear only once DM and its client record exist; otherwise the bar
    // holds just the user and the version.
    if (DM && DM->CADCLI)
        partes << DM->CADCLI->Nome() << QStringLiteral("Exercício: %1").arg(DM->Exercicio())
               << QStringLiteral("Banco: %1").arg(DM->Conexao.parametros().banco);
    // Falls back to the login when no user name is known. The parts are joined with "   |   ".
    partes << QStringLiteral("Usuário: %1").arg(vQORN_Usuario.isEmpty() ? vQORN_Login : vQORN_Usuario)
           << QStringLiteral("Versão: %1").arg(VersaoExe());
    status->setText(partes.join(QStringLiteral("   |   ")));
}

void TFrmPrincipalZeltra::importaPlano() {
    // Skipped without DM, without the client record, or without a reference folder.
    if (!DM || !DM->CADCLI || opcoes_.pastaReferencia.isEmpty())
        return;
    // Start-up goes on whatever happens here; a failed load writes nothing.
    try {
        // Only TErroBanco is caught here and reported as an error box; any other exception leaves
        // this method.
        const TResultadoPlano r =
            ImportaPlanoZeltra(DM->Conexao, DM->Estado(), DM->Exercicio().toInt(), opcoes_.pastaReferencia);
        if (!r.mensagem.isEmpty())
            MensagemTitulo(r.mensagem, kTitulo, mtWarning);
    } catch (const TErroBanco& e) {
        MensagemTitulo(QStringLiteral("Não foi possível carregar o plano de contas do Tribunal (%1):\r%2")
                           .arg(kArquivoPlanoZeltra, e.mensagem()),
                       kTitulo, mtError);
    }
}

void TFrmPrincipalZeltra::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // exibida_ makes the rest run on the first show only.
    if (exibida_)
        return;
    exibida_ = true;
    if (opcoes_.aoExibir)
        QTimer::singleShot(0, this, [this] {
            // A false result hides the window and ends the event loop with exit code 1.
            if (!opcoes_.aoExibir()) {
                hide();
                QApplication::exit(1);
                return;
            }
            // Refreshed afterwards, since the bar reads DM's values again.
            atualizaBarraStatus();
        });
}

void TFrmPrincipalZeltra::closeEvent(QCloseEvent* e) {
    // "Sair" and the close icon alike: a run on the stack is asked to stop and the window stays.
    FechaTelaAtual();
    // During a run the first close only asks the run to stop; the user has to close again once it
    // has ended.
    if (atual_ || EmRodada()) { // the screen refused to close
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

QWidget* TFrmPrincipalZeltra::telaAtual() const {
    return atual_ ? atual_->widget() : nullptr;
}

void TFrmPrincipalZeltra::FechaTelaAtual() {
    // A run still uses its screen (and the screens under a modal one): ask it to stop instead.
    if (EmRodada()) {
        PedeCancelamentoRodadas();
        return;
    }
    if (!atual_)
        return;
    QMdiSubWindow* janela = atual_;
    // Freed here, not later: the next screen may need what this one held.
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    // close() returns false when the screen ignored its close event; atual_ then stays set and the
    // screen keeps showing.
    if (janela->close()) {
        atual_ = nullptr;
        delete janela;
    }
}

// Takes ownership of tela: it is deleted at once if it cannot be shown.
void TFrmPrincipalZeltra::AbreTela(QWidget* tela) {
    FechaTelaAtual();
    if (atual_ || EmRodada()) { // the screen shown before kept itself open (pending changes)
        delete tela;
        return;
    }
    QMdiSubWindow* janela = area_->addSubWindow(tela);
    // Delete-on-close lets a screen closed by its own frame button free itself and null atual_
    // through the QPointer.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->setWindowTitle(tela->windowTitle());
    atual_ = janela;
    janela->showMaximized();
}

void TFrmPrincipalZeltra::abreRegistrada(const QString& nome) {
    const auto it = fabricas().find(nome);
    if (it == fabricas().end())
        return;
    // Closing before calling the factory frees the old screen before the new one is built. The
    // second FechaTelaAtual inside AbreTela then finds nothing open.
    FechaTelaAtual();
    if (!atual_ && !EmRodada())
        AbreTela(it->second(nullptr));
}

void TFrmPrincipalZeltra::BTNCONFIGClick() {
    if (!DM)
        return;
    FechaTelaAtual();
    if (!atual_ && !EmRodada())
        AbreTela(new TFrmConfiguracao(*DM));
}

void TFrmPrincipalZeltra::BTNANUALClick() {
    // This button only shows the warning; it opens no screen.
    MensagemTitulo(QStringLiteral("Esta versão ainda não está revisada para os layouts Anuais de %1! "
                                  "Verifique se já existem novas atualizações!")
                       .arg(vAnoLayoutLicitacao),
                   kTitulo, mtWarning);
}

void TFrmPrincipalZeltra::BTNXMLClick() {
    if (!visualizador())
        return;
    FechaTelaAtual();
    if (!atual_ && !EmRodada())
        visualizador()(this);
}

void TFrmPrincipalZeltra::BTNCOLETORClick() {
    const QString programa = ValorZeltra(Ini::kSecaoPath, Ini::kColetor).trimmed();
    if (programa.isEmpty()) {
        MensagemTitulo(QStringLiteral("Programa coletor não configurado!!!\rInforme-o em Configurações."),
                       kTitulo, mtWarning);
        return;
    }
    // isFile rejects a missing path or a folder. The program starts detached with its own folder
    // as the working directory, so it outlives this window.
    const QFileInfo info(programa);
    // Started directly, never through a shell.
    if (!info.isFile() || !QProcess::startDetached(info.absoluteFilePath(), {}, info.absolutePath()))
        MensagemTitulo(QStringLiteral("Não foi possível executar o programa coletor:\r%1").arg(programa),
                       kTitulo, mtWarning);
}

void TFrmPrincipalZeltra::BTNPORTALClick() {
    const QString endereco = ValorZeltra(Ini::kSecaoPath, kChavePortal).trimmed();
    const QUrl url = QUrl::fromUserInput(endereco);
    if (endereco.isEmpty() || !url.isValid() || !(url.scheme() == "http" || url.scheme() == "https")) {
        MensagemTitulo(
            QStringLiteral("Endereço do portal do Tribunal não configurado!!!\rInforme-o em Configurações."),
            kTitulo, mtWarning);
        return;
    }
    if (!QDesktopServices::openUrl(url))
        MensagemTitulo(QStringLiteral("Não foi possível abrir o endereço %1").arg(endereco), kTitulo,
                       mtWarning);
}
