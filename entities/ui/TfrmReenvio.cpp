/*
 * A dialog that marks register records for re-send in a reference month, with an INCLUSAO or
 * ALTERACAO status, and that lists and removes those marks. A change of month or kind runs
 * COMBOTIPOChange, which reloads cdsQuery from TMarcasReenvio::SqlLista for that month and
 * declares the kind's columns. Adicionar either marks every record of the kind after a yes/no
 * question, or marks one key chosen through escolheRegistro, which defaults to escolhePadrao and
 * its per-kind lookup. Remover removes all marks of the kind or only the current row's, keyed by
 * chaveAtual; each write goes through marcas_ and is followed by a reload.
 */
#include "entities/ui/TfrmReenvio.h"
#include "components/ui/OrdenaColunaGrid.h"
#include "components/ui/TDBGrid.h"
#include "core/Mensagens.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/ui/TFrmPesquisaVinculo.h"
#include "core/ui/TFrmpesqconta.h"
#include "entities/ui/TFrmLocalizaContratoAditamento.h"
#include "entities/ui/TFrmPesqFornecedor.h"
#include "entities/ui/TFrmlocalizaConvenio.h"
#include "entities/ui/TFrmlocalizaConvenioAditamento.h"
#include "entities/ui/TfrmPesqContratos.h"
#include "entities/ui/TfrmlocalizaEmpenho.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Only the twelve months are listed, so the month sent on, the index plus one, runs from 1 to 12.
const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// The lookups' colours, given as $BBGGRR: odd records, even records, the selected row.
constexpr QRgb kImpar = CorBGR(0xE6EFEF), kPar = CorBGR(0xEFF7F7), kSelecao = CorBGR(0x9CDEF7);

// C builds a text column that is 90 wide unless another width is given.
TColunaGrid C(const char* campo, const char* titulo, int largura = 90) {
    return {QString::fromUtf8(campo), QString::fromUtf8(titulo), largura};
}
// V builds a value column titled Valor, 110 wide, with the format #,0.00.
TColunaGrid V(const char* campo) {
    return {QString::fromLatin1(campo), QStringLiteral("Valor"), 110, QStringLiteral("#,0.00")};
}

// The columns of each kind's list of marks, in the order of the kinds.
std::vector<TColunaGrid> ColunasLista(TTipoCadastroReenvio tipo) {
    // The STATUS column is the last column of every kind's list.
    const TColunaGrid status = C("STATUS", "Status", 90);
    switch (tipo) {
    case TTipoCadastroReenvio::Fornecedores:
        return {C("CODIGO", "Código", 70), C("CPF_CNPJ", "CPF/CNPJ", 130), C("NOME", "Nome", 280),
                C("REF", "Mês", 40), status};
    case TTipoCadastroReenvio::Contratos:
        return {C("CODIGO", "Contrato"), C("OBJETO", "Objeto", 280), V("VALCON"), C("REENVIO", "Mês", 40),
                status};
    case TTipoCadastroReenvio::Convenios:
        return {C("CONVENIO", "Convênio"), C("ESPECIFICAÇÃO", "Especificação", 280), V("VALOR"),
                C("REENVIO", "Mês", 40), status};
    case TTipoCadastroReenvio::CodigosAplicacao:
        return {C("GRUPO", "Grupo", 50), C("NOME_GRUPO", "Nome do Grupo", 200), C("CODIGO", "Código", 50),
                C("NOME_CODIGO", "Nome do Código", 200), status};
    case TTipoCadastroReenvio::DomicilioBancario:
        return {C("CONTA", "Conta", 70), C("RECUR", "Recurso", 70), C("BALCO_TCE", "Conta Contábil", 130),
                C("TITCO", "Título da Conta", 250), status};
    case TTipoCadastroReenvio::HistoricoEmpenhos: {
        TColunaGrid chave = C("PKEMP", "Chave do Empenho");
        // PKEMP stays in the column set but is not shown.
        chave.visivel = false;
        return {C("EMPENHO", "Empenho", 70),
                chave,
                C("TPEM", "Tipo", 40),
                C("HISTORICO", "Histórico", 280),
                C("DATA", "Data", 80),
                V("VALOR"),
                status};
    }
    case TTipoCadastroReenvio::AditamentosContrato:
        return {C("CONTRATO", "Contrato"),        C("DTLAN", "Data", 80),
                C("DESCRICAO", "Descrição", 280), V("VALOR"),
                C("REENVIO", "Mês", 40),          status};
    case TTipoCadastroReenvio::AditamentosConvenio:
        return {C("CONVENIO", "Convênio"),        C("DTLAN", "Data", 80),
                C("DESCRICAO", "Descrição", 280), V("VALOR"),
                C("REENVIO", "Mês", 40),          status};
    }
    // A value outside the listed kinds gets no columns.
    return {};
}

