/*
 * Loads or deletes one entity's XML data of a given file type and month. Inserir or Excluir sets
 * operacao_ and enables the inputs. For an insertion, btnlocalClick prepares a temporary copy of
 * the chosen file and shows it in the memo. StatusXML marks which of the 14 months already hold
 * data. BtnOkClick checks the inputs, asks VerificaInicioCarga, validates an insertion, confirms,
 * and runs TCarregaXMLEntidade inside a TGuardaRodada with a wait window. BtnCancelClick either
 * resets to the idle state or closes. Tag 2, set before the first show, switches the screen to the
 * previous year.
 */
#include "entities/ui/TFrmCarregaXML.h"
#include "components/ui/TGuardaRodada.h"
#include "components/ui/TMemoLinhas.h"
#include "core/Configuracao.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/TValidadorXSD.h"
#include "core/ui/TFrmAguarde.h"
#include "core/ui/TFrmPesquisaEmpresa.h"
#include "entities/TCarregaXMLEntidade.h"
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Global handle to the open instance; the destructor clears it only when it still points at that
// instance.
TFrmCarregaXML* FrmCarregaXML = nullptr;

namespace {
const QString kAtencao = QStringLiteral("Atenção");
}

TFrmCarregaXML::TFrmCarregaXML(TDM& dm, QWidget* pai) : QDialog(pai), dm_(dm) {
    setObjectName("FrmCarregaXML");
    setWindowTitle(QStringLiteral("Carregar XML das Entidades"));
    auto* v = new QVBoxLayout(this);
    PnTitulo = new QLabel(QStringLiteral("   Carregar XML das Entidades (exceto Prefeitura)"), this);
    PnTitulo->setObjectName("PnTitulo");
    v->addWidget(PnTitulo);
    auto* barra = new QHBoxLayout;
    BtnIncluir = new QToolButton(this);
    BtnIncluir->setObjectName("BtnIncluir");
    BtnIncluir->setText(QStringLiteral("&Inserir"));
    BtnExcluir = new QToolButton(this);
    BtnExcluir->setObjectName("BtnExcluir");
    BtnExcluir->setText(QStringLiteral("&Excluir"));
    barra->addWidget(BtnIncluir);
    barra->addWidget(BtnExcluir);
    barra->addStretch();
    v->addLayout(barra);

    auto* g = new QGridLayout;
    ArqRef = new QComboBox(this);
    ArqRef->setObjectName("ArqRef");
    ArqRef->addItems({QStringLiteral("CADASTROS CONTÁBEIS"), QStringLiteral("CONTAS CONTÁBEIS"),
                      QStringLiteral("CONTAS CORRENTES")});
    // No type is chosen at the start, so StatusXML keeps the months panel hidden and BtnOkClick
    // asks for a type.
    ArqRef->setCurrentIndex(-1);
    MesRef = new QComboBox(this);
    MesRef->setObjectName("MesRef");
    MesRef->addItems({"JANEIRO", "FEVEREIRO", QStringLiteral("MARÇO"), "ABRIL", "MAIO", "JUNHO", "JULHO",
                      "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO",
                      QStringLiteral("13º ENCERRAMENTO PARCIAL"), QStringLiteral("14º ENCERRAMENTO FINAL")});
    MesRef->setMaxVisibleItems(14);
    MesRef->setCurrentIndex(-1);
    EdtEntidade = new QLineEdit(this);
    EdtEntidade->setObjectName("EdtEntidade");
    LblEntidade = new QLabel(this);
    LblEntidade->setObjectName("LblEntidade");
    LblEntidade->setStyleSheet("color: blue");
    LocEmpresa = new QToolButton(this);
    LocEmpresa->setObjectName("LocEmpresa");
    LocEmpresa->setText(QStringLiteral("..."));
    EdtLocal = new QLineEdit(this);
    EdtLocal->setObjectName("EdtLocal");
    EdtLocal->setReadOnly(true);
    btnlocal = new QPushButton(QStringLiteral("..."), this);
    btnlocal->setObjectName("btnlocal");
    g->addWidget(new QLabel(QStringLiteral("Tipo de Arquivo"), this), 0, 0);
    g->addWidget(ArqRef, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Mês de Referência"), this), 1, 0);
    g->addWidget(MesRef, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Entidade"), this), 2, 0);
    g->addWidget(EdtEntidade, 2, 1);
    g->addWidget(LocEmpresa, 2, 2);
    g->addWidget(LblEntidade, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Arquivo XML"), this), 3, 0);
    g->addWidget(EdtLocal, 3, 1);
    g->addWidget(btnlocal, 3, 2);
    v->addLayout(g);

    PMeses = new QFrame(this);
    PMeses->setObjectName("PMeses");
    auto* pm = new QHBoxLayout(PMeses);
    LBL = new QLabel(PMeses);
    LBL->setObjectName("LBL");
    pm->addWidget(LBL);
    // The labels read 01 to 14 and are stored in month order, so StatusXML finds month m at Meses
    // index m-1.
    for (int m = 1; m <= 14; ++m) {
        auto* l = new QLabel(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), PMeses);
        l->setObjectName(QStringLiteral("Mes%1").arg(m, 2, 10, QLatin1Char('0')));
        Meses << l;
        pm->addWidget(l);
    }
    PMeses->hide();
    v->addWidget(PMeses);

    MemoXml = new TMemoLinhas(this);
    MemoXml->setObjectName("MemoXml");
    QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixa.setBold(true);
    MemoXml->setFont(fixa);
    v->addWidget(MemoXml, 1);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    BtnOk = new QPushButton(QStringLiteral("&Confirmar"), this);
    BtnOk->setObjectName("BtnOk");
    BtnCancel = new QPushButton(QStringLiteral("Fecha&r"), this);
    BtnCancel->setObjectName("BtnCancel");
    rodape->addWidget(BtnOk);
    rodape->addWidget(BtnCancel);
    v->addLayout(rodape);
    // Every input stays disabled until Inserir or Excluir picks an operation.
    habilitaEntradas(false, false);

    // The choosers are replaceable callables, and every caller treats an unset one like a
    // cancelled dialog that returned empty text.
    escolheArquivo = [this] { return QFileDialog::getOpenFileName(this, {}, {}, QStringLiteral("*.xml")); };
    escolheEsquema = [this] { return QFileDialog::getOpenFileName(this, {}, {}, QStringLiteral("*.XSD")); };
    escolhePasta = [this] {
        return QFileDialog::getExistingDirectory(
            this, QStringLiteral("Selecione a Pasta onde os arquivos XML serão salvos"));
    };
    connect(BtnIncluir, &QToolButton::clicked, this, &TFrmCarregaXML::btnincluirClick);
    connect(BtnExcluir, &QToolButton::clicked, this, &TFrmCarregaXML::BtnExcluirClick);
    connect(EdtEntidade, &QLineEdit::editingFinished, this, &TFrmCarregaXML::EdtEntidadeExit);
    // Any change of type or month redraws the loaded-months panel.
    connect(ArqRef, &QComboBox::currentIndexChanged, this, &TFrmCarregaXML::StatusXML);
    connect(MesRef, &QComboBox::currentIndexChanged, this, &TFrmCarregaXML::StatusXML);
    pesquisaEntidade = [this] {
        TFrmPesquisaEmpresa pesquisa(dm_.Conexao, this);
        // XMLANTERIOR is read when the search opens, so the previous-year mode set in FormShow
        // already limits the entity list.
        pesquisa.cdsLocEmpresa.setCommandText(SqlEntidadesCarga(XMLANTERIOR));
        // A cancelled search, or one with no selected row, returns empty text, and LocEmpresaClick
        // then leaves the entity unchanged.
        if (pesquisa.exec() == QDialog::Accepted && pesquisa.cdsLocEmpresa.active() &&
            !pesquisa.cdsLocEmpresa.isEmpty())
            return pesquisa.cdsLocEmpresa.asString("EMPRESA").trimmed();
        return QString();
    };
    connect(LocEmpresa, &QToolButton::clicked, this, &TFrmCarregaXML::LocEmpresaClick);
    connect(btnlocal, &QPushButton::clicked, this, &TFrmCarregaXML::btnlocalClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmCarregaXML::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmCarregaXML::BtnCancelClick);
}

TFrmCarregaXML::~TFrmCarregaXML() {
    if (FrmCarregaXML == this)
        FrmCarregaXML = nullptr;
}

void TFrmCarregaXML::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // FormShow runs only on the first show, so Tag must hold its value before the dialog first
    // appears.
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

bool TFrmCarregaXML::executando() const {
    return TGuardaRodada::Ativa(this);
}

void TFrmCarregaXML::reject() {
    if (!TGuardaRodada::Recusa(this))
        QDialog::reject();
}

void TFrmCarregaXML::FormShow() {
    // Only Tag 2 turns on previous-year mode; in that mode deletion is not offered at all.
    if (Tag != 2)
        return;
    XMLANTERIOR = true;
    PnTitulo->setText(QStringLiteral("   Carregar XML do exercício anterior"));
    BtnExcluir->hide();
}

void TFrmCarregaXML::habilitaEntradas(bool sim, bool arquivo) {
    for (QWidget* w : std::initializer_list<QWidget*>{MesRef, ArqRef, EdtEntidade, LocEmpresa})
        w->setEnabled(sim);
    // The file path and its button open only for an insertion, because a deletion reads no file.
    EdtLocal->setEnabled(sim && arquivo);
    btnlocal->setEnabled(sim && arquivo);
}

void TFrmCarregaXML::btnincluirClick() {
    operacao_ = QStringLiteral("I");
    habilitaEntradas(true, true);
    BtnOk->setEnabled(true);
    BtnIncluir->setEnabled(false);
    BtnExcluir->setEnabled(false);
    BtnCancel->setText(QStringLiteral("Cancela&r"));
    // A previous-year load is fixed to index 2, CONTAS CORRENTES.
    if (XMLANTERIOR) {
        ArqRef->setCurrentIndex(2);
        ArqRef->setEnabled(false);
    }
    // This check runs after the previous-year one, so when both apply, index 0 (CADASTROS
    // CONTÁBEIS) wins.
    if (CADASTRO == QLatin1String("S")) {
        ArqRef->setEnabled(false);
        ArqRef->setCurrentIndex(0);
    }
    // From exercise 2010, a previous-year load is fixed to index 13, the final closing (14º
    // ENCERRAMENTO FINAL).
    if (XMLANTERIOR && dm_.Exercicio().toInt() >= 2010) {
        MesRef->setCurrentIndex(13);
        MesRef->setEnabled(false);
    }
}

void TFrmCarregaXML::BtnExcluirClick() {
    operacao_ = QStringLiteral("E");
    habilitaEntradas(true, false);
    BtnOk->setEnabled(true);
    BtnIncluir->setEnabled(false);
    BtnExcluir->setEnabled(false);
    BtnCancel->setText(QStringLiteral("Cancela&r"));
    if (CADASTRO == QLatin1String("S")) {
        ArqRef->setEnabled(false);
        ArqRef->setCurrentIndex(0);
    }
}

void TFrmCarregaXML::EdtEntidadeExit() {
    // Leaving the field empty does nothing, so tabbing through it opens no search.
    if (EdtEntidade->text().trimmed().isEmpty())
        return;
    const TEntidadeCarga e = ProcuraEntidadeCarga(dm_, EdtEntidade->text(), XMLANTERIOR);
    // An entity that reports to another institution only draws a warning; its name is still shown
    // and it stays selected.
    if (e.encontrada) {
        if (e.outraQueCliente)
            MensagemTitulo(
                QStringLiteral("É necessário carregar somente as entidades que prestam contas por esta "
                               "instituição!"),
                kAtencao, mtWarning);
        LblEntidade->setText(e.nome);
    } else {
        // An unknown code opens the search instead. The return skips StatusXML here because
        // LocEmpresaClick already calls it.
        LblEntidade->clear();
        LocEmpresaClick();
        return;
    }
    StatusXML();
}

void TFrmCarregaXML::LocEmpresaClick() {
    const QString escolhida = pesquisaEntidade ? pesquisaEntidade() : QString();
    // An empty pick keeps whatever code was typed before.
    if (!escolhida.isEmpty()) {
        EdtEntidade->setText(escolhida);
        LblEntidade->setText(ProcuraEntidadeCarga(dm_, escolhida, XMLANTERIOR).nome);
    }
    if (EdtEntidade->isEnabled())
        EdtEntidade->setFocus();
    StatusXML();
}

void TFrmCarregaXML::StatusXML() {
    // The panel appears only when type, month and entity are all given.
    if (ArqRef->currentIndex() < 0 || MesRef->currentIndex() < 0 || EdtEntidade->text().trimmed().isEmpty()) {
        PMeses->hide();
        return;
    }
    PMeses->show();
    // The combo index is cast straight to the enum, so the items' order must follow
    // TTipoArquivoCarga.
    const auto tipo = static_cast<TTipoArquivoCarga>(ArqRef->currentIndex());
    LBL->setText(tipo == TTipoArquivoCarga::Cadastros ? QStringLiteral("Meses Carregados (Cadastros)")
                 : tipo == TTipoArquivoCarga::ContasContabeis
                     ? QStringLiteral("Meses Carregados (Conta-Contábil)")
                     : QStringLiteral("Meses Carregados (Conta-Corrente)"));
    const QList<int> carregados = MesesCarregados(dm_, EdtEntidade->text(), tipo, XMLANTERIOR);
    // Months 13 and 14 are the two closings; a loaded month shows white on green, the others black
    // on grey.
    for (int m = 1; m <= 14; ++m) {
        const bool sim = carregados.contains(m);
        QLabel* l = Meses.at(m - 1);
        l->setProperty("carregado", sim);
        l->setStyleSheet(sim ? "color: white; background: green" : "color: black; background: lightgray");
    }
}

void TFrmCarregaXML::btnlocalClick() {
    const QString arquivo = escolheArquivo ? escolheArquivo() : QString();
    if (arquivo.isEmpty())
        return;
    // The file is prepared into the temporary folder for the current exercise. On an error,
    // EdtLocal and preparado_ keep their previous values.
    const TArquivoPreparado p = PreparaArquivoEntidade(arquivo, temporaria_.path(), dm_.Exercicio().toInt());
    if (!p.erro.isEmpty()) {
        MensagemTitulo(p.erro, kAtencao, mtWarning);
        return;
    }
    EdtLocal->setText(arquivo);
    preparado_ = p;
    // The prepared file's bytes, decoded a line at a time as they are drawn.
    QFile copia(p.copia);
    // An unreadable copy leaves the memo empty instead of failing.
    const QByteArray bytes = copia.open(QIODevice::ReadOnly) ? copia.readAll() : QByteArray();
    MemoXml->setBytes(bytes, DecodificadorXML(bytes));
}

QString TFrmCarregaXML::pastaXSD() {
    // The folder comes from the configuration; when it is unset or no longer exists, the user is
    // asked. The answer is stored with a trailing slash, and a cancelled choice returns empty
    // text.
    QString pasta = ValorZeltra(Ini::kSecaoPath, Ini::kXsdOficial).trimmed();
    if (pasta.isEmpty() || !QDir(pasta).exists()) {
        pasta = escolhePasta ? escolhePasta() : QString();
        if (!pasta.isEmpty())
            GravaValorZeltra(Ini::kSecaoPath, Ini::kXsdOficial, QDir(pasta).path() + "/");
    }
    return pasta;
}

bool TFrmCarregaXML::valida() {
    const int exercicio = dm_.Exercicio().toInt();
    bool semEsquema = false;
    // semEsquema signals that the folder had no schema for this file; the message is then shown,
    // and the user may pick an XSD directly.
    QString erro = ValidaArquivoEntidade(preparado_, pastaXSD(), XMLANTERIOR, exercicio, {}, &semEsquema);
    if (semEsquema) {
        MensagemTitulo(erro, kAtencao, mtWarning);
        const QString esquema = escolheEsquema ? escolheEsquema() : QString();
        // Without a schema the file must still parse; the load's own checks refuse the rest.
        erro = esquema.isEmpty() ? VerificaArquivoEntidade(preparado_)
                                 : ValidaArquivoEntidade(preparado_, {}, XMLANTERIOR, exercicio, esquema);
    }
    // Any remaining error text refuses the file. The caller adds its own cancellation message
    // after this one.
    if (!erro.isEmpty()) {
        MensagemTitulo(erro, kAtencao, mtWarning);
        return false;
    }
    return true;
}

void TFrmCarregaXML::BtnOkClick() {
    // Clicks that arrive while a load is running are ignored.
    if (executando())
        return;
    if (ArqRef->currentIndex() < 0) {
        MensagemTitulo(QStringLiteral("Informe o Tipo de Arquivo!!!"), kAtencao, mtWarning);
        ArqRef->setFocus();
        return;
    }
    if (MesRef->currentIndex() < 0) {
        MensagemTitulo(QStringLiteral("Informe o Mês de Referência!!!"), kAtencao, mtWarning);
        MesRef->setFocus();
        return;
    }
    if (EdtEntidade->text().trimmed().isEmpty()) {
        MensagemTitulo(QStringLiteral("Informe a Entidade do QORN!!!"), kAtencao, mtWarning);
        EdtEntidade->setFocus();
        return;
    }
    TEscolhasCarga e;
    e.tipo = static_cast<TTipoArquivoCarga>(ArqRef->currentIndex());
    // The month number is the index plus 1, so the two closing items become months 13 and 14.
    e.mes = MesRef->currentIndex() + 1;
    e.entidade = EdtEntidade->text();
    e.anterior = XMLANTERIOR;
    e.excluir = operacao_ == QLatin1String("E");
    const QString tipoTexto = ArqRef->currentText();
    const QString mesTexto = MesRef->currentText();
    // The entity's court code (and a transaction left open) refuse the run before any question.
    const QString recusa = VerificaInicioCarga(dm_, e);
    if (!recusa.isEmpty()) {
        MensagemTitulo(recusa, kAtencao, mtWarning);
        EdtEntidade->setFocus();
        return;
    }
    if (e.excluir) {
        if (MensagemTitulo(QStringLiteral("Deseja realmente excluir os registros de ") + tipoTexto +
                               QStringLiteral(" referente ao mês de ") + mesTexto +
                               QStringLiteral(" pertencente a entidade ") + LblEntidade->text() + "?",
                           kAtencao, mtConfirmation, mbYesNo, mbNo) != mrYes)
            return;
    } else {
        // An insertion needs both the displayed path and a prepared copy; BtnCancelClick clears
        // both together.
        if (EdtLocal->text().trimmed().isEmpty() || preparado_.copia.isEmpty()) {
            MensagemTitulo(QStringLiteral("Informe o Arquivo XML de ") + tipoTexto + "!!!", kAtencao,
                           mtWarning);
            EdtLocal->setFocus();
            return;
        }
        if (!valida()) {
            MensagemTitulo(QStringLiteral("Operação Cancelada!!!\rArquivo com Erros, verifique!!!"), kAtencao,
                           mtWarning);
            return;
        }
        if (MensagemTitulo(QStringLiteral("O dados já incluidos de ") + tipoTexto +
                               QStringLiteral(" do mês de ") + mesTexto +
                               QStringLiteral(" pertencente a entidade ") + LblEntidade->text() +
                               QStringLiteral(" serão excluídos para a Importação!!!") + "\r" +
                               QStringLiteral("Deseja realmente continuar?"),
                           kAtencao, mtConfirmation, mbYesNo, mbNo) != mrYes)
            return;
        // A cadastros file must have the month in its path. The path is uppercased and its Ç
        // turned to C, so MARÇO becomes MARCO, and C:/xml/Marco/cad.xml is accepted. Index 12 only
        // needs ENCERRAMENTO, while index 13 needs the whole item text.
        if (e.tipo == TTipoArquivoCarga::Cadastros) {
            QString caminho = EdtLocal->text().toUpper();
            caminho.replace(QStringLiteral("Ç"), "C").replace(QStringLiteral("ç"), "C");
            QString mes = MesRef->currentIndex() == 12 ? QStringLiteral("ENCERRAMENTO") : mesTexto;
            mes.replace(QStringLiteral("Ç"), "C");
            if (!caminho.contains(mes)) {
                MensagemTitulo(
                    QStringLiteral("Arquivo XML não é referente ao Mês Selecionado!!!\rO caminho do "
                                   "arquivo ") +
                        QDir::toNativeSeparators(EdtLocal->text()) + QStringLiteral(" não contém \"") + mes +
                        QStringLiteral("\"."),
                    kAtencao, mtWarning);
                MesRef->setFocus();
                return;
            }
        }
        // Only an insertion hands the prepared file to the load.
        e.usa(preparado_);
    }
    // The screen takes no input while the load runs, and the load cannot stop half-way.
    TResultadoCarga r;
    {
        // The guard and the wait window live only in this block, so input is back on and
        // FrmAguarde is cleared before any result message appears.
        TGuardaRodada guarda(*this, {}, {this});
        TFrmAguarde aguarde(this);
        FrmAguarde = &aguarde;
        aguarde.mostra(QStringLiteral("Carregando XML..."));
        // Each progress text from the load replaces the text shown in the wait window.
        TCarregaXMLEntidade carga(dm_, [&aguarde](const QString& texto) { aguarde.mostra(texto); });
        r = carga.Executa(e);
        FrmAguarde = nullptr;
    }
    PMeses->hide();
    // A failed run keeps every input so it can be retried. r.aviso decides between a warning and
    // an error.
    if (!r.ok) {
        MensagemTitulo(r.mensagem, kAtencao, r.aviso ? mtWarning : mtError);
        return;
    }
    operacao_.clear();
    // Inserir is still disabled at this point, so this resets the inputs and leaves the dialog
    // open for another load.
    BtnCancelClick();
    BtnOk->setEnabled(false);
    MensagemTitulo(r.mensagem, kAtencao, mtInformation);
}

void TFrmCarregaXML::BtnCancelClick() {
    if (executando())
        return;
    // With no operation in progress the button acts as Fechar and closes the dialog; otherwise it
    // acts as Cancelar and returns to the idle state.
    if (BtnIncluir->isEnabled() && operacao_.isEmpty()) {
        PMeses->hide();
        close();
        return;
    }
    operacao_.clear();
    habilitaEntradas(false, false);
    BtnOk->setEnabled(false);
    BtnIncluir->setEnabled(true);
    BtnExcluir->setEnabled(true);
    ArqRef->setCurrentIndex(-1);
    MesRef->setCurrentIndex(-1);
    LblEntidade->clear();
    EdtEntidade->clear();
    EdtLocal->clear();
    // The memo and the prepared file are cleared together, so a later Confirmar cannot use a file
    // from a cancelled operation.
    MemoXml->setPlainText(QString());
    preparado_ = {};
    BtnCancel->setText(QStringLiteral("Fecha&r"));
    PMeses->hide();
}
