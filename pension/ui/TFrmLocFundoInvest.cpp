/*
 * Searches fund registrations by identifier, part of the name and entity, and lets the user
 * confirm one row. PesquisaFundos fills CdsLista, first with every filter empty in the
 * constructor, then from the three edits when Pesquisar is pressed. The grid shows that list. Each
 * change of the grid's current row moves the list's record, so Codfi returns the row the user last
 * selected. Confirmar or a double click on the grid accepts the dialog, and the caller then reads
 * Codfi.
 */
#include "pension/ui/TFrmLocFundoInvest.h"
#include "components/ui/TDBGrid.h"
#include "components/ui/TNavegacaoTeclas.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/TErroZeltra.h"
#include "core/ui/BotoesConfirmacao.h"
#include "pension/TCadastroFundos.h"
#include "pension/ui/EscolhaEntidade.h"
#include "pension/ui/GradeFundos.h"
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFrmLocFundoInvest::TFrmLocFundoInvest(TDM& dm, QWidget* pai)
    : QDialog(pai), CdsLista(&dm.Conexao, "CdsLista"), dm_(dm) {
    setObjectName(QStringLiteral("FrmLocFundoInvest"));
    setWindowTitle(QStringLiteral("PESQUISA DE FUNDOS DE INVESTIMENTOS"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("   PESQUISA DE FUNDOS DE INVESTIMENTOS"), this));
    auto* f = new QFormLayout;
    EdCNPJ = new QLineEdit(this);
    EdCNPJ->setObjectName(QStringLiteral("EdCNPJ"));
    EdNomeFundo = new QLineEdit(this);
    EdNomeFundo->setObjectName(QStringLiteral("EdNomeFundo"));
    EdEmpresa = new QLineEdit(this);
    EdEmpresa->setObjectName(QStringLiteral("EdEmpresa"));
    f->addRow(QStringLiteral("CNPJ/SELIC/IMÓVEL"), EdCNPJ);
    f->addRow(QStringLiteral("Nome do Fundo"), EdNomeFundo);
    btnEntidade = new QToolButton(this);
    btnEntidade->setObjectName(QStringLiteral("btnEntidade"));
    btnEntidade->setToolTip(QStringLiteral("Consulta Tabela de Entidades"));
    btnEntidade->setText(QStringLiteral("..."));
    auto* linhaEntidade = new QHBoxLayout;
    linhaEntidade->addWidget(EdEmpresa, 1);
    linhaEntidade->addWidget(btnEntidade);
    f->addRow(QStringLiteral("Entidade"), linhaEntidade);
    LigaEntidade(dm, this, EdEmpresa, btnEntidade);
    NavegaComTeclas({EdCNPJ, EdNomeFundo, EdEmpresa});
    v->addLayout(f);
    BtnProcura = new QPushButton(QStringLiteral("&Pesquisar"), this);
    BtnProcura->setObjectName(QStringLiteral("BtnProcura"));
    v->addWidget(BtnProcura);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->declara(
        GradeFundos({ColunaPrev("CODFI", "ID", 50), ColunaPrev("COD_TCE", "Cód.Zeltra", 80),
                     ColunaPrev("EMPRESA", "Ent.", 40), ColunaPrev("CNPJ", "CNPJ/SELIC/IMÓVEL", 130),
                     ColunaPrev("NOMEFUNDO", "Nome Fundo", 360)}));
    v->addWidget(DBGrid1, 1);
    v->addWidget(BotoesConfirmacao(this, QStringLiteral("&Confirmar"), [this] { accept(); }));
    connect(BtnProcura, &QPushButton::clicked, this, &TFrmLocFundoInvest::BtnProcuraClick);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { accept(); });
    // The first search runs with all three filters empty, before the grid is bound to the list.
    PesquisaFundos(CdsLista, {}, {}, {});
    DBGrid1->setDataSource(&CdsLista);
    // Grid rows count from 0 and list records from 1, so selecting row 2 makes record 3 current,
    // which is the one Codfi reads.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                // An invalid index, as when the list empties, leaves the record where it was.
                if (i.isValid())
                    CdsLista.setRecNo(i.row() + 1);
            });
    resize(700, 480);
}

// The grid goes before the list it shows.
TFrmLocFundoInvest::~TFrmLocFundoInvest() {
    delete DBGrid1;
}

void TFrmLocFundoInvest::BtnProcuraClick() {
    try {
        // A message returned by the search is a warning, and a thrown TErroZeltra is an error. In
        // both cases the grid is refreshed afterwards, so it shows whatever the list holds.
        const QString erro = PesquisaFundos(CdsLista, EdCNPJ->text(), EdNomeFundo->text(), EdEmpresa->text());
        if (!erro.isEmpty())
            MensagemOK(erro, mtWarning);
    } catch (const TErroZeltra& e) {
        MensagemOK(e.mensagem(), mtError);
    }
    DBGrid1->atualiza();
}

QVariant TFrmLocFundoInvest::Codfi() const {
    // An inactive or empty list gives a null QVariant, which the caller can tell apart from a real
    // CODFI.
    if (!CdsLista.active() || CdsLista.isEmpty())
        return {};
    return CdsLista.fieldByName(QStringLiteral("CODFI"));
}
