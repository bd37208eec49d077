/*
 * Runs the XML editor dialog. A file picked from the recent list or a file dialog is opened as a
 * shared TLeituraArquivo and shown in a read-only line memo, while a background thread parses it
 * and posts the result to the status bar. Validar checks the file against the schema its reference
 * leads to, or only for well-formedness, and selects the error position. Visualizar dados loads
 * the file into a report dataset by its kind and prints it. The second tab shows the same file and
 * reuses the loaded bytes while the file is unchanged. Only one parse runs at a time: paraAnalise
 * must stop it before leitura_ is replaced or the form is destroyed.
 */
#include "entities/ui/TFormXmlEdit.h"

#include "components/IInterfaceRelatorios.h"
#include "components/RelatoriosXML.h"
#include "components/ui/TMemoLinhas.h"
#include "core/CarregaXMLRelatorio.h"
#include "core/Configuracao.h"
#include "core/ExecutaPrograma.h"
#include "core/Globais.h"
#include "core/Mensagens.h"
#include "core/TArquivosRecentes.h"
#include "core/TLeituraArquivo.h"
#include "core/TValidadorXSD.h"
#include "core/ui/TFrmAguarde.h"
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>

// Global pointer to the open instance; the destructor clears it only while it still points to that
// form.
TFormXmlEdit* FormXmlEdit = nullptr;

namespace {

const QString kTitulo = QStringLiteral("Atenção");

// How the file is decoded, from its first bytes.
TDecodificaXML decodificadorDe(const TLeituraArquivo& leitura) {
    // Waits for up to 1024 bytes (fewer for a shorter file). It passes DecodificadorXML a view of
    // the reading's buffer that does not copy the bytes.
    const qsizetype n = std::min<qsizetype>(leitura.aguarda(1024), 1024);
    return DecodificadorXML(QByteArray::fromRawData(leitura.bytes().constData(), n));
}

// The wait window for one step; freed when the step ends, whatever happens.
class TAguarde {
public:
    // Publishes the window through the global FrmAguarde for the length of the step. The
    // destructor closes it and clears the global, so an exception that leaves the step still
    // removes it.
    TAguarde(QWidget* pai, const QString& texto) : janela_(pai) {
        FrmAguarde = &janela_;
        janela_.mostra(texto);
    }
    ~TAguarde() {
        janela_.close();
        FrmAguarde = nullptr;
    }

private:
    TFrmAguarde janela_;
};

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {}) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    // Enter belongs to the focused field (the search box searches); no button of the window is its default.
    b->setAutoDefault(false);
    return b;
}

// The three buttons of the current-accounts grouping: CONTA, TAG or nothing.
int perguntaAgrupamento(QWidget* pai) {
    const TPedidoMensagem pedido{
        QStringLiteral(
            "Agrupar relatório por...\rCONTA - Agrupa as informações das contas correntes por CONTA "
            "do Plano!\rTAG - Agrupa as informações das contas correntes por TIPO de Conta Corrente!"),
        QStringLiteral("ZELTRA"), mtInformation, mbYesNoCancel, -1};
    // The box maps the custom buttons to mrYes (CONTA), mrNo (TAG) and mrCancel. Closing it any
    // other way also gives mrCancel.
    return Mensageiro().mostraTela(pedido, [pai, &pedido] {
        QMessageBox caixa(QMessageBox::Information, pedido.titulo, QString(pedido.texto).replace('\r', '\n'),
                          QMessageBox::NoButton, pai);
        QPushButton* conta = caixa.addButton(QStringLiteral("&CONTA"), QMessageBox::YesRole);
        QPushButton* tag = caixa.addButton(QStringLiteral("&TAG"), QMessageBox::NoRole);
        QPushButton* cancela = caixa.addButton(QStringLiteral("&Cancelar"), QMessageBox::RejectRole);
        for (QPushButton* b : {conta, tag, cancela}) {
            b->setMinimumWidth(80);
            b->setCursor(Qt::PointingHandCursor);
        }
        caixa.exec();
        if (caixa.clickedButton() == conta)
            return int(mrYes);
        if (caixa.clickedButton() == tag)
            return int(mrNo);
        return int(mrCancel);
    });
}

} // namespace

