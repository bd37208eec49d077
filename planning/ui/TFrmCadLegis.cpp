/*
 * Dialog for viewing and editing a list of municipal laws held in leis_, shown one law per row of
 * a six-column grid. carrega and Insere fill rows through poeLinha, and lei reads a row back into
 * a TLeiMunicipal. Edited rows are tracked by index in alteradas_, and carregando_ keeps rows from
 * being marked while they are being filled. Grava saves only the current row, and Confirma closes
 * the dialog after a successful save. Exclui deletes a row's record from the store, then renumbers
 * the tracked rows.
 */
#include "planning/ui/TFrmCadLegis.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Column indexes in the same order as the header labels set in the constructor.
enum Coluna { cTipo = 0, cNumero, cAno, cPublicacao, cVigencia, cDescricao };
// Used both to display dates and to parse them back, so edited dates must follow this pattern.
const QString kData = QStringLiteral("dd/MM/yyyy");
} // namespace

TFrmCadLegis::TFrmCadLegis(TConexao& conexao, QWidget* pai) : QDialog(pai), leis_(conexao) {
    setWindowTitle(QString::fromUtf8("Acerto de Legislação"));
    resize(820, 420);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QString::fromUtf8("Pesquisa Legislação"), this));
    auto* nav = new QHBoxLayout;
    auto botao = [&](const char* texto, const char* nome) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        nav->addWidget(b);
        return b;
    };
    connect(botao("Inserir", "BtnInserir"), &QPushButton::clicked, this, &TFrmCadLegis::Insere);
    connect(botao("Excluir", "BtnExcluir"), &QPushButton::clicked, this, &TFrmCadLegis::Exclui);
    connect(botao("Gravar", "BtnGravar"), &QPushButton::clicked, this, &TFrmCadLegis::Grava);
    nav->addStretch();
    v->addLayout(nav);
    grade_ = new QTableWidget(0, 6, this);
    grade_->setObjectName("DBGrid1");
    grade_->setHorizontalHeaderLabels({"Tipo", QString::fromUtf8("Núm.Legis."), "Ano", "Dt.Publ.",
                                       QString::fromUtf8("Dt.Vigência"), QString::fromUtf8("Descrição")});
    grade_->horizontalHeader()->setStretchLastSection(true);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->addWidget(grade_);
    auto* b = new QHBoxLayout;
    b->addStretch();
    auto* ok = new QPushButton(QStringLiteral("&Confirmar"), this);
    ok->setObjectName("BtnOk");
    auto* cancela = new QPushButton(QStringLiteral("Cancela&r"), this);
    cancela->setObjectName("BtnCancelar");
    b->addWidget(ok);
    b->addWidget(cancela);
    v->addLayout(b);
    connect(ok, &QPushButton::clicked, this, &TFrmCadLegis::Confirma);
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
    // Edits to cell items mark their row. Type changes go through the combo box, which does not
    // raise itemChanged.
    connect(grade_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (!carregando_)
            alteradas_.insert(it->row());
    });
    carrega();
}

void TFrmCadLegis::carrega() {
    carregando_ = true;
    grade_->setRowCount(0);
    for (const TLeiMunicipal& l : leis_.lista()) {
        const int linha = grade_->rowCount();
        grade_->insertRow(linha);
        poeLinha(linha, l);
    }
    alteradas_.clear();
    carregando_ = false;
    // Starts the cursor on the first row's number cell, if there is a row.
    if (grade_->rowCount() > 0)
        grade_->setCurrentCell(0, cNumero);
}

