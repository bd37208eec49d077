/*
 * Builds the search pickers used to choose one programme, action or indicator: a code/description
 * toggle, a search box that upper-cases what is typed, a grid over dados_ and Confirm/Cancel
 * buttons. Each search is run by TMarcasReenvioPlanejamento::pesquisa into dados_, and the first
 * search happens when the dialog is first shown. Confirming moves dados_ to the grid's current row
 * before accepting, so the caller reads the pick from dados().
 */
#include "planning/ui/TFrmPesqPlanejamento.h"
#include "components/ui/TDBGrid.h"
#include "planning/TMarcasReenvioPlanejamento.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmPesqPlanejamento::TFrmPesqPlanejamento(TConexao& conexao, int cadastro, const QString& titulo,
                                           const QString& cabecalho, const QString& codigo,
                                           const QString& nomeDataSet, QWidget* pai)
    : QDialog(pai), conexao_(conexao), cadastro_(cadastro), dados_(&conexao, nomeDataSet) {
    setWindowTitle(titulo);
    resize(640, 420);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(cabecalho, this));
    auto* h = new QHBoxLayout;
    porCodigo = new QRadioButton(codigo, this);
    porCodigo->setObjectName("CheckCodigo");
    porCodigo->setChecked(true);
    porDescricao = new QRadioButton(QString::fromUtf8("Descrição"), this);
    porDescricao->setObjectName("CheckDescr");
    h->addWidget(porCodigo);
    h->addWidget(porDescricao);
    EdtCampo = new QLineEdit(this);
    EdtCampo->setObjectName("EdtCampo");
    // Every edit is upper-cased in place. The cursor position is saved and put back because
    // setText moves the cursor to the end.
    connect(EdtCampo, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = EdtCampo->cursorPosition();
        EdtCampo->setText(t.toUpper());
        EdtCampo->setCursorPosition(pos);
    });
    h->addWidget(EdtCampo, 1);
    auto* btnloc = new QPushButton(QStringLiteral("&Localizar"), this);
    btnloc->setObjectName("btnloc");
    // Not auto-default, so giving it focus does not make it the dialog's default button; Enter in
    // the box is handled by returnPressed below.
    btnloc->setAutoDefault(false);
    h->addWidget(btnloc);
    v->addLayout(h);
    grade_ = new TDBGrid(this);
    grade_->setObjectName("dBGrid1");
    grade_->horizontalHeader()->setStretchLastSection(true);
    grade_->setDataSource(&dados_);
    // the programme, action or indicator columns; the indicator's own key stays out of sight
    if (cadastro == 0)
        grade_->declara({{{"PROGRAMA", "Programa", 70}, {"NOME", "Nome", 420}}});
    else if (cadastro == 1)
        grade_->declara({{{"PROJATIV", "Projativ", 70}, {"NOME", "Nome", 420}}});
    else
        grade_->declara({{{"PROGRAMA", "Programa", 70},
                          {"CODZELTRA", "META", 60},
                          {"DESCRICAO", "Descrição", 360},
                          {"UNIDADE", "Unidade", 60}}});
    v->addWidget(grade_);
    auto* b = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&Confirmar"), this);
    ok->setObjectName("BtnOk");
    auto* cancela = new QPushButton(QStringLiteral("Cancela&r"), this);
    cancela->setObjectName("BtnCancelar");
    b->addStretch();
    b->addWidget(ok);
    b->addWidget(cancela);
    v->addLayout(b);
    connect(btnloc, &QPushButton::clicked, this, &TFrmPesqPlanejamento::btnlocClick);
    connect(EdtCampo, &QLineEdit::returnPressed, this, [this] {
        btnlocClick();
        grade_->setFocus();
    });
    // Double-click and Confirm share BtnOkClick, so both need a valid current row.
    connect(grade_, &QTableView::doubleClicked, this, &TFrmPesqPlanejamento::BtnOkClick);
    connect(ok, &QPushButton::clicked, this, &TFrmPesqPlanejamento::BtnOkClick);
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmPesqPlanejamento::showEvent(QShowEvent* e) {
    // Only a showing with no open search runs one, using whatever the box holds (empty at first,
    // by code); later showings keep the last results.
    if (!dados_.active())
        btnlocClick();
    QDialog::showEvent(e);
}

void TFrmPesqPlanejamento::btnlocClick() {
    // A temporary TMarcasReenvioPlanejamento runs the search on the dialog's connection into
    // dados_. The search is by description when that button is checked, otherwise by code.
    TMarcasReenvioPlanejamento(conexao_).pesquisa(cadastro_, porDescricao->isChecked(), EdtCampo->text(),
                                                  dados_);
    // The first row is made current before the grid redraws.
    dados_.first();
    grade_->atualiza();
}

TFrmPesqPlanejamento::~TFrmPesqPlanejamento() {
    // Children are deleted by the QDialog destructor, which runs after dados_ has already been
    // destroyed, so the grid is detached here first.
    grade_->setDataSource(nullptr); // the grid lets go of the rows before they go
}

void TFrmPesqPlanejamento::BtnOkClick() {
    // With no current row, no open search or a row past the last record, nothing happens and the
    // dialog stays open.
    const int linha = grade_->currentIndex().row();
    if (linha < 0 || !dados_.active() || linha >= dados_.recordCount())
        return;
    // The grid's row counts from 0 and the record number from 1, so row 2 becomes record 3; that
    // record stays current for dados() after exec returns.
    dados_.setRecNo(linha + 1);
    accept();
}