// Builds two tabs: editing (file combo, search row, memo and a three-part status bar) and viewing
// (file label, refresh button and a second memo). The file, schema and folder pickers and the
// print step are kept in function members, and every use checks that the member is set.
TFormXmlEdit::TFormXmlEdit(QWidget* pai) : QDialog(pai) {
    setObjectName("FormXmlEdit");
    setWindowTitle(QStringLiteral("Editor de Xml"));
    resize(1000, 680);
    auto* raiz = new QVBoxLayout(this);
    auto* cabecalho = new QLabel(QStringLiteral("Editor de XML"), this);
    QFont f = cabecalho->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    cabecalho->setFont(f);
    raiz->addWidget(cabecalho);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    raiz->addWidget(PageControl1);

    auto* editar = new QWidget(PageControl1);
    auto* le = new QVBoxLayout(editar);
    auto* linhaArquivo = new QHBoxLayout;
    EditXmlFile = new QComboBox(editar);
    EditXmlFile->setObjectName("EditXmlFile");
    EditXmlFile->setEditable(true);
    // NoInsert keeps typed paths out of the list, so the list holds only what FormShow fills in.
    EditXmlFile->setInsertPolicy(QComboBox::NoInsert);
    EditXmlFile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    BitBtn1 = botao(editar, "BitBtn1", QStringLiteral("..."), QStringLiteral("Localiza Arquivo XML"));
    linhaArquivo->addWidget(EditXmlFile);
    linhaArquivo->addWidget(BitBtn1);
    le->addLayout(linhaArquivo);

    auto* linhaBusca = new QHBoxLayout;
    linhaBusca->addWidget(new QLabel(QStringLiteral("Localizar Palavra "), editar));
    Edit1 = new QLineEdit(editar);
    Edit1->setObjectName("Edit1");
    BTNCONSULTA = botao(editar, "BTNCONSULTA", QStringLiteral("Localizar"),
                        QStringLiteral("Localiza Texto no Arquivo XML"));
    BitBtn2 = botao(editar, "BitBtn2", QStringLiteral("Validar"),
                    QStringLiteral("Valida Arquivo XML conforme o \"Schema\""));
    BitBtn3 = botao(editar, "BitBtn3", QStringLiteral("Visualizar dados"),
                    QStringLiteral("Visualiza os Dados do XML"));
    BtnCompara = botao(editar, "BtnCompara", QStringLiteral("Analisador de Saldos"));
    RzBitBtn1 = botao(editar, "RzBitBtn1", QStringLiteral("Comparar 2 XMLs"),
                      QStringLiteral("Compara XMLs do mesmo mês"));
    linhaBusca->addWidget(Edit1);
    for (QPushButton* b : {BTNCONSULTA, BitBtn2, BitBtn3, BtnCompara, RzBitBtn1})
        linhaBusca->addWidget(b);
    le->addLayout(linhaBusca);

    MemoXml = new TMemoLinhas(editar);
    MemoXml->setObjectName("MemoXml");
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    mono.setBold(true);
    MemoXml->setFont(mono);
    le->addWidget(MemoXml);

    xmlBar = new QStatusBar(editar);
    xmlBar->setObjectName("xmlBar");
    xmlBar->setSizeGripEnabled(false);
    // Panel 0 shows the cursor position, 1 the parse state and 2 the error text; only the last one
    // stretches.
    const int larguras[] = {70, 70, 500};
    for (int i = 0; i < 3; ++i) {
        paineis_[i] = new QLabel(xmlBar);
        paineis_[i]->setMinimumWidth(larguras[i]);
        xmlBar->addWidget(paineis_[i], i == 2 ? 1 : 0);
    }
    le->addWidget(xmlBar);
    PageControl1->addTab(editar, QStringLiteral("Editar XML"));

    auto* ver = new QWidget(PageControl1);
    auto* lv = new QVBoxLayout(ver);
    auto* linhaVer = new QHBoxLayout;
    linhaVer->addWidget(new QLabel(QStringLiteral("Arquivo Selecionado:"), ver));
    lblArquivo = new QLabel(ver);
    lblArquivo->setObjectName("lblArquivo");
    linhaVer->addWidget(lblArquivo, 1);
    BitBtn5 = botao(ver, "BitBtn5", QStringLiteral("Refresh"));
    linhaVer->addWidget(BitBtn5);
    lv->addLayout(linhaVer);
    XmlBrowser = new TMemoLinhas(ver);
    XmlBrowser->setObjectName("XmlBrowser");
    XmlBrowser->setFont(mono);
    lv->addWidget(XmlBrowser);
    PageControl1->addTab(ver, QStringLiteral("Ver XML"));

    escolheArquivo = [this](const QString& pasta) {
        return QFileDialog::getOpenFileName(this, {}, pasta, QStringLiteral("XML (*.xml *.XML)"));
    };
    escolheEsquema = [this] { return QFileDialog::getOpenFileName(this, {}, {}, QStringLiteral("*.XSD")); };
    escolhePasta = [this] {
        return QFileDialog::getExistingDirectory(
            this, QStringLiteral("Selecione a Pasta onde os arquivos XML serão salvos"));
    };
    imprime = [](TRelatorio& relatorio) { InterfaceRelatorios().visualiza(relatorio); };

    // Picking an entry from the list loads that file at once.
    connect(EditXmlFile, &QComboBox::activated, this, [this] { EditXmlFileClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormXmlEdit::BitBtn1Click);
    connect(BTNCONSULTA, &QPushButton::clicked, this, &TFormXmlEdit::BTNCONSULTAClick);
    // Enter in the search box and F3 in the memo run the same search, which continues after the
    // cursor line.
    connect(Edit1, &QLineEdit::returnPressed, this, &TFormXmlEdit::BTNCONSULTAClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormXmlEdit::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormXmlEdit::BitBtn3Click);
    connect(BtnCompara, &QPushButton::clicked, this, &TFormXmlEdit::BtnComparaClick);
    connect(RzBitBtn1, &QPushButton::clicked, this, &TFormXmlEdit::RzBitBtn1Click);
    connect(MemoXml, &TMemoLinhas::posicaoMudou, this, &TFormXmlEdit::atualizaPosicao);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFormXmlEdit::trocaAba);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormXmlEdit::mostraArquivoNaAba);
    // F3 in the memo searches again.
    auto* f3 = new QAction(MemoXml);
    f3->setShortcut(Qt::Key_F3);
    // WidgetShortcut limits F3 to the times the memo has focus.
    f3->setShortcutContext(Qt::WidgetShortcut);
    MemoXml->addAction(f3);
    connect(f3, &QAction::triggered, this, &TFormXmlEdit::BTNCONSULTAClick);
}

