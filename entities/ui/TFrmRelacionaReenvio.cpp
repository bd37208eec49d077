#include "entities/ui/TFrmRelacionaReenvio.h"
#include "components/ui/OrdenaColunaGrid.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "entities/TMarcasReenvioEntidade.h"
#include "entities/ui/PreencheGrade.h"
#include "entities/ui/TFrmAdpCad.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFrmRelacionaReenvio::TFrmRelacionaReenvio(TDM& dm, QWidget* pai) : QDialog(pai), dm_(dm) {
    setObjectName("FrmRelacionaReenvio");
    setWindowTitle(QStringLiteral("Relaciona Registros para Reenvio"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    RzMes = new QComboBox(this);
    RzMes->setObjectName("RzMes");
    RzMes->addItems({"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
                     "Outubro", "Novembro", "Dezembro", "Encerramento"});
    RzMes->setCurrentIndex(-1);
    COMBOTIPO = new QComboBox(this);
    COMBOTIPO->setObjectName("COMBOTIPO");
    COMBOTIPO->addItems(TiposCadastroReenvioEntidade());
    COMBOTIPO->setCurrentIndex(-1);
    RzBitBtn3 = new QPushButton(QStringLiteral("Adicionar"), this);
    RzBitBtn3->setObjectName("RzBitBtn3");
    RzBitBtn1 = new QPushButton(QStringLiteral("Remover"), this);
    RzBitBtn1->setObjectName("RzBitBtn1");
    g->addWidget(new QLabel(QStringLiteral("Mês de Referência"), this), 0, 0);
    g->addWidget(RzMes, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Selecione o Tipo de Cadastro de Deseja Reenviar"), this), 0, 1);
    g->addWidget(COMBOTIPO, 1, 1);
    g->addWidget(RzBitBtn3, 1, 2);
    g->addWidget(RzBitBtn1, 1, 3);
    v->addLayout(g);
    wwDBGrid1 = new QTableWidget(this);
    wwDBGrid1->setObjectName("wwDBGrid1");
    wwDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    wwDBGrid1->setAlternatingRowColors(true);
    OrdenaColunaGrid(wwDBGrid1);
    v->addWidget(wwDBGrid1, 1);
    auto* botoes = new QHBoxLayout;
    BitBtn2 = new QPushButton(QStringLiteral("Fechar"), this);
    BitBtn2->setObjectName("BitBtn2");
    botoes->addStretch();
    botoes->addWidget(BitBtn2);
    v->addLayout(botoes);

    escolheRegistro = [this](int tipo) -> QVariant {
        TFrmAdpCad picker(dm_, tipo, this);
        if (picker.exec() != 1)
            return {};
        return picker.codigoAtual();
    };
    connect(RzMes, &QComboBox::currentIndexChanged, this, &TFrmRelacionaReenvio::COMBOTIPOChange);
    connect(COMBOTIPO, &QComboBox::currentIndexChanged, this, &TFrmRelacionaReenvio::COMBOTIPOChange);
    connect(RzBitBtn3, &QPushButton::clicked, this, &TFrmRelacionaReenvio::RzBitBtn3Click);
    connect(RzBitBtn1, &QPushButton::clicked, this, &TFrmRelacionaReenvio::RzBitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    resize(780, 480);
}

void TFrmRelacionaReenvio::COMBOTIPOChange() {
    if (RzMes->currentIndex() < 0 || COMBOTIPO->currentIndex() < 0)
        return;
    const TSqlReenvioEntidade l =
        TMarcasReenvioEntidade::Lista(COMBOTIPO->currentIndex(), RzMes->currentIndex() + 1);
    PreencheGrade(wwDBGrid1, dm_.Conexao, l.sql, l.parametros);
    listaAberta_ = true;
}

void TFrmRelacionaReenvio::RzBitBtn3Click() {
    if (RzMes->currentIndex() < 0) {
        Mensagem(QStringLiteral("Selecione um Mês de Referência Antes de Adicionar um Registro!"));
        RzMes->setFocus();
        return;
    }
    if (COMBOTIPO->currentIndex() < 0) {
        Mensagem(QStringLiteral("Selecione um Tipo de Cadastro Antes de Adicionar um Registro!"));
        COMBOTIPO->setFocus();
        return;
    }
    const QVariant codigo = escolheRegistro ? escolheRegistro(COMBOTIPO->currentIndex()) : QVariant();
    if (!codigo.isNull()) {
        TMarcasReenvioEntidade marcas(dm_.Conexao);
        marcas.Marca(COMBOTIPO->currentIndex(), RzMes->currentIndex() + 1, codigo);
    }
    COMBOTIPOChange();
}

void TFrmRelacionaReenvio::RzBitBtn1Click() {
    // Nothing to remove with no list open or an empty one.
    if (!listaAberta_ || wwDBGrid1->rowCount() == 0)
        return;
    const QVariant codigo = ValorAtualGrade(wwDBGrid1, QStringLiteral("CODIGO"));
    if (codigo.isNull())
        return;
    TMarcasReenvioEntidade marcas(dm_.Conexao);
    marcas.Remove(COMBOTIPO->currentIndex(), codigo);
    COMBOTIPOChange();
}
