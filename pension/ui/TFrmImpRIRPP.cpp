/*
 * Prints one month's fund movements, using a report layout that the user may change. Imprimir
 * splits the chosen combo item into its two-digit number and its upper-cased name, prepares the
 * data with PreparaRelatorioMovimentos, puts the client in the header and prints. Layout opens the
 * layout manager on an empty dataset. A layout changed there is kept in escolhido_ and used by
 * later prints from this dialog, instead of the default layout loaded by name.
 */
#include "pension/ui/TFrmImpRIRPP.h"
#include "components/ImprimeRelatorio.h"
#include "components/TRelatorio.h"
#include "components/TdmRelatorios.h"
#include "core/Mensagens.h"
#include "core/TClientDataSet.h"
#include "core/TDM.h"
#include "core/ui/PainelTitulo.h"
#include "pension/RelatorioFundos.h"
#include "pension/TMovimentoFundos.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmImpRIRPP::TFrmImpRIRPP(TDM& dm, const TMovimentoFundos& movimento, QWidget* pai)
    : QDialog(pai), dm_(dm), movimento_(movimento) {
    setObjectName(QStringLiteral("FrmImpRIRPP"));
    auto* v = new QVBoxLayout(this);
    QLabel* titulo =
        PainelTitulo(QStringLiteral(" IMPRESSÃO DE MOVIMENTAÇÕES DO FUNDO DE INVESTIMENTO"), this);
    setWindowTitle(titulo->text().trimmed());
    v->addWidget(titulo);
    v->addWidget(new QLabel(QStringLiteral("Mês de Envio"), this));
    CbMes = new QComboBox(this);
    CbMes->setObjectName(QStringLiteral("CbMes"));
    const QStringList& meses = TMovimentoFundos::Meses();
    for (int i = 0; i < meses.size(); ++i)
        CbMes->addItem(QStringLiteral("%1 - %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(meses[i]));
    v->addWidget(CbMes);
    auto* h = new QHBoxLayout;
    BtnLayout = new QPushButton(QStringLiteral("&Layout "), this);
    BtnLayout->setObjectName(QStringLiteral("BtnLayout"));
    h->addWidget(BtnLayout);
    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    BtnSair = new QPushButton(QStringLiteral("Sair (Esc)"), this);
    BtnSair->setObjectName(QStringLiteral("BtnSair"));
    h->addWidget(BtnImprimir);
    h->addWidget(BtnSair);
    v->addLayout(h);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmImpRIRPP::Imprimir);
    connect(BtnLayout, &QPushButton::clicked, this, &TFrmImpRIRPP::Layout);
    connect(BtnSair, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(LarguraDoTitulo(*this));
}

void TFrmImpRIRPP::Imprimir() {
    const QString texto = CbMes->currentText();
    // For "03 - X", left(2) gives "03" and mid(5) gives "X": the first five characters are the
    // number and the separator.
    const QString nome = texto.mid(5).toUpper();
    TRelatorio relatorio(QStringLiteral("RELATORIO"), escolhido_.value_or(LayoutMovimentosFundos()));
    // Only when no layout was chosen in this dialog is the default stored under the dialog's
    // upper-cased name loaded over the built-in one.
    if (!escolhido_) {
        TdmRelatorios layouts(dm_.Conexao);
        layouts.CarregarLayoutPadrao(this, objectName().toUpper(), relatorio);
    }
    TClientDataSet dados;
    // A non-empty message stops the print and is shown as a warning.
    if (const QString m = PreparaRelatorioMovimentos(movimento_, dados, relatorio, texto.left(2), nome);
        !m.isEmpty())
        return MensagemOK(m, mtWarning);
    ClienteNoCabecalho(dm_, relatorio);
    ImprimeRelatorio(relatorio, {});
}

void TFrmImpRIRPP::Layout() {
    const TLayoutRelatorio original = LayoutMovimentosFundos();
    TRelatorio relatorio(QStringLiteral("RELATORIO"), escolhido_.value_or(original));
    // No rows: the manager only needs the columns.
    TClientDataSet dados;
    movimento_.AbreRelatorio(dados, QString());
    relatorio.DataSet = &dados;
    // The manager works on the built-in layout, or on the one chosen before, with the columns of
    // an empty dataset.
    TdmRelatorios::AbrirGerenciadorLayout(objectName().toUpper(), {}, relatorio, original);
    // escolhido_ changes only when the manager leaves a layout that differs from the built-in one.
    if (relatorio.Layout != original)
        escolhido_ = relatorio.Layout;
}