// The background parse captures this, so it is stopped and joined before the members are
// destroyed.
TFormXmlEdit::~TFormXmlEdit() {
    paraAnalise();
    if (FormXmlEdit == this)
        FormXmlEdit = nullptr;
}

void TFormXmlEdit::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // FormShow runs only on the first show; later reopenings keep the combo as it was.
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

QString TFormXmlEdit::painel(int n) const {
    // An index outside 0..2 gives an empty string.
    return n >= 0 && n < 3 ? paineis_[n]->text() : QString();
}

QString TFormXmlEdit::arquivoDaCaixa() const {
    return EditXmlFile->currentText().trimmed();
}

// Lists up to six recent files that still exist, in the order TArquivosRecentes returns them. If
// no data folder is set and RetornaCaminho throws, the list is left as it was. Clearing the
// current index before restoring the edit text keeps the first entry from replacing what the user
// had typed.
void TFormXmlEdit::FormShow() {
    QString pasta = pastaDados;
    if (pasta.isEmpty()) {
        try {
            pasta = RetornaCaminho(QStringLiteral("D"));
        } catch (const TErroZeltra&) {
            return; // no data folder configured: no recent files
        }
    }
    const QString atual = EditXmlFile->currentText();
    EditXmlFile->clear();
    int n = 0;
    for (const TArquivoRecente& r : TArquivosRecentes(pasta).Lista()) {
        if (!QFileInfo(r.arquivo).isFile())
            continue;
        EditXmlFile->addItem(r.arquivo);
        if (++n == 6)
            break;
    }
    EditXmlFile->setCurrentIndex(-1);
    EditXmlFile->setEditText(atual);
}

