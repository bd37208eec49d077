#include "pension/ui/TFrmFundoInvestTipoNovo.h"
#include "core/Mensagens.h"
#include "core/ui/BotoesConfirmacao.h"
#include "pension/ui/TFrmPesqTipoTodos.h"
#include <QAbstractItemDelegate>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

TFrmFundoInvestTipoNovo::TFrmFundoInvestTipoNovo(TDM& dm, QWidget* pai) : QDialog(pai), Reclassificacao(dm) {
    setObjectName(QStringLiteral("FrmFundoInvestTipoNovo"));
    const QString titulo = QStringLiteral("   Informe o novo Enquadramento dos Cadastros de Fundo de "
                                          "Investimento conforme Resolução 4.604/2017");
    setWindowTitle(titulo.trimmed());
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(titulo, this));
    DBGrid1 = new QTableWidget(0, 4, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Fundo"),
                                        QStringLiteral("Enquadramento Anterior"),
                                        QStringLiteral("Novo Enquadramento (F2)")});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // F2 is the picker's key, not the cell editor's: the filter takes it before the grid does.
    DBGrid1->installEventFilter(this);
    v->addWidget(DBGrid1, 1);
    v->addWidget(BotoesConfirmacao(this, QStringLiteral("&Confirmar"), [this] { BtnOkClick(); }));
    // Only the new code is typed; a code outside 101 to 125 is refused on leaving the cell.
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        if (coluna != 3 || linha >= Reclassificacao.Fundos.size())
            return;
        const QString codigo = DBGrid1->item(linha, 3)->text();
        if (const QString m = TReclassificacaoFundos::VerificaCodigo(codigo); !m.isEmpty()) {
            Mensagem(m, mtInformation, mbOKOnly);
            // The cell shows again the code that will be saved.
            const QSignalBlocker b(DBGrid1);
            DBGrid1->item(linha, 3)->setText(Reclassificacao.Fundos[linha].rendafixa.toString());
            DBGrid1->setCurrentCell(linha, 3);
            return;
        }
        Reclassificacao.Fundos[linha].rendafixa = codigo.trimmed();
    });
    Reclassificacao.Abre();
    mostra();
    resize(900, 420);
}

void TFrmFundoInvestTipoNovo::mostra() {
    const QSignalBlocker b(DBGrid1);
    DBGrid1->setRowCount(int(Reclassificacao.Fundos.size()));
    for (int i = 0; i < Reclassificacao.Fundos.size(); ++i) {
        const TFundoSemEnquadramento& f = Reclassificacao.Fundos[i];
        const QStringList textos = {QString::number(f.codTce), f.nome, f.anterior, f.rendafixa.toString()};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            if (c < 3)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            DBGrid1->setItem(i, c, item);
        }
    }
}

bool TFrmFundoInvestTipoNovo::eventFilter(QObject* objeto, QEvent* evento) {
    // A key the cell editor leaves reaches the grid too, so F2 also works while a code is typed.
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F2) {
        escolheCodigo();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFrmFundoInvestTipoNovo::escolheCodigo() {
    const int linha = DBGrid1->currentRow();
    if (linha < 0 || linha >= Reclassificacao.Fundos.size())
        return;
    // A code being typed gives way to the picker: the cell editor closes without writing.
    if (QWidget* editor = focusWidget(); editor && DBGrid1->viewport()->isAncestorOf(editor))
        emit DBGrid1->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    TFrmPesqTipoTodos picker(this);
    picker.FormVindo = objectName();
    const TPedidoMensagem pedido{QStringLiteral("Enquadramento de Fundos de Investimento"), QString(),
                                 mtInformation, mbOKCancel, -1};
    if (Mensageiro().mostraTela(
            pedido, [&picker] { return picker.exec() == QDialog::Accepted ? mrOk : mrCancel; }) == mrOk &&
        !picker.Codigo().isEmpty()) {
        Reclassificacao.Fundos[linha].rendafixa = picker.Codigo();
        mostra();
        DBGrid1->setCurrentCell(linha, 3);
    }
}

void TFrmFundoInvestTipoNovo::BtnOkClick() {
    QString m;
    TMsgDlgType t;
    int linha = -1;
    const bool ok = Reclassificacao.Confirma(m, t, &linha);
    if (!m.isEmpty())
        Mensagem(m, t, mbOKOnly);
    if (ok)
        accept();
    else if (linha >= 0)
        DBGrid1->setCurrentCell(linha, 3);
}
