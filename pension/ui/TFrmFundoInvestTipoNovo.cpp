#include "pension/ui/TFrmFundoInvestTipoNovo.h"
#include "components/ui/TDBGrid.h"
#include "core/Mensagens.h"
#include "core/ui/BotoesConfirmacao.h"
#include "core/ui/PainelTitulo.h"
#include "pension/ui/TFrmPesqTipoTodos.h"
#include <QAbstractItemDelegate>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
const QString kNovo = QStringLiteral("RENDAFIXA");
// Both classifications share one width, so the new text wraps as the old one does.
constexpr int kLarguraEnquadramento = 430;

// The new code's cell shows the picked classification's text, as the old one's cell does; its editor
// still takes the code.
class TextoDoEnquadramento : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& valor, const QLocale& local) const override {
        const QString codigo = valor.toString().trimmed();
        for (const TTipoFundo& t : TiposFundoInvest())
            if (t.codigo == codigo)
                return t.descr;
        return QStyledItemDelegate::displayText(valor, local);
    }
};
} // namespace

TFrmFundoInvestTipoNovo::TFrmFundoInvestTipoNovo(TDM& dm, QWidget* pai)
    : QDialog(pai), Reclassificacao(dm), CdsTp(nullptr, QStringLiteral("CdsTp")) {
    setObjectName(QStringLiteral("FrmFundoInvestTipoNovo"));
    auto* v = new QVBoxLayout(this);
    QLabel* titulo = PainelTitulo(QStringLiteral("   Informe o novo Enquadramento dos Cadastros de Fundo de "
                                                 "Investimento conforme Resolução 4.604/2017"),
                                  this);
    setWindowTitle(titulo->text().trimmed());
    v->addWidget(titulo);
    CdsTp.defineCampo(QStringLiteral("COD_TCE"), TTipoCampo::Inteiro);
    CdsTp.defineCampo(QStringLiteral("NOMEFUNDO"), TTipoCampo::Texto, 200);
    CdsTp.defineCampo(QStringLiteral("RENDAFIXA_ANT"), TTipoCampo::Texto, 121);
    CdsTp.defineCampo(kNovo, TTipoCampo::Texto, 10); // typed as text, checked as a code
    CdsTp.createDataSet();
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    TDeclaracaoGrid d;
    TColunaGrid novo{kNovo, QStringLiteral("Novo Enquadramento (F2)"), kLarguraEnquadramento};
    novo.editavel = true;
    d.colunas = {
        {QStringLiteral("COD_TCE"), QStringLiteral("Código"), 60},
        {QStringLiteral("NOMEFUNDO"), QStringLiteral("Fundo"), 300},
        {QStringLiteral("RENDAFIXA_ANT"), QStringLiteral("Enquadramento Anterior"), kLarguraEnquadramento},
        novo};
    // Only the new code is typed; a code outside 101 to 125 is refused on leaving the cell and the cell
    // shows again the code that will be saved.
    d.aoEditar = [this](int linha, const QString&, const QVariant& valor) {
        if (linha < 0 || linha >= Reclassificacao.Fundos.size())
            return false;
        if (const QString m = TReclassificacaoFundos::VerificaCodigo(valor); !m.isEmpty()) {
            Mensagem(m, mtInformation, mbOKOnly);
            return false;
        }
        Reclassificacao.Fundos[linha].rendafixa = valor.toString().trimmed();
        return true;
    };
    DBGrid1->declara(d);
    DBGrid1->setDataSource(&CdsTp);
    DBGrid1->setItemDelegateForColumn(DBGrid1->colunaDoCampo(kNovo), new TextoDoEnquadramento(DBGrid1));
    // A long fund name or classification wraps in its cell, whole, instead of ending in "...".
    DBGrid1->setWordWrap(true);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionResized, DBGrid1,
            &QTableView::resizeRowsToContents);
    // A typed code's text takes the lines it needs, as a picked one does.
    connect(DBGrid1->model(), &QAbstractItemModel::dataChanged, DBGrid1, &QTableView::resizeRowsToContents);
    // F2 is the picker's key, not the cell editor's: the filter takes it before the grid does.
    DBGrid1->installEventFilter(this);
    v->addWidget(DBGrid1, 1);
    v->addWidget(BotoesConfirmacao(this, QStringLiteral("&Confirmar"), [this] { BtnOkClick(); }));
    Reclassificacao.Abre();
    mostra();
    // Every column whole beside the others, within a 1366-pixel screen.
    int largura = DBGrid1->verticalHeader()->sizeHint().width() + 60;
    for (const TColunaGrade& c : DBGrid1->ColunasVisiveis())
        largura += c.largura;
    resize(std::min(largura, 1340), 420);
}

// The grid goes before the rows it shows.
TFrmFundoInvestTipoNovo::~TFrmFundoInvestTipoNovo() {
    delete DBGrid1;
}

void TFrmFundoInvestTipoNovo::mostra() {
    CdsTp.createDataSet();
    for (const TFundoSemEnquadramento& f : Reclassificacao.Fundos) {
        CdsTp.append();
        CdsTp.setFieldValue(QStringLiteral("COD_TCE"), f.codTce);
        CdsTp.setFieldValue(QStringLiteral("NOMEFUNDO"), f.nome);
        CdsTp.setFieldValue(QStringLiteral("RENDAFIXA_ANT"), f.anterior);
        CdsTp.setFieldValue(kNovo, f.rendafixa.toString());
        CdsTp.post();
    }
    CdsTp.first();
    DBGrid1->atualiza();
    DBGrid1->resizeRowsToContents();
    vaiParaCodigo(0);
}

void TFrmFundoInvestTipoNovo::vaiParaCodigo(int linha) {
    if (linha < 0 || linha >= DBGrid1->model()->rowCount())
        return;
    DBGrid1->setCurrentIndex(DBGrid1->model()->index(linha, DBGrid1->colunaDoCampo(kNovo)));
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
    const int linha = DBGrid1->currentIndex().row();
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
        vaiParaCodigo(linha);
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
        vaiParaCodigo(linha);
}
