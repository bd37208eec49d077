/*
 * Supplier lookup on the base dialog: two radio groups choose the search field and match mode, and
 * a text box sits in the base's filter area, with a status bar below the grid for the record
 * position. A search asks PesquisaFornecedor for SQL and parameters, reopens Query1 with them and
 * refreshes the grid. The chosen field option is read from Compras.ini on each show and written
 * back on destruction, but only if the dialog was ever shown. The match-mode group is disabled
 * while searching by code.
 */
#include "entities/ui/TFrmPesqFornecedor.h"
#include "core/Configuracao.h"
#include "core/TIniFile.h"
#include <QButtonGroup>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kSecao = QStringLiteral("FrmPesqFornecedor");

// Compras.ini inside the folder RetornaPastaINI gives for that name.
QString arquivoCompras() {
    return QDir(RetornaPastaINI(QStringLiteral("Compras.ini"), false))
        .filePath(QStringLiteral("Compras.ini"));
}

} // namespace

TFrmPesqFornecedor::TFrmPesqFornecedor(TConexao& conexao, QWidget* pai)
    : TFrmLocalizaCadastro(conexao, "Query1", QStringLiteral("Pesquisa Fornecedor"), pai), Query1(ds_) {
    setObjectName("FrmPesqFornecedor");
    auto* painel = new QHBoxLayout;
    RgOpcoes = new QGroupBox(QStringLiteral("Opções de Pesquisa"), this);
    RgOpcoes->setObjectName("RgOpcoes");
    opcoes = new QButtonGroup(this);
    auto* lo = new QHBoxLayout(RgOpcoes);
    // Button ids 0 to 3 follow this order, and opcao() casts the id straight to
    // TOpcaoPesquisaFornecedor, so the order decides each option.
    const char* const textosOpcoes[] = {"&1- Código", "&2- Razão Social", "&3- Nome Fantasia",
                                        "&4- CNPJ/CPF"};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(textosOpcoes[i]), RgOpcoes);
        r->setObjectName(QStringLiteral("Opcao%1").arg(i));
        opcoes->addButton(r, i);
        lo->addWidget(r);
    }
    RgFiltro = new QGroupBox(QStringLiteral("Filtro"), this);
    RgFiltro->setObjectName("RgFiltro");
    filtro = new QButtonGroup(this);
    auto* lf = new QHBoxLayout(RgFiltro);
    // Id 1 is "contains"; BtnPesquisarClick tests checkedId() == 1, so any other id searches from
    // the beginning.
    const char* const textosFiltro[] = {"&4- Começa", "&5- Contém"};
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(textosFiltro[i]), RgFiltro);
        r->setObjectName(QStringLiteral("Filtro%1").arg(i));
        filtro->addButton(r, i);
        lf->addWidget(r);
    }
    filtro->button(0)->setChecked(true);
    painel->addWidget(RgOpcoes, 1);
    painel->addWidget(RgFiltro);
    corpo->addLayout(painel);
    auto* linha = new QHBoxLayout;
    EdtPesquisa = new QLineEdit(this);
    EdtPesquisa->setObjectName("EdtPesquisa");
    BtnPesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
    BtnPesquisar->setObjectName("BtnPesquisar");
    BtnPesquisar->setAutoDefault(false);
    linha->addWidget(EdtPesquisa, 1);
    linha->addWidget(BtnPesquisar);
    corpo->addLayout(linha);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    painel1 = new QLabel(this);
    painel2 = new QLabel(this);
    StatusBar1->addWidget(painel1, 1);
    StatusBar1->addWidget(painel2, 1);
    // Added to the dialog's top layout, so the status bar sits below the footer buttons.
    layout()->addWidget(StatusBar1);
    btnOk->setText(QStringLiteral("&OK"));
    btnCancela->setText(QStringLiteral("&Cancela"));
    defineColunas({{"CODIGO", QStringLiteral("Código")},
                   {"NOME", QStringLiteral("Razão Social")},
                   {"NOME_FANTASIA", QStringLiteral("Nome Fantasia")},
                   {"INSMF", QStringLiteral("Documento")},
                   {"CIDADE", QStringLiteral("Cidade")}});
    confirmaComEnter();

    // opcaoMudou is called by hand because the toggle signal is connected only afterwards.
    opcoes->button(0)->setChecked(true);
    opcaoMudou();
    // idToggled fires for the button losing the check and for the one gaining it; reacting only to
    // the checked one runs opcaoMudou once per change.
    connect(opcoes, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado)
            opcaoMudou();
    });
    connect(filtro, &QButtonGroup::idClicked, this, [this] { EdtPesquisa->setFocus(); });
    connect(EdtPesquisa, &QLineEdit::returnPressed, this, &TFrmPesqFornecedor::BtnPesquisarClick);
    connect(BtnPesquisar, &QPushButton::clicked, this, &TFrmPesqFornecedor::BtnPesquisarClick);
}

TFrmPesqFornecedor::~TFrmPesqFornecedor() {
    // Written only when shown, so a dialog that was never displayed leaves the saved option
    // untouched.
    if (mostrado_)
        TIniFile(arquivoCompras()).WriteInteger(kSecao, QStringLiteral("OPC"), opcoes->checkedId());
}

void TFrmPesqFornecedor::showEvent(QShowEvent* e) {
    mostrado_ = true;
    // A missing key reads as 0; values outside 0 to 3 are ignored and the current option stays.
    const int lida = TIniFile(arquivoCompras()).ReadInteger(kSecao, QStringLiteral("OPC"), 0);
    if (lida >= 0 && lida < 4)
        setOpcao(TOpcaoPesquisaFornecedor(lida));
    TFrmLocalizaCadastro::showEvent(e);
    EdtPesquisa->setFocus();
}

TOpcaoPesquisaFornecedor TFrmPesqFornecedor::opcao() const {
    // checkedId() is -1 when nothing is checked; qMax turns that into option 0.
    return TOpcaoPesquisaFornecedor(qMax(0, opcoes->checkedId()));
}

void TFrmPesqFornecedor::setOpcao(TOpcaoPesquisaFornecedor o) {
    opcoes->button(int(o))->setChecked(true);
    opcaoMudou();
}

void TFrmPesqFornecedor::opcaoMudou() {
    // a code is matched whole
    RgFiltro->setEnabled(opcao() != TOpcaoPesquisaFornecedor::Codigo);
}

void TFrmPesqFornecedor::BtnPesquisarClick() {
    // For example "Contém" with text "SILVA" asks for a match anywhere in the chosen field.
    const TPesquisaSql p = PesquisaFornecedor(opcao(), filtro->checkedId() == 1, EdtPesquisa->text());
    // Closed before the command and parameters change, then reopened with them.
    Query1.close();
    Query1.setCommandText(p.sql);
    Query1.setParams(p.valores);
    Query1.open();
    // atualiza also calls registroMudou, so the count shows the new result; focus moves to the
    // grid so arrows and Enter work at once.
    atualiza();
    grade->setFocus();
}

void TFrmPesqFornecedor::registroMudou() {
    if (!Query1.active()) {
        painel1->clear();
        return;
    }
    // For example " Registro 3 de 120" for the third of 120 rows.
    painel1->setText(QStringLiteral(" Registro %1 de %2").arg(Query1.recNo()).arg(Query1.recordCount()));
}
