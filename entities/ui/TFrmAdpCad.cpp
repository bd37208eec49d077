/*
 * Shows the rows of one staged-register table in a sortable grid, with a column chooser and a
 * search text above it. The constructor fills the chooser from TMarcasReenvioEntidade and loads
 * every row of the table. The search button asks the same class for a query built from the chosen
 * column and the typed text, and mostra reloads CdsPesquisa with it. Confirmar ends the dialog
 * with result 1, after which codigoAtual reads CODIGO from the grid's current row.
 */
#include "entities/ui/TFrmAdpCad.h"
#include "components/ui/OrdenaColunaGrid.h"
#include "components/ui/TDBGrid.h"
#include "core/TDM.h"
#include "entities/TMarcasReenvioEntidade.h"
#include "entities/ui/ColunasCadastroEntidade.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// tabela keeps tipo for every later query, and CdsPesquisa runs on the data module's connection.
TFrmAdpCad::TFrmAdpCad(TDM& dm, int tipo, QWidget* pai)
    : QDialog(pai), tabela(tipo), dm_(dm), CdsPesquisa(&dm.Conexao, "CdsPesquisa") {
    setObjectName("FrmAdpCad");
    setWindowTitle(QStringLiteral("FrmAdpCad"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Tag"), this), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Descrição"), this), 0, 1);
    RzCampo = new QComboBox(this);
    RzCampo->setObjectName("RzCampo");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    RzBitBtn3 = new QPushButton(QStringLiteral("Localizar"), this);
    RzBitBtn3->setObjectName("RzBitBtn3");
    g->addWidget(RzCampo, 1, 0);
    g->addWidget(Edit1, 1, 1);
    g->addWidget(RzBitBtn3, 1, 2);
    v->addLayout(g);
    grade = new TDBGrid(this);
    grade->setObjectName("wwDBGrid1");
    grade->setDataSource(&CdsPesquisa);
    grade->declara({ColunasCadastroEntidade(TabelaReenvioEntidade(tipo)),
                    {},
                    FundoAlternado(QColor(CorBGR(0xE6EFEF)), QColor(CorBGR(0xEFF7F7))),
                    QColor(CorBGR(0x9CDEF7))});
    OrdenaColunaGrid(grade);
    v->addWidget(grade, 1);
    auto* botoes = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Confirmar"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton(QStringLiteral("Fechar"), this);
    BitBtn2->setObjectName("BitBtn2");
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    v->addLayout(botoes);

    TMarcasReenvioEntidade marcas(dm_.Conexao);
    // The blank first entry is the chooser's starting item, so a search made before picking a
    // column passes an empty column name.
    RzCampo->addItem(QString());
    RzCampo->addItems(marcas.ColunasPesquisa(tabela));
    const TSqlReenvioEntidade todos = TMarcasReenvioEntidade::Todos(tabela);
    // The dialog opens already showing every row of the table, before any search.
    mostra(todos.sql, todos.parametros);

    connect(RzBitBtn3, &QPushButton::clicked, this, &TFrmAdpCad::RzBitBtn3Click);
    // Result 1 is the value of QDialog::Accepted, so exec() reports a confirmation the usual way.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(1); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 460);
}

void TFrmAdpCad::RzBitBtn3Click() {
    TMarcasReenvioEntidade marcas(dm_.Conexao);
    const TSqlReenvioEntidade p = marcas.Pesquisa(tabela, RzCampo->currentText(), Edit1->text());
    mostra(p.sql, p.parametros);
}

TFrmAdpCad::~TFrmAdpCad() {
    grade->setDataSource(nullptr); // the grid lets go of the rows before they go
}

void TFrmAdpCad::mostra(const QString& sql, const QVariantMap& parametros) {
    // The dataset is closed before its text and parameters change, so open() runs the new query
    // rather than keeping the old rows.
    CdsPesquisa.close();
    CdsPesquisa.setCommandText(sql);
    CdsPesquisa.setParams(parametros);
    CdsPesquisa.open();
    // An empty ordering is passed after each reload, so the grid starts over without the sort of
    // an earlier header click.
    grade->mostraOrdenacao({});
    grade->atualiza();
}

// A closed or empty dataset yields a null QVariant, so a caller must check isNull before using the
// code.
QVariant TFrmAdpCad::codigoAtual() const {
    return CdsPesquisa.active() && !CdsPesquisa.isEmpty() ? CdsPesquisa.fieldByName(QStringLiteral("CODIGO"))
                                                          : QVariant();
}