void TFrmCadLegis::poeLinha(int linha, const TLeiMunicipal& l) {
    auto* tipo = new QComboBox(grade_);
    tipo->addItems(TLegislacaoMunicipal::Tipos());
    // If l.tipo is not in Tipos(), indexOf gives -1 and the combo shows no selection.
    tipo->setCurrentIndex(int(TLegislacaoMunicipal::Tipos().indexOf(l.tipo)));
    // The row is looked up when the signal fires, because removing rows shifts indexes. A combo
    // added at row 4 is at row 3 after row 1 is removed.
    connect(tipo, &QComboBox::currentIndexChanged, this, [this, tipo] {
        for (int r = 0; r < grade_->rowCount(); ++r)
            if (grade_->cellWidget(r, cTipo) == tipo)
                alteradas_.insert(r);
    });
    grade_->setCellWidget(linha, cTipo, tipo);
    auto* numero = new QTableWidgetItem(l.numero);
    // The record code is hidden in the number cell so lei can recover it.
    numero->setData(Qt::UserRole, l.codigo);
    grade_->setItem(linha, cNumero, numero);
    grade_->setItem(linha, cAno, new QTableWidgetItem(l.ano));
    grade_->setItem(linha, cPublicacao, new QTableWidgetItem(l.publicacao.toString(kData)));
    grade_->setItem(linha, cVigencia, new QTableWidgetItem(l.vigencia.toString(kData)));
    grade_->setItem(linha, cDescricao, new QTableWidgetItem(l.descricao));
}

TLeiMunicipal TFrmCadLegis::lei(int linha) const {
    TLeiMunicipal l;
    if (linha < 0 || linha >= grade_->rowCount())
        return l;
    auto texto = [&](int c) { return grade_->item(linha, c) ? grade_->item(linha, c)->text() : QString(); };
    if (auto* tipo = qobject_cast<QComboBox*>(grade_->cellWidget(linha, cTipo)))
        l.tipo = tipo->currentText();
    // A row with no code gives 0, which Exclui treats as never stored.
    l.codigo = grade_->item(linha, cNumero) ? grade_->item(linha, cNumero)->data(Qt::UserRole).toInt() : 0;
    l.numero = texto(cNumero);
    l.ano = texto(cAno).trimmed();
    // Text that does not match kData yields an invalid QDate.
    l.publicacao = QDate::fromString(texto(cPublicacao).trimmed(), kData);
    l.vigencia = QDate::fromString(texto(cVigencia).trimmed(), kData);
    l.descricao = texto(cDescricao);
    return l;
}

TLeiMunicipal TFrmCadLegis::leiAtual() const {
    return lei(grade_->currentRow());
}

void TFrmCadLegis::Insere() {
    // Stops poeLinha from marking the row; the new row is then marked explicitly so Grava will
    // save it.
    carregando_ = true;
    const int linha = grade_->rowCount();
    grade_->insertRow(linha);
    poeLinha(linha, {});
    carregando_ = false;
    alteradas_.insert(linha);
    grade_->setCurrentCell(linha, cNumero);
}

void TFrmCadLegis::Exclui() {
    const int linha = grade_->currentRow();
    if (linha < 0)
        return;
    const int codigo = lei(linha).codigo;
    // If the store refuses the deletion, the row stays in the grid.
    if (codigo > 0 && !leis_.exclui(codigo))
        return;
    std::set<int> outras;
    // Shifts tracked rows above the removed one down. With {1,3,5} and row 3 removed, this gives
    // {1,4}.
    for (int r : alteradas_)
        if (r != linha)
            outras.insert(r > linha ? r - 1 : r);
    alteradas_ = outras;
    grade_->removeRow(linha);
}

bool TFrmCadLegis::Grava() {
    const int linha = grade_->currentRow();
    // Nothing to save counts as success, so Confirma can still close.
    if (linha < 0 || !alteradas_.count(linha))
        return true;
    TLeiMunicipal l = lei(linha);
    if (!leis_.grava(l))
        return false;
    // Stores l.codigo after grava so later deletes and saves of this row use it.
    grade_->item(linha, cNumero)->setData(Qt::UserRole, l.codigo);
    alteradas_.erase(linha);
    return true;
}

void TFrmCadLegis::Confirma() {
    // Stays open if saving fails or no row is selected, including when the grid is empty.
    if (Grava() && grade_->currentRow() >= 0)
        accept();
}
