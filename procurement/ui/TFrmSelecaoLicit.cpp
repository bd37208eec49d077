#include "procurement/ui/TFrmSelecaoLicit.h"
#include "components/ui/TDBGrid.h"
#include "components/ui/TdmFuncDBGrid.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

TFrmSelecaoLicit::TFrmSelecaoLicit(TDM& dm, const QString& empresa, QWidget* pai)
    : QDialog(pai), dm_(std::make_unique<TdmSelecaoLicit>(dm.Conexao, &dm.ConexaoPCASP)) {
    setObjectName(QStringLiteral("FrmSelecaoLicit"));
    setWindowTitle(QStringLiteral("Seleção de Cadastros para envio"));
    dm_->_empresa = empresa.trimmed();
    auto* raiz = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto* aba = new QWidget(PageControl);
    auto* layout = new QVBoxLayout(aba);
    GridLic = new TDBGrid(aba);
    GridLic->setObjectName(QStringLiteral("GridLic"));
    layout->addWidget(GridLic, 1);
    StatusLic = new QLabel(aba);
    StatusLic->setObjectName(QStringLiteral("StatusLic"));
    layout->addWidget(StatusLic);
    PageControl->addTab(aba, QString::fromUtf8("Licitações"));
    raiz->addWidget(PageControl, 1);
    auto* botoes = new QHBoxLayout;
    btnAtualizar = new QPushButton(QStringLiteral("Atualizar"), this);
    btnAtualizar->setObjectName(QStringLiteral("btnAtualizar"));
    btnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    botoes->addStretch(1);
    botoes->addWidget(btnAtualizar);
    botoes->addWidget(btnImprimir);
    raiz->addLayout(botoes);
    resize(1000, 600);

    GridLic->setTitulo(QStringLiteral("ENVIOU_TCE"), QStringLiteral("Status"));
    GridLic->setTitulo(QStringLiteral("DTPREVISAO_ENVIO"), QString::fromUtf8("Dt. Previsão de Envio Até"));
    connect(GridLic, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { CliqueLic(i.row(), i.column()); });
    connect(btnAtualizar, &QPushButton::clicked, this, &TFrmSelecaoLicit::Carrega);
    connect(btnImprimir, &QPushButton::clicked, this, &TFrmSelecaoLicit::Imprime);
    Carrega();
}

TFrmSelecaoLicit::~TFrmSelecaoLicit() = default;

void TFrmSelecaoLicit::Carrega() {
    try {
        dm_->InicializaCds(true);
    } catch (const std::exception& e) {
        Mensagem(QString::fromUtf8("Licitações: ") + QString::fromUtf8(e.what()), mtError);
    }
    GridLic->setDataSource(&dm_->CdsLic);
    GridLic->atualiza();
    AtualizaStatusBar();
}

void TFrmSelecaoLicit::AtualizaStatusBar() {
    const int registros = dm_->CdsLic.active() ? dm_->CdsLic.recordCount() : 0;
    StatusLic->setText(
        QStringLiteral("Registros: %1    Selecionados para envio: %2").arg(registros).arg(dm_->vContLic));
}

void TFrmSelecaoLicit::CliqueLic(int linha, int coluna) {
    TClientDataSet& cds = dm_->CdsLic;
    if (!cds.active() || linha < 0 || linha >= cds.recordCount())
        return;
    // The model's columns are the dataset's fields.
    if (coluna < 0 || coluna >= int(cds.campos().size()))
        return;
    cds.setRecNo(linha + 1);
    try {
        if (!dm_->AtualizaStatusLicitacao(cds.campos()[size_t(coluna)].nome))
            Mensagem(QString::fromUtf8("Número de registros selecionados não pode passar de: 50."),
                     mtWarning);
        else if (!dm_->errosAplicacao().isEmpty())
            Mensagem(QStringLiteral("Atencao: O seguinte erro ocorreu: \n\n") +
                         dm_->errosAplicacao().join('\n') + QStringLiteral("\n\nOperacao Cancelada !!!"),
                     mtError);
    } catch (const std::exception& e) {
        Mensagem(QString::fromUtf8(e.what()), mtError);
    }
    GridLic->atualiza();
    AtualizaStatusBar();
}

void TFrmSelecaoLicit::Imprime() {
    if (!dm_->CdsLic.active())
        return;
    ImprimeListaDBGrid(&dm_->CdsLic, GridLic, this, true, true, QStringLiteral("SelecaoLicitacoes"), 8,
                       QString::fromUtf8("Licitações"));
}

void AbreSelecaoLicit(TDM& dm, const QString& empresa, QWidget* pai) {
    TFrmSelecaoLicit tela(dm, empresa, pai);
    tela.exec();
}
