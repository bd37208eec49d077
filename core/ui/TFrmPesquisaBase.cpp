/*
 * A generic search dialog. A text box filters the records of a dataset opened by name on the
 * connection, a grid shows them through TModeloDataSet, and OK or a double click moves the dataset
 * to the chosen record. aceitaEscolha is then asked before the dialog accepts. The dataset opens
 * on the first show, and every show or filter reloads the grid and selects its first row.
 */
#include "core/ui/TFrmPesquisaBase.h"
#include "core/TModeloDataSet.h"
#include "core/ui/BotoesConfirmacao.h"
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmPesquisaBase::TFrmPesquisaBase(TConexao& conexao, const QString& nomeDataSet, const QString& titulo,
                                   QWidget* pai)
    : QDialog(pai), ds_(&conexao, nomeDataSet) {
    setWindowTitle(titulo);
    resize(640, 420);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Pesquisar:"), this));
    pesquisa_ = new QLineEdit(this);
    pesquisa_->setObjectName("EdtPesquisa");
    layout->addWidget(pesquisa_);
    grade_ = new QTableView(this);
    grade_->setObjectName("Grade");
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->horizontalHeader()->setStretchLastSection(true);
    modelo_ = new TModeloDataSet(&ds_, this);
    grade_->setModel(modelo_);
    layout->addWidget(grade_);
    layout->addWidget(BotoesConfirmacao(this, QStringLiteral("OK"), [this] { confirma(); }));
    connect(grade_, &QTableView::doubleClicked, this, &TFrmPesquisaBase::confirma);
    connect(pesquisa_, &QLineEdit::textChanged, this, &TFrmPesquisaBase::filtra);
}

void TFrmPesquisaBase::showEvent(QShowEvent* e) {
    // The dataset opens only on the first show; later shows reuse it but still reload the grid.
    if (!ds_.active())
        ds_.open();
    atualiza();
    QDialog::showEvent(e);
}

void AjustaColunasGrade(QTableView* grade, const TModeloDataSet& modelo) {
    grade->resizeColumnsToContents();
    // Columns are sized to their content and then widened to the model's minimum, never narrowed
    // below it.
    for (int i = 0; i < modelo.columnCount(); ++i)
        if (grade->columnWidth(i) < modelo.larguraMinima(i))
            grade->setColumnWidth(i, modelo.larguraMinima(i));
}

void TFrmPesquisaBase::setColunas(const QVector<TColunaModelo>& colunas) {
    modelo_->setColunas(colunas);
}

void TFrmPesquisaBase::atualiza() {
    modelo_->recarrega();
    AjustaColunasGrade(grade_, *modelo_);
    if (modelo_->rowCount() > 0)
        selecionaLinha(0);
}

void TFrmPesquisaBase::selecionaLinha(int linha) {
    grade_->selectRow(linha);
    grade_->setCurrentIndex(modelo_->index(linha, 0));
}

void TFrmPesquisaBase::filtra(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        ds_.setFiltro({});
    } else {
        // The visible fields are captured when the filter is set. A record passes when any of them
        // contains the text, ignoring case, so "silva" matches "SILVA".
        ds_.setFiltro([t, campos = modelo_->camposVisiveis()](const TClientDataSet& c) {
            for (const auto& campo : campos)
                if (c.asString(campo).contains(t, Qt::CaseInsensitive))
                    return true;
            return false;
        });
    }
    atualiza();
}

void TFrmPesquisaBase::confirma() {
    const int linha = grade_->currentIndex().row();
    // Nothing happens with no current row, a closed dataset or a row beyond the record count.
    if (linha < 0 || !ds_.active() || linha >= ds_.recordCount())
        return;
    // Grid row 0 is record 1.
    ds_.setRecNo(linha + 1);
    if (aceitaEscolha())
        accept();
}