void TFormXmlEdit::EditXmlFileClick() {
    btnLoadClick();
}

void TFormXmlEdit::BitBtn1Click() {
    // The starting folder is a per-client setting named "DIR" followed by vAno, read under
    // vCNPJCliente.
    const QString pasta = ValorZeltra(vCNPJCliente, QStringLiteral("DIR") + vAno).trimmed();
    const QString arquivo = escolheArquivo ? escolheArquivo(pasta) : QString();
    if (arquivo.isEmpty())
        return;
    EditXmlFile->setEditText(QDir::toNativeSeparators(arquivo));
    btnLoadClick();
}

// Stops any running parse before the shared reading is replaced. It records the path and its
// modification time, which mostraArquivoNaAba compares to reuse the bytes. A new parse starts
// after the wait window has closed.
void TFormXmlEdit::btnLoadClick() {
    const QString arquivo = arquivoDaCaixa();
    if (arquivo.isEmpty()) {
        MensagemOK(QStringLiteral("Especifique o arquivo a ser aberto!"), mtWarning);
        return;
    }
    // A path that is not a regular file never reaches TLeituraArquivo::abre, and a null result
    // from abre gets the same message.
    std::shared_ptr<TLeituraArquivo> leitura =
        QFileInfo(arquivo).isFile() ? TLeituraArquivo::abre(arquivo) : nullptr;
    if (!leitura) {
        MensagemOK(QStringLiteral("O Arquivo \"") + arquivo +
                       QStringLiteral("\" não existe ou não foi encontrado no caminho especificado!"),
                   mtWarning);
        return;
    }
    {
        TAguarde aguarde(this, QStringLiteral("Carregando Arquivo..."));
        paraAnalise();
        leitura_ = std::move(leitura);
        carregado_ = arquivo;
        modificado_ = QFileInfo(arquivo).lastModified();
        // The memo shows the first block at once and takes in the rest as it is read; it shares the
        // file's bytes with the form and decodes the lines it draws.
        MemoXml->setLeitura(leitura_, decodificadorDe(*leitura_));
    }
    MemoXmlChange();
}

// Each call bumps geracao_ before stopping the old thread, so anything the stopped thread already
// queued fails the generation check and is dropped. The worker captures its own copy of the shared
// pointer, so the reading stays alive even if leitura_ is later replaced.
void TFormXmlEdit::MemoXmlChange() {
    // The parse runs beside the screen; only the newest text's answer is shown.
    const int geracao = ++geracao_;
    paineis_[1]->setText(QStringLiteral("..."));
    paineis_[2]->clear();
    paraAnalise();
    // The memo is read-only: its text is the file's, so the file's bytes are parsed as they are read.
    analise_.reset(QThread::create([this, leitura = leitura_, geracao] {
        // paraAnalise_ is passed so the parse can end early once paraAnalise sets it.
        const TResultadoValidacao r = VerificaLeituraXML(*leitura, &paraAnalise_);
        // The result is posted to the dialog's thread, and the labels are changed only there.
        QMetaObject::invokeMethod(
            this,
            [this, r, geracao] {
                if (geracao != geracao_)
                    return;
                if (r.valido) {
                    paineis_[1]->setText(QStringLiteral("OK"));
                    paineis_[2]->clear();
                } else {
                    paineis_[1]->setText(QStringLiteral("Error in: %1.%2").arg(r.linha).arg(r.coluna));
                    paineis_[2]->setText(r.textoLinha + QStringLiteral(": ") + r.causa);
                }
            },
            Qt::QueuedConnection);
    }));
    analise_->start();
}

