#include "pension/ui/TFrmPesqTipoTodos.h"
#include "core/ui/BotoesConfirmacao.h"
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

TFrmPesqTipoTodos::TFrmPesqTipoTodos(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmPesqTipoTodos"));
    setWindowTitle(QStringLiteral("  Tipos"));
    auto* v = new QVBoxLayout(this);
    EditFiltro = new QLineEdit(this);
    EditFiltro->setObjectName(QStringLiteral("EditFiltro"));
    EditFiltro->setToolTip(
        QStringLiteral(" Digite aqui código, número ou parte do texto para filtrar (separar com "
                       "espaço os termos para refinar resultados)"));
    v->addWidget(EditFiltro);
    gridpesquisa = new QTableWidget(0, 2, this);
    gridpesquisa->setObjectName(QStringLiteral("gridpesquisa"));
    gridpesquisa->setHorizontalHeaderLabels({QStringLiteral("Código/Número"), QStringLiteral("Descrição")});
    gridpesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridpesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridpesquisa->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(gridpesquisa, 1);
    v->addWidget(BotoesConfirmacao(this, QStringLiteral("&Confirmar"), [this] { accept(); }));
    connect(EditFiltro, &QLineEdit::textChanged, this, &TFrmPesqTipoTodos::filtra);
    connect(gridpesquisa, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    resize(640, 480);
}

void TFrmPesqTipoTodos::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    tipos_.clear();
    if (FormVindo == QLatin1String("FrmFundoInvestTipoNovo")) {
        setWindowTitle(QStringLiteral("  Enquadramento de Fundos de Investimento"));
        tipos_ = TiposFundoInvest();
    }
    filtra();
    for (int i = 0; i < tipos_.size(); ++i)
        if (!CodigoLocateAbertura.isEmpty() &&
            (tipos_[i].codigo.compare(CodigoLocateAbertura, Qt::CaseInsensitive) == 0 ||
             tipos_[i].descr.compare(CodigoLocateAbertura, Qt::CaseInsensitive) == 0))
            gridpesquisa->selectRow(i);
}

void TFrmPesqTipoTodos::filtra() {
    const QList<int> linhas = FiltraTipos(tipos_, EditFiltro->text());
    gridpesquisa->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const TTipoFundo& t = tipos_[linhas[i]];
        gridpesquisa->setItem(i, 0, new QTableWidgetItem(t.codigo));
        gridpesquisa->setItem(i, 1, new QTableWidgetItem(t.descr));
    }
    if (!linhas.isEmpty())
        gridpesquisa->selectRow(0);
}

QString TFrmPesqTipoTodos::Codigo() const {
    const int r = gridpesquisa->currentRow();
    return r >= 0 && gridpesquisa->item(r, 0) ? gridpesquisa->item(r, 0)->text() : QString();
}
