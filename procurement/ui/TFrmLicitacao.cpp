/*
 * Builds the generation screen in code and keeps the chosen entity in vEmpresa. It gathers the
 * checked document lines into the run's choices and runs a TRodadaLicitacao over them. The run
 * reports back through the channel methods at the end of the file, which write to the label, the
 * file list, the two bars and the error memo. The record-selection screen is reached through one
 * opener registered for the whole process. While a run is on, a guard disables the inputs and the
 * cancel button takes the generate button's grid cell.
 */
#include "procurement/ui/TFrmLicitacao.h"
#include "components/ImprimeListaErros.h"
#include "components/ImprimeRelatorio.h"
#include "components/TRelatorio.h"
#include "components/ui/ListaEstados.h"
#include "components/ui/TGuardaRodada.h"
#include "core/Mensagens.h"
#include "core/PacoteXML.h"
#include "core/TDM.h"
#include "core/ui/TFrmAguarde.h"
#include "core/ui/TFrmPesquisaEmpresa.h"
#include "procurement/GeradoresLicitacao.h"
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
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

// A bar with nothing to count shows empty, never the busy state that a maximum of 0 gives.
void MostraBarra(QProgressBar* barra, int posicao, int total) {
    // The value is clamped to 0..total. For example, position 7 of total 5 shows 5 of 5, and total
    // 0 gives a range of 0..1 with the value 0.
    barra->setRange(0, qMax(total, 1));
    barra->setValue(qBound(0, posicao, qMax(total, 0)));
    // Paints the bar now instead of waiting for the event loop, so progress shows while a run
    // keeps the loop busy.
    barra->repaint();
}