// Sets the stop flag, blocks until the thread ends, then clears the flag so the next parse starts
// without it.
void TFormXmlEdit::paraAnalise() {
    if (!analise_)
        return;
    paraAnalise_ = true;
    analise_->wait();
    analise_.reset();
    paraAnalise_ = false;
}

// Finishes reading the memo and waits for the parse without stopping it. It then delivers the
// posted result at once, so the panel texts are final on return.
void TFormXmlEdit::aguardaStatus() {
    MemoXml->completa();
    if (analise_)
        analise_->wait();
    QCoreApplication::sendPostedEvents(this);
}

void TFormXmlEdit::atualizaPosicao() {
    paineis_[0]->setText(
        QStringLiteral("Pos: %1.%2").arg(MemoXml->linhaCursor() + 1).arg(MemoXml->colunaCursor() + 1));
}

// linha counts from 0 and coluna from 1. On a 10-character line, coluna 15 clamps to index 9, the
// last character, and an empty line gives index 0. A line beyond the text leaves the selection
// unchanged.
void TFormXmlEdit::Find(int linha, int coluna) {
    if (!MemoXml->alcanca(linha))
        return;
    // A column past the line's end selects its last character.
    const int dentro = std::clamp(coluna - 1, 0, std::max(0, int(MemoXml->linha(linha).size()) - 1));
    MemoXml->setFocus();
    MemoXml->seleciona(linha, dentro, 1);
    MemoXml->centraCursor();
}

void TFormXmlEdit::BTNCONSULTAClick() {
    const QString procura = Edit1->text();
    // The search starts on the line after the cursor, so repeating it moves to the next line
    // containing the text; a second match on the same line is never reached. An empty search text
    // skips the loop and goes straight to the end message.
    for (int n = MemoXml->linhaCursor() + 1; !procura.isEmpty(); ++n) {
        // The lines not read yet are searched too.
        if (!MemoXml->alcanca(n))
            break;
        const int pos = int(MemoXml->linha(n).indexOf(procura, 0, Qt::CaseInsensitive));
        if (pos >= 0) {
            Find(n, pos + 1);
            return;
        }
    }
    MensagemOK(QStringLiteral("Fim da busca!"), mtWarning);
    // A repeated search starts again near the top.
    MemoXml->posiciona(std::min(1, MemoXml->linhas() - 1), 0);
}

// Resolves the schema in three steps. First, the reference as a path relative to the document's
// folder. Second, when EsquemaDoVisualizador recognises it and the XSD folder is known,
// ArquivoSemCaixa looks for <nome>.XSD in the folder derived from it. Third, the user is asked to
// pick a file. *semEsquema is set when the file names no schema or the user cancels, and the
// caller then checks well-formedness only.
QString TFormXmlEdit::esquemaPara(const QString& arquivo, bool* semEsquema) {
    *semEsquema = false;
    const QString pastaXSD = RETORNA_CAMINHO_ZELTRA(escolhePasta);
    QString ref = ReferenciaEsquema(arquivo).trimmed();
    if (ref.isEmpty()) {
        *semEsquema = true;
        return {};
    }
    // Qt accepts '/' on every platform, so backslashes in the reference are turned into slashes
    // before it is resolved as a path.
    ref.replace('\\', '/');
    // A reference that names an existing file is used as it stands (relative to the document).
    const QFileInfo declarado(QFileInfo(arquivo).absoluteDir(), ref);
    if (declarado.isFile())
        return declarado.absoluteFilePath();
    const TEsquemaVisualizador e = EsquemaDoVisualizador(ref);
    QString procurado = ref;
    if (e.linha > 0 && !e.nome.isEmpty()) {
        procurado = e.arquivo(pastaXSD);
        const QString achado = pastaXSD.isEmpty()
                                   ? QString()
                                   : ArquivoSemCaixa(QFileInfo(procurado).absolutePath(), e.nome + ".XSD");
        if (!achado.isEmpty())
            return achado;
    }
    MensagemOK(QStringLiteral("Localize o arquivo ") + QDir::toNativeSeparators(procurado), mtWarning);
    const QString escolhido = escolheEsquema ? escolheEsquema() : QString();
    if (escolhido.isEmpty())
        *semEsquema = true;
    return escolhido;
}

