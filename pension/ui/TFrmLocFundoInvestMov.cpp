/*
 * Searches fund movements by part of the fund's name, entity and month of sending, and lets the
 * user confirm one row. PesquisaMovimentos fills CdsLista, once with every filter empty when the
 * dialog is built and again each time Pesquisar is pressed. The grid shows that list. Each change
 * of the grid's current row moves the list's record, so Codmov returns the CODMOV of the row the
 * user last selected. Confirmar or a double click accepts the dialog, and the caller reads Codmov
 * afterwards.
 */
#include "pension/ui/TFrmLocFundoInvestMov.h"
#include "components/ui/TDBGrid.h"
#include "components/ui/TNavegacaoTeclas.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/TErroZeltra.h"
#include "core/ui/BotoesConfirmacao.h"
#include "pension/TMovimentoFundos.h"
#include "pension/ui/EscolhaEntidade.h"
#include "pension/ui/GradeFundos.h"
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFrmLocFundoInvestMov::TFrmLocFundoInvestMov(TDM& dm, QWidget* pai)
    : QDialog(pai), CdsLista(&dm.Conexao, "CdsLista") {
    setObjectName(QStringLiteral("FrmLocFundoInvestMov"));
    setWindowTitle(QStringLiteral("PESQUISA MOVIMENTO DOS FUNDOS DE INVESTIMENTO"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("   PESQUISA MOVIMENTO DOS FUNDOS DE INVESTIMENTO"), this));
    auto* f = new QFormLayout;
    EdNomeFundo = new QLineEdit(this);
    EdNomeFundo->setObjectName(QStringLiteral("EdNomeFundo"));
    EdEmpresa = new QLineEdit(this);
    EdEmpresa->setObjectName(QStringLiteral("EdEmpresa"));
    EdMes = new QComboBox(this);
    EdMes->setObjectName(QStringLiteral("EdMes"));
    // The blank first item carries an empty string as its data, which the search receives as the
    // month when no month is chosen.
    EdMes->addItem(QString(), QString());
    const QStringList& meses = TMovimentoFundos::Meses();
    for (int i = 0; i < meses.size(); ++i)
        EdMes->addItem(meses[i], QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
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
    f->addRow(QStringLiteral("Mês de Envio"), EdMes);
    NavegaComTeclas({EdNomeFundo, EdEmpresa, EdMes});
    v->addLayout(f);
    // The search button is kept only as a local; its object name still identifies it among the
    // dialog's children.
    auto* procura = new QPushButton(QStringLiteral("&Pesquisar"), this);
    procura->setObjectName(QStringLiteral("BtnProcura"));
    v->addWidget(procura);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->declara(
        GradeFundos({ColunaPrev("CODMOV", "Cód.Mov.", 70), ColunaPrev("MES", "Mês Ref.", 60),
                     ColunaPrev("EMPRESA", "Entidade", 60), ColunaPrev("NOMEFUNDO", "Fundo", 420)}));
    v->addWidget(DBGrid1, 1);
    v->addWidget(BotoesConfirmacao(this, QStringLiteral("&Confirmar"), [this] { accept(); }));
    connect(procura, &QPushButton::clicked, this, &TFrmLocFundoInvestMov::BtnProcuraClick);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { accept(); });
    // The first search runs with all filters empty, before the grid is bound to the list.
    PesquisaMovimentos(CdsLista, {}, {}, {});
    DBGrid1->setDataSource(&CdsLista);
    // Grid rows count from 0 and list records from 1: row 0 selects record 1, the record Codmov
    // reads.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                // An invalid index leaves the list's record unchanged.
                if (i.isValid())
                    CdsLista.setRecNo(i.row() + 1);
            });
    resize(700, 480);
}

// The grid goes before the list it shows.
TFrmLocFundoInvestMov::~TFrmLocFundoInvestMov() {
    delete DBGrid1;
}

void TFrmLocFundoInvestMov::BtnProcuraClick() {
    try {
        // EdMes->currentData() is the two-digit month, or an empty string for the blank item.
        const QString erro = PesquisaMovimentos(CdsLista, EdNomeFundo->text(), EdEmpresa->text(),
                                                EdMes->currentData().toString());
        if (!erro.isEmpty())
            MensagemOK(erro, mtWarning);
    } catch (const TErroZeltra& e) {
        MensagemOK(e.mensagem(), mtError);
    }
    // The grid is refreshed even after a warning or an error, so it matches what the list now
    // holds.
    DBGrid1->atualiza();
}

QVariant TFrmLocFundoInvestMov::Codmov() const {
    // An inactive or empty list gives a null QVariant instead of a CODMOV.
    if (!CdsLista.active() || CdsLista.isEmpty())
        return {};
    return CdsLista.fieldByName(QStringLiteral("CODMOV"));
}