QLabel* Faixa(const QString& texto, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

namespace {
// A function-local static, so it is built on first use and shared by every screen. It stays empty
// until RegistraSelecao sets it.
std::function<void(TDM&, const QString&, QWidget*)>& AberturaSelecao() {
    static std::function<void(TDM&, const QString&, QWidget*)> abre;
    return abre;
}
} // namespace

// dm_ is held by reference, so the TDM must outlive the screen.
TFrmLicitacao::TFrmLicitacao(TDM& dm, bool compras, QWidget* pai) : TForm(pai), dm_(dm) {
    setObjectName(QStringLiteral("FrmLicitacao"));
    setWindowTitle(QStringLiteral("Gerar Arquivos XML - Licitação"));
    montaTela(compras);
}

TFrmLicitacao::~TFrmLicitacao() {
    // The wait window is deleted here by its owning pointer, before the base class deletes the
    // remaining child widgets.
    aguarde_.reset();
    // The box loses its focus while the screen goes: no look-up then.
    editempresa->disconnect(this);
}

void TFrmLicitacao::montaTela(bool compras) {
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = Faixa(QStringLiteral("Gerar Arquivos XML - Licitação"), this);
    raiz->addWidget(titulo);

    auto* entidade = new QHBoxLayout;
    entidade->addWidget(new QLabel(QStringLiteral("Entidade"), this));
    editempresa = new QLineEdit(this);
    editempresa->setObjectName(QStringLiteral("editempresa"));
    // "[0-9]*" accepts only digits, and also the empty text, which editempresaExit treats as
    // clearing the entity.
    editempresa->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), editempresa));
    // The filter lets eventFilter turn Enter and the arrow keys into focus moves.
    editempresa->installEventFilter(this);
    editempresa->setMaximumWidth(80);
    entidade->addWidget(editempresa);
    btnconsultaPre = new QToolButton(this);
    btnconsultaPre->setObjectName(QStringLiteral("btnconsultaPre"));
    btnconsultaPre->setText(QStringLiteral("..."));
    btnconsultaPre->setToolTip(QStringLiteral("Consulta tabela de Vinculos"));
    entidade->addWidget(btnconsultaPre);
    labelempresa = new QLabel(this);
    labelempresa->setObjectName(QStringLiteral("labelempresa"));
    // A long entity name is cut at the screen's edge instead of pushing the selection button off it.
    labelempresa->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    entidade->addWidget(labelempresa, 1);
    RzBitBtn3 = new QPushButton(QStringLiteral("Seleção de Cadastros para envio"), this);
    RzBitBtn3->setObjectName(QStringLiteral("RzBitBtn3"));
    // Checked once, when the screen is built, so an opener registered later does not enable a
    // screen that is already open.
    RzBitBtn3->setEnabled(bool(AberturaSelecao()));
    entidade->addWidget(RzBitBtn3);
    raiz->addLayout(entidade);

    raiz->addWidget(Faixa(QStringLiteral("Tipo de Arquivos"), this));
    RzCheckList1 = new QListWidget(this);
    RzCheckList1->setObjectName(QStringLiteral("RzCheckList1"));
    // A line's index i is both the key looked up in GeradoresLicitacao and the number escolhas
    // reports for it.
    const auto& linhas = LinhasDocumentosLicitacao();
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        auto* item = new QListWidgetItem(linhas[i].texto, RzCheckList1);
        // Lines starting with "//" are group headings: bold, never checkable and given no check
        // state, so escolhas never reports them.
        if (linhas[i].texto.startsWith(QStringLiteral("//"))) {
            item->setFlags(Qt::ItemIsEnabled);
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
            continue;
        }
        item->setCheckState(Qt::Unchecked);
        // Only lines with a generator are offered; with COMPRAS only the bidding documents.
        const bool oferecida = GeradoresLicitacao().count(int(i)) && (!compras || linhas[i].licitacao);
        // A line that is not offered gets no flags at all, so it shows greyed out, cannot be
        // checked and escolhas skips it.
        item->setFlags(oferecida ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::NoItemFlags);
    }
    raiz->addWidget(RzCheckList1);

    RzPageControl1 = new QTabWidget(this);
    RzPageControl1->setObjectName(QStringLiteral("RzPageControl1"));
    lstArqs = new QTreeWidget(RzPageControl1);
    lstArqs->setObjectName(QStringLiteral("lstArqs"));
    lstArqs->setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Regs."), QStringLiteral("Descrição")});
    lstArqs->setRootIsDecorated(false);
    lstArqs->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstArqs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // File names and counts are shown whole; the description takes what is left.
    lstArqs->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    lstArqs->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    lstArqs->header()->setStretchLastSection(true);
    RzPageControl1->addTab(lstArqs, QStringLiteral("Log Arquivos"));
    auto* erros = new QWidget(RzPageControl1);
    auto* le = new QVBoxLayout(erros);
    le->addWidget(new QLabel(QStringLiteral("Erros encontrados"), erros));
    Memo1 = new QPlainTextEdit(erros);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFont(QFont(QStringLiteral("Courier New")));
    Memo1->setStyleSheet(QStringLiteral("color: red;"));
    le->addWidget(Memo1);
    BitBtn1 = new QPushButton(QStringLiteral("Imprimir Erros"), erros);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    le->addWidget(BitBtn1);
    RzPageControl1->addTab(erros, QStringLiteral("Log Erros"));
    raiz->addWidget(RzPageControl1, 1);

    auto* rodape = new QGridLayout;
    // The cancel button lies under the generate button and shows during a run.
    BtnCancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    BtnCancelar->hide();
    rodape->addWidget(BtnCancelar, 0, 0);
    btngerar = new QPushButton(QStringLiteral("&Gerar Arquivos"), this);
    btngerar->setObjectName(QStringLiteral("btngerar"));
    // Shares cell (0, 0) with BtnCancelar; only one of the two is visible at a time.
    rodape->addWidget(btngerar, 0, 0);
    lblarqatu = new QLabel(this);
    lblarqatu->setObjectName(QStringLiteral("lblarqatu"));
    rodape->addWidget(lblarqatu, 0, 1);
    Progresso = new QProgressBar(this);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setValue(0);
    rodape->addWidget(Progresso, 1, 1);
    Progtotal = new QProgressBar(this);
    Progtotal->setObjectName(QStringLiteral("Progtotal"));
    Progtotal->setValue(0);
    rodape->addWidget(Progtotal, 2, 1);
    rodape->addLayout(LegendaEstados({{eslConcluida, QStringLiteral("Arquivo Gerado com Sucesso")},
                                      {eslFalhou, QStringLiteral("Dados incorretos no arquivo XML")},
                                      {eslFalhaLeitura, QStringLiteral("Problemas ao Recuperar os Dados")},
                                      {eslAndamento, QStringLiteral("Arquivo sendo Preenchido")},
                                      {eslSemRegistros, QStringLiteral("Nenhum Registro para Envio")}},
                                     this, 3),
                      3, 1);
    raiz->addLayout(rodape);

    // The filter swallows Return, so the look-up runs when focus leaves the box, which the
    // filter's focusNextChild causes.
    connect(editempresa, &QLineEdit::editingFinished, this, &TFrmLicitacao::editempresaExit);
    connect(btnconsultaPre, &QToolButton::clicked, this, &TFrmLicitacao::btnconsultaPreClick);
    connect(btngerar, &QPushButton::clicked, this, &TFrmLicitacao::btngerarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { pedeCancelamento(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmLicitacao::BitBtn1Click);
    connect(RzBitBtn3, &QPushButton::clicked, this, &TFrmLicitacao::RzBitBtn3Click);
}

void TFrmLicitacao::RegistraSelecao(std::function<void(TDM&, const QString&, QWidget*)> abre) {
    // Replaces any earlier opener for every screen, including ones already open.
    AberturaSelecao() = std::move(abre);
}

bool TFrmLicitacao::eventFilter(QObject* alvo, QEvent* e) {
    // Return, Enter and Down act like Tab, and Up like Shift+Tab. Returning true keeps these keys
    // from reaching the box.
    if (alvo == editempresa && e->type() == QEvent::KeyPress) {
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

void TFrmLicitacao::editempresaExit() {
    const QString numero = editempresa->text().trimmed();
    if (numero.isEmpty()) {
        labelempresa->clear();
        vEmpresa.clear();
        return;
    }
    // A non-empty name means the entity was found. vEmpresa then takes entidade.texto(), which is
    // not necessarily the typed text.
    const TEntidadeLicitacao entidade = EntidadeLicitacao(dm_, numero);
    if (!entidade.nome.isEmpty()) {
        vEmpresa = entidade.texto();
        labelempresa->setText(vEmpresa + QStringLiteral(" ") + entidade.nome);
        return;
    }
    labelempresa->clear();
    vEmpresa.clear();
    // An unknown number clears the entity and opens the search dialog, so the user can pick from
    // the list.
    btnconsultaPreClick();
}

void TFrmLicitacao::RzBitBtn3Click() {
    // Both checks are needed. For example, after an unknown number is typed and the search is
    // cancelled, the box still has text but vEmpresa is empty.
    if (editempresa->text().trimmed().isEmpty() || vEmpresa.isEmpty()) {
        mostraMensagem({QStringLiteral("Entidade não Informada!!!"), {}, mtWarning, mbOKOnly, -1});
        editempresa->setFocus();
        return;
    }
    // The button is disabled while no opener is set; this test also keeps an empty std::function
    // from being called, which would throw.
    if (AberturaSelecao())
        AberturaSelecao()(dm_, vEmpresa, this);
}

void TFrmLicitacao::btnconsultaPreClick() {
    TFrmPesquisaEmpresa pesquisa(dm_.Conexao, this);
    pesquisa.cdsLocEmpresa.setCommandText(
        QStringLiteral("SELECT * FROM TABEMPRESA WHERE (GERA_ZELTRA = 'S' OR EMPRESA = (SELECT "
                       "CADCLI.EMPRESA FROM CADCLI))"));
    // Only an accepted dialog with a current row changes the entity; cancelling keeps the previous
    // values.
    if (pesquisa.exec() == QDialog::Accepted && pesquisa.cdsLocEmpresa.active() &&
        !pesquisa.cdsLocEmpresa.isEmpty()) {
        const QString empresa = pesquisa.cdsLocEmpresa.asString("EMPRESA").trimmed();
        editempresa->setText(empresa);
        labelempresa->setText(empresa + QStringLiteral(" ") + pesquisa.cdsLocEmpresa.asString("NOME"));
        vEmpresa = empresa;
    }
    // A disabled box cannot usefully take focus, so focus is only returned when the box is
    // enabled.
    if (editempresa->isEnabled())
        editempresa->setFocus();
}

TEscolhasLicitacao TFrmLicitacao::escolhas() const {
    TEscolhasLicitacao e;
    // The run gets the typed text, not vEmpresa.
    e.empresa = editempresa->text();
    for (int i = 0; i < RzCheckList1->count(); ++i) {
        const QListWidgetItem* item = RzCheckList1->item(i);
        // Indices count the heading lines too. For example, a heading at 0 followed by one checked
        // document gives linhas {1}.
        if ((item->flags() & Qt::ItemIsUserCheckable) && item->checkState() == Qt::Checked)
            e.linhas.push_back(i);
    }
    return e;
}

void TFrmLicitacao::btngerarClick() {
    // A click while a run's guard is already active on this screen is ignored.
    if (TGuardaRodada::Ativa(this))
        return;
    // Read before the guard disables the controls.
    const TEscolhasLicitacao e = escolhas();
    bool ok = false;
    {
        // The inner block ends the run, the button swap and the guard before the focus check
        // below. Locals are destroyed in reverse order: rodada first, then fim, then guarda.
        TGuardaRodada guarda(*this, [this] { pedeCancelamento(); },
                             {btngerar, editempresa, btnconsultaPre, RzBitBtn3, RzCheckList1});
        btngerar->hide();
        BtnCancelar->show();
        // Swaps the buttons back however executa leaves the block, an exception included.
        struct TFim {
            TFrmLicitacao& t;
            ~TFim() {
                t.BtnCancelar->hide();
                t.btngerar->show();
            }
        } fim{*this};
        TRodadaLicitacao rodada(dm_, *this);
        ok = rodada.executa(e);
    }
    // By this point the guard has re-enabled the box. Focus goes to it only when a run failed and
    // no entity was typed.
    if (!ok && editempresa->text().trimmed().isEmpty())
        editempresa->setFocus();
}

void TFrmLicitacao::BitBtn1Click() {
    // Sends each line of the error memo, blank lines dropped.
    ImprimeListaErros(dm_, Memo1->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
}

// ---- The run channel -------------------------------------------------------------------------------

void TFrmLicitacao::defineRotulo(const QString& texto) {
    lblarqatu->setText(texto);
}

QString TFrmLicitacao::rotulo() const {
    return lblarqatu->text();
}

int TFrmLicitacao::adicionaLinha(const TLinhaArquivo& linha) {
    // Returns the new row's index, which later calls use to address the row.
    return AdicionaLinhaEstado(lstArqs, {linha.nome, linha.registros, linha.descricao}, linha.estado);
}

void TFrmLicitacao::defineEstadoLinha(int linha, int estado) {
    DefineEstadoLinha(lstArqs, linha, estado);
}

void TFrmLicitacao::defineNomeLinha(int linha, const QString& nome) {
    // A negative index is skipped here, and topLevelItem gives null past the end, so an unknown
    // row is left alone.
    if (QTreeWidgetItem* item = linha >= 0 ? lstArqs->topLevelItem(linha) : nullptr)
        item->setText(0, nome);
}

void TFrmLicitacao::mostraLinha(int linha) {
    MostraLinhaEstado(lstArqs, linha);
}

int TFrmLicitacao::quantidadeLinhas() const {
    return lstArqs->topLevelItemCount();
}

void TFrmLicitacao::defineProgresso(int posicao, int total) {
    // Keeps the total as given, with a negative total stored as 0, because the bar's own maximum
    // is at least 1. For example, total 0 makes totalProgresso report 0 while the bar's range is
    // 0..1.
    totalProgresso_ = qMax(total, 0);
    MostraBarra(Progresso, posicao, total);
}

int TFrmLicitacao::posicaoProgresso() const {
    // Returns the value after MostraBarra's clamping, not necessarily the position that was passed
    // in.
    return Progresso->value();
}

int TFrmLicitacao::totalProgresso() const {
    return totalProgresso_;
}

void TFrmLicitacao::defineProgressoTotal(int posicao, int total) {
    MostraBarra(Progtotal, posicao, total);
}

void TFrmLicitacao::limpa() {
    lstArqs->clear();
    Memo1->clear();
}

void TFrmLicitacao::adicionaLinhaLog(const QString& texto) {
    Memo1->appendPlainText(texto);
}

QString TFrmLicitacao::textoLog() const {
    return Memo1->toPlainText();
}

void TFrmLicitacao::mostraAba(int aba) {
    RzPageControl1->setCurrentIndex(aba);
}

void TFrmLicitacao::processaMensagens() {
    // Handles pending events during a run, which is how a click on the cancel button gets through.
    QApplication::processEvents();
}

void TFrmLicitacao::aguarde(const QString& texto) {
    // Empty text closes the wait window; any other text reuses the open window or creates one
    // first.
    if (texto.isEmpty()) {
        aguarde_.reset();
        return;
    }
    if (!aguarde_)
        aguarde_ = std::make_unique<TFrmAguarde>(this);
    aguarde_->mostra(texto);
}

int TFrmLicitacao::mostraMensagem(const TPedidoMensagem& pedido) {
    return Mensageiro().mostra(pedido);
}