// Without a valid file the user is sent to the file picker instead. The wait window covers only
// the validation, so the schema prompts appear before it.
void TFormXmlEdit::BitBtn2Click() {
    const QString arquivo = arquivoDaCaixa();
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile()) {
        MensagemOK(QStringLiteral("Informe qual xml você deseja validar!"), mtWarning);
        BitBtn1Click();
        return;
    }
    bool semEsquema = false;
    const QString esquema = esquemaPara(arquivo, &semEsquema);
    TResultadoValidacao r;
    {
        TAguarde aguarde(this, QStringLiteral("Validando..."));
        r = semEsquema ? VerificaBoaFormacao(arquivo) : ValidaXMLComEsquema(arquivo, esquema);
    }
    // erroEsquema means the schema itself could not be read; this is reported as an error and no
    // position is selected.
    if (r.erroEsquema) {
        MensagemOK(QStringLiteral("Não foi possível ler o esquema ") + QDir::toNativeSeparators(esquema) +
                       QStringLiteral("!\r") + r.causa,
                   mtError);
        return;
    }
    if (r.valido) {
        MensagemOK(semEsquema
                       ? QStringLiteral("Arquivo bem formado, mas nenhum esquema foi usado: a validação "
                                        "pelo esquema não foi feita!")
                       : QStringLiteral("Arquivo validado!"),
                   semEsquema ? mtWarning : mtInformation);
        return;
    }
    MensagemOK(r.mensagem(), mtWarning);
    // The place is selected in the text of this same file.
    if (carregado_ != arquivo)
        btnLoadClick();
    if (r.linha > 0)
        Find(r.linha - 1, r.coluna);
}

