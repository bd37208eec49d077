#include "planning/ui/TFrmPesqPlanejamento.h"
#include "core/TModeloDataSet.h"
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
    connect(EdtCampo, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = EdtCampo->cursorPosition();
        EdtCampo->setText(t.toUpper());
        EdtCampo->setCursorPosition(pos);
    });
    h->addWidget(EdtCampo, 1);
    auto* btnloc = new QPushButton(QStringLiteral("&Localizar"), this);
    btnloc->setObjectName("btnloc");
    btnloc->setAutoDefault(false);
    h->addWidget(btnloc);
    v->addLayout(h);
    grade_ = new QTableView(this);
    grade_->setObjectName("dBGrid1");
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->horizontalHeader()->setStretchLastSection(true);
    modelo_ = new TModeloDataSet(&dados_, this);
    grade_->setModel(modelo_);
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
    connect(grade_, &QTableView::doubleClicked, this, &TFrmPesqPlanejamento::BtnOkClick);
    connect(ok, &QPushButton::clicked, this, &TFrmPesqPlanejamento::BtnOkClick);
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmPesqPlanejamento::showEvent(QShowEvent* e) {
    if (!dados_.active())
        btnlocClick();
    QDialog::showEvent(e);
}

void TFrmPesqPlanejamento::btnlocClick() {
    TMarcasReenvioPlanejamento(conexao_).pesquisa(cadastro_, porDescricao->isChecked(), EdtCampo->text(),
                                                  dados_);
    modelo_->recarrega();
    grade_->resizeColumnsToContents();
    if (modelo_->rowCount() > 0) {
        grade_->selectRow(0);
        grade_->setCurrentIndex(modelo_->index(0, 0));
    }
}

void TFrmPesqPlanejamento::BtnOkClick() {
    const int linha = grade_->currentIndex().row();
    if (linha < 0 || !dados_.active() || linha >= dados_.recordCount())
        return;
    dados_.setRecNo(linha + 1);
    accept();
}