// The chosen dialog's key when it closed with OK.
template <typename Dialogo>
std::optional<TChaveReenvio> escolheEm(Dialogo& d, TClientDataSet& ds, const QString& campo,
                                       const QString& segundo = {}) {
    // A cancelled dialog, or one whose dataset is closed or empty, gives no key, so nothing is
    // marked.
    if (d.exec() != 1 || !ds.active() || ds.isEmpty())
        return std::nullopt;
    // The key is read from the dialog's current row, and with no second field name the second part
    // is null. For example, a contract amendment gives CONTRATO as the principal part and DTLAN as
    // the second.
    TChaveReenvio c{ds.fieldByName(campo), segundo.isEmpty() ? QVariant() : ds.fieldByName(segundo)};
    return c;
}

} // namespace

TfrmReenvio::TfrmReenvio(TDM& dm, QWidget* pai)
    : QDialog(pai), dm_(dm), marcas_(dm.Conexao), cdsQuery(&dm.Conexao, "cdsQuery") {
    setObjectName("frmReenvio");
    setWindowTitle(QStringLiteral("..:: Acerta Cadastros para Reenvio ::.."));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Relacionar Cadastros para Reenvio"), this));
    auto* g = new QGridLayout;
    RzMes = new QComboBox(this);
    RzMes->setObjectName("RzMes");
    for (const char* m : kMeses)
        RzMes->addItem(QString::fromUtf8(m));
    RzMes->setCurrentIndex(-1);
    COMBOTIPO = new QComboBox(this);
    COMBOTIPO->setObjectName("COMBOTIPO");
    COMBOTIPO->addItems(TiposCadastroReenvio());
    COMBOTIPO->setCurrentIndex(-1);
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName("cbTipo");
    // The shown text carries accents, but the status stored with a mark is the plain item data.
    cbTipo->addItem(QString::fromUtf8("INCLUSÃO"), QStringLiteral("INCLUSAO"));
    cbTipo->addItem(QString::fromUtf8("ALTERAÇÃO"), QStringLiteral("ALTERACAO"));
    // Like the month and the kind, the status starts unselected, and Adicionar refuses to run
    // until it is set.
    cbTipo->setCurrentIndex(-1);
    g->addWidget(new QLabel(QString::fromUtf8("Mês de Referência"), this), 0, 0);
    g->addWidget(RzMes, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Selecione o Tipo de Cadastro"), this), 0, 1);
    g->addWidget(COMBOTIPO, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Status do Envio"), this), 0, 2);
    g->addWidget(cbTipo, 1, 2);
    v->addLayout(g);
    // When this is checked, Adicionar marks the whole kind instead of opening a lookup.
    CkAdiciona = new QCheckBox(QStringLiteral("Adicionar todos os Registros do Tipo de Cadastro"), this);
    CkAdiciona->setObjectName("CkAdiciona");
    v->addWidget(CkAdiciona);
    v->addWidget(new QLabel(QStringLiteral("Inserir abaixo os Registros que deseja Reenviar"), this));
    wwDBGrid1 = new TDBGrid(this);
    wwDBGrid1->setObjectName("wwDBGrid1");
    wwDBGrid1->setDataSource(&cdsQuery);
    v->addWidget(wwDBGrid1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    v->addWidget(StatusBar1);
    auto* botoes = new QHBoxLayout;
    RzBitBtn3 = new QPushButton(QStringLiteral("Adicionar"), this);
    RzBitBtn3->setObjectName("RzBitBtn3");
    RzBitBtn1 = new QPushButton(QStringLiteral("Remover"), this);
    RzBitBtn1->setObjectName("RzBitBtn1");
    BitBtn2 = new QPushButton(QStringLiteral("Fechar"), this);
    BitBtn2->setObjectName("BitBtn2");
    botoes->addWidget(RzBitBtn3);
    botoes->addWidget(RzBitBtn1);
    botoes->addStretch();
    botoes->addWidget(BitBtn2);
    v->addLayout(botoes);

    // The default picker forwards to escolhePadrao; RzBitBtn3Click checks the function before
    // calling it, so an empty one marks nothing.
    escolheRegistro = [this](TTipoCadastroReenvio t) { return escolhePadrao(t); };
    connect(COMBOTIPO, &QComboBox::currentIndexChanged, this, &TfrmReenvio::COMBOTIPOChange);
    connect(RzMes, &QComboBox::currentIndexChanged, this, &TfrmReenvio::COMBOTIPOChange);
    connect(RzBitBtn3, &QPushButton::clicked, this, &TfrmReenvio::RzBitBtn3Click);
    connect(RzBitBtn1, &QPushButton::clicked, this, &TfrmReenvio::RzBitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    OrdenaColunaGrid(wwDBGrid1);
    resize(760, 480);
}

TfrmReenvio::~TfrmReenvio() {
    // Members are destroyed before the QDialog base deletes its child widgets, so without this
    // call the grid would still refer to cdsQuery after cdsQuery is gone.
    wwDBGrid1->setDataSource(nullptr); // the grid lets go of the list before it goes
}

void TfrmReenvio::COMBOTIPOChange() {
    // The list is closed and its sort cleared before the checks, so with the month or kind unset
    // the grid is left empty.
    cdsQuery.close();
    cdsQuery.setIndexFieldNames({});
    wwDBGrid1->mostraOrdenacao({});
    wwDBGrid1->atualiza();
    StatusBar1->clearMessage();
    // An unset month gives 0 here and an unset kind gives -1, and either one stops the reload.
    const int mes = RzMes->currentIndex() + 1;
    const int tipo = COMBOTIPO->currentIndex();
    if (mes < 1 || tipo < 0)
        return;
    // The kind combo's index is cast straight to the enum, so TiposCadastroReenvio must list the
    // kinds in enum order; the same holds wherever the index is cast below.
    const auto t = static_cast<TTipoCadastroReenvio>(tipo);
    cdsQuery.setCommandText(TMarcasReenvio::SqlLista(t));
    // The kind picks the list SQL, and the month is passed to it as MES.
    cdsQuery.setParam("MES", mes);
    cdsQuery.open();
    wwDBGrid1->declara({ColunasLista(t), {}, FundoAlternado(QColor(kImpar), QColor(kPar)), QColor(kSelecao)});
    wwDBGrid1->atualiza();
    // The status bar shows how many marked records are listed.
    StatusBar1->showMessage(TextoContagemReenvio(cdsQuery.recordCount()));
}

// Each lookup lives on the stack only for this call, and escolheEm reads the key while the dialog
// and its dataset still exist.
std::optional<TChaveReenvio> TfrmReenvio::escolhePadrao(TTipoCadastroReenvio tipo) {
    switch (tipo) {
    case TTipoCadastroReenvio::Fornecedores: {
        TFrmPesqFornecedor d(dm_.Conexao, this);
        // Field names follow each dialog's dataset, including their case, as with Codigo here and
        // convenio below.
        return escolheEm(d, d.Query1, "Codigo");
    }
    case TTipoCadastroReenvio::Contratos: {
        TfrmPesqContratos d(dm_.Conexao, this);
        return escolheEm(d, d.cdsContratos, "CODIGO");
    }
    case TTipoCadastroReenvio::Convenios: {
        TFrmlocalizaConvenio d(dm_.Conexao, this);
        return escolheEm(d, d.query1, "convenio");
    }
    case TTipoCadastroReenvio::CodigosAplicacao: {
        TFrmPesquisaVinculo d(dm_, this);
        // Application codes are keyed by group and code together.
        return escolheEm(d, d.cdsLocVinculo, "VINGRUPO", "VINCODIGO");
    }
    case TTipoCadastroReenvio::DomicilioBancario: {
        TFrmpesqconta d(dm_.Conexao, {}, this);
        return escolheEm(d, d.cdsLocDescon, "CONTA");
    }
    case TTipoCadastroReenvio::HistoricoEmpenhos: {
        TfrmlocalizaEmpenho d(dm_, this);
        return escolheEm(d, d.QUERY1, "PKEMP");
    }
    case TTipoCadastroReenvio::AditamentosContrato: {
        TFrmLocalizaContratoAditamento d(dm_.Conexao, this);
        return escolheEm(d, d.query1, "CONTRATO", "DTLAN");
    }
    case TTipoCadastroReenvio::AditamentosConvenio: {
        TFrmlocalizaConvenioAditamento d(dm_.Conexao, this);
        return escolheEm(d, d.query1, "CONVENIO", "DTLAN");
    }
    }
    // A kind without a lookup gives no key.
    return std::nullopt;
}

void TfrmReenvio::RzBitBtn3Click() {
    // The checks run month, then kind, then status, and focus moves to the first one that is
    // missing.
    if (RzMes->currentIndex() < 0) {
        Mensagem(QString::fromUtf8("Selecione um Mês de Referência antes de adicionar um registro!"));
        RzMes->setFocus();
        return;
    }
    if (COMBOTIPO->currentIndex() < 0) {
        Mensagem(QStringLiteral("Selecione um Tipo de Cadastro antes de adicionar um registro!"));
        COMBOTIPO->setFocus();
        return;
    }
    if (cbTipo->currentIndex() < 0) {
        Mensagem(QStringLiteral("Selecione o Status do Reenvio antes de adicionar um registro!"));
        cbTipo->setFocus();
        return;
    }
    const int mes = RzMes->currentIndex() + 1;
    const auto tipo = static_cast<TTipoCadastroReenvio>(COMBOTIPO->currentIndex());
    const QString status = cbTipo->currentData().toString();
    if (CkAdiciona->isChecked()) {
        // The question ends with the shown status and a question mark; any answer other than Yes
        // leaves without marking or reloading.
        const QString pergunta = TMarcasReenvio::PerguntaTodos(tipo) + cbTipo->currentText() + "?";
        if (MensagemTitulo(pergunta, QString::fromUtf8("Atenção"), mtCustom, mbYesNo) != mrYes)
            return;
        marcas_.MarcaTodos(tipo, mes, status);
    } else {
        // With no picker set, or a cancelled pick, nothing is marked, but the list is still
        // reloaded.
        const auto chave = escolheRegistro ? escolheRegistro(tipo) : std::nullopt;
        if (chave)
            marcas_.Marca(tipo, mes, status, *chave);
    }
    COMBOTIPOChange();
}

std::optional<TChaveReenvio> TfrmReenvio::chaveAtual() const {
    // No list open, or an empty one, means there is no current key.
    if (!cdsQuery.active() || cdsQuery.isEmpty())
        return std::nullopt;
    const auto tipo = static_cast<TTipoCadastroReenvio>(COMBOTIPO->currentIndex());
    // A field that the current list lacks reads as null.
    const auto valorDe = [&](const QString& campo) -> QVariant {
        return cdsQuery.temCampo(campo) ? cdsQuery.fieldByName(campo) : QVariant();
    };
    // the application codes are listed as GRUPO and CODIGO
    const QString primeiro = tipo == TTipoCadastroReenvio::CodigosAplicacao
                                 ? QStringLiteral("GRUPO")
                                 : TMarcasReenvio::CampoChaveLista(tipo);
    const QString segundo = TMarcasReenvio::SegundoCampoChaveLista(tipo);
    TChaveReenvio c{valorDe(primeiro), segundo.isEmpty() ? QVariant() : valorDe(segundo)};
    // A null or blank principal part, such as a code made only of spaces, gives no key.
    if (c.principal.isNull() || c.principal.toString().trimmed().isEmpty())
        return std::nullopt;
    return c;
}

void TfrmReenvio::RzBitBtn1Click() {
    if (COMBOTIPO->currentIndex() < 0) {
        Mensagem(QStringLiteral("Selecione um Tipo de Cadastro Antes de Adicionar um Registro!"));
        COMBOTIPO->setFocus();
        return;
    }
    TPedidoMensagem pedido{QString::fromUtf8("Selecione uma das opções...") + QString(48, ' '),
                           QStringLiteral("Zeltra 2010"), mtConfirmation, mbYesNoCancel};
    pedido.legendas = {QStringLiteral("Remover Todos"), QString::fromUtf8("Remover &Seleção"),
                       QStringLiteral("&Cancelar")};
    const int r = Mensageiro().mostra(pedido);
    // Cancel, or any other way of closing the box, stops here.
    if (r != mrYes && r != mrNo)
        return;
    // with no list open, or an empty one, nothing is removed
    const auto chave = chaveAtual();
    if (!chave)
        return;
    const auto tipo = static_cast<TTipoCadastroReenvio>(COMBOTIPO->currentIndex());
    // RemoveTodos is given only the kind, with no month, while Remove also takes the current row's
    // key.
    if (r == mrYes)
        marcas_.RemoveTodos(tipo);
    else
        marcas_.Remove(tipo, *chave);
    // The list is reloaded after either removal.
    COMBOTIPOChange();
}