// Picks the report kind from the upper-cased schema reference: registers; current accounts,
// grouped by account or by tag after asking; accounts; or one of six planning names. Any other
// reference is refused. The file is loaded into qrb_ and indexed for that kind, then handed to
// imprime.
void TFormXmlEdit::BitBtn3Click() {
    const QString arquivo = arquivoDaCaixa();
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile()) {
        MensagemOK(QStringLiteral("Informe qual xml você deseja visualizar!"), mtWarning);
        BitBtn1Click();
        return;
    }
    RETORNA_CAMINHO_ZELTRA(escolhePasta);
    QString ref;
    {
        TAguarde aguarde(this, QStringLiteral("Carregando Arquivo..."));
        ref = ReferenciaEsquema(arquivo).toUpper();
    }
    if (!QFileInfo(arquivo).isFile()) {
        MensagemOK(QStringLiteral("Arquivo não encontrado ") + arquivo + QStringLiteral("!"), mtWarning);
        return;
    }
    TRelatorioXML tipo;
    if (ref.contains(QLatin1String("CADASTROSCONTABEIS"))) {
        tipo = TRelatorioXML::CADASTROS;
    } else if (ref.contains(QLatin1String("CONTASCORRENTES"))) {
        const int escolha = perguntaAgrupamento(this);
        if (escolha == mrYes)
            tipo = TRelatorioXML::RELATORIO_CONTA;
        else if (escolha == mrNo)
            tipo = TRelatorioXML::RELATORIO_TAG;
        else
            return;
    } else if (ref.contains(QLatin1String("CONTASCONTABEIS"))) {
        tipo = TRelatorioXML::CONTA_CONTABIL;
    } else {
        bool planejamento = false;
        for (const char* p : {"PPA_INICIAL", "LDO_INICIAL", "LOA_INICIAL", "PPA_MES", "LDO_MES", "LOA_MES"})
            planejamento = planejamento || ref.contains(QLatin1String(p));
        if (!planejamento) {
            MensagemOK(QStringLiteral("O arquivo ") + arquivo + QStringLiteral(" não é do tipo esperado!"),
                       mtWarning);
            return;
        }
        tipo = TRelatorioXML::PLANEJAMENTO;
    }
    {
        TAguarde aguarde(this, QStringLiteral("Montando relatório..."));
        PreparaQrb(qrb_);
        CarregaXMLRelatorio(arquivo, qrb_);
        qrb_.setIndexFieldNames(IndiceRelatorioXML(tipo));
    }
    TRelatorio relatorio = RelatorioXML(tipo, arquivo, TipoPlanejamentoXML(arquivo));
    relatorio.DataSet = &qrb_;
    // For the account kind, only rows whose SALDOATUAL is neither null nor zero pass the filter.
    if (tipo == TRelatorioXML::CONTA_CONTABIL)
        qrb_.setFiltro([](const TClientDataSet& d) {
            const QVariant v = d.fieldByName("SALDOATUAL");
            return !v.isNull() && v.toDouble() != 0.0;
        });
    // The filter is cleared both after printing and when printing throws TErroZeltra, so it does
    // not carry over to the next report.
    try {
        if (imprime)
            imprime(relatorio);
    } catch (const TErroZeltra& e) {
        qrb_.setFiltro({});
        MensagemOK(e.mensagem(), mtWarning);
        return;
    }
    qrb_.setFiltro({});
}

// Both comparison buttons hand ExecutaPrograma an executable name together with TfrmCompara.
void TFormXmlEdit::BtnComparaClick() {
    ExecutaPrograma(QStringLiteral("comparaxml.exe"), QStringLiteral("TfrmCompara"));
}

void TFormXmlEdit::RzBitBtn1Click() {
    ExecutaPrograma(QStringLiteral("ComparaMesmoxml.exe"), QStringLiteral("TfrmCompara"));
}

// Only the second tab (index 1) needs a file. Without one, the switch back to the first tab is
// made with signals blocked, so this slot does not run again for it.
void TFormXmlEdit::trocaAba(int aba) {
    if (aba != 1)
        return;
    const QString arquivo = arquivoDaCaixa();
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile()) {
        MensagemOK(QStringLiteral("Nenhum arquivo para exibir!"), mtWarning);
        const QSignalBlocker bloqueio(PageControl1);
        PageControl1->setCurrentIndex(0);
        return;
    }
    lblArquivo->setText(arquivo);
    mostraArquivoNaAba();
}

void TFormXmlEdit::mostraArquivoNaAba() {
    // The file the editor shows, unchanged since, is not read again: the tab shares its bytes.
    const QString arquivo = lblArquivo->text();
    const QFileInfo info(arquivo);
    std::shared_ptr<TLeituraArquivo> leitura;
    // Reuse needs the same path, size and modification time as when btnLoadClick opened the file;
    // otherwise a fresh reading is opened, so a file changed on disk is read again. A failed open
    // empties the tab.
    if (leitura_ && arquivo == carregado_ && info.size() == leitura_->tamanho() &&
        info.lastModified() == modificado_)
        leitura = leitura_;
    else
        leitura = TLeituraArquivo::abre(arquivo);
    if (!leitura) {
        XmlBrowser->setPlainText(QString());
        return;
    }
    XmlBrowser->setLeitura(leitura, decodificadorDe(*leitura));
}
