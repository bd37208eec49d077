/*
 * Lets the user pick a reference month (the twelve months plus Encerramento) and a register kind,
 * lists in CdsAux the rows already marked for that pair, and adds or removes marks. A change to
 * either combo runs COMBOTIPOChange, which reloads the list from TMarcasReenvioEntidade::Lista
 * once both combos are set. Adicionar picks a record through escolheRegistro and marks it, Remover
 * unmarks the grid's current row, and both reload the list afterwards. The month passed on is the
 * combo index plus one, so it runs from 1 to 13.
 */
#include "entities/ui/TFrmRelacionaReenvio.h"
#include "components/ui/OrdenaColunaGrid.h"
#include "components/ui/TDBGrid.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "entities/TMarcasReenvioEntidade.h"
#include "entities/ui/ColunasCadastroEntidade.h"
#include "entities/ui/TFrmAdpCad.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFrmRelacionaReenvio::TFrmRelacionaReenvio(TDM& dm, QWidget* pai)
    : QDialog(pai), dm_(dm), CdsAux(&dm.Conexao, "CdsAux") {
    setObjectName("FrmRelacionaReenvio");
    setWindowTitle(QStringLiteral("Relaciona Registros para Reenvio"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    RzMes = new QComboBox(this);
    RzMes->setObjectName("RzMes");
    RzMes->addItems({"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
                     "Outubro", "Novembro", "Dezembro", "Encerramento"});
    // Both combos start unselected, so no list is loaded until the user has set each of them.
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
    wwDBGrid1 = new TDBGrid(this);
    wwDBGrid1->setObjectName("wwDBGrid1");
    wwDBGrid1->setDataSource(&CdsAux);
    OrdenaColunaGrid(wwDBGrid1);
    v->addWidget(wwDBGrid1, 1);
    auto* botoes = new QHBoxLayout;
    BitBtn2 = new QPushButton(QStringLiteral("Fechar"), this);
    BitBtn2->setObjectName("BitBtn2");
    botoes->addStretch();
    botoes->addWidget(BitBtn2);
    v->addLayout(botoes);

    // The default picker opens TFrmAdpCad for the kind's index and takes its current code only
    // when exec returns 1; any other result gives a null QVariant, which Adicionar treats as
    // nothing chosen.
    escolheRegistro = [this](int tipo) -> QVariant {
        TFrmAdpCad picker(dm_, tipo, this);
        if (picker.exec() != 1)
            return {};
        return picker.codigoAtual();
    };
    // Both combos feed the same slot, so changing either one reloads the list.
    connect(RzMes, &QComboBox::currentIndexChanged, this, &TFrmRelacionaReenvio::COMBOTIPOChange);
    connect(COMBOTIPO, &QComboBox::currentIndexChanged, this, &TFrmRelacionaReenvio::COMBOTIPOChange);
    connect(RzBitBtn3, &QPushButton::clicked, this, &TFrmRelacionaReenvio::RzBitBtn3Click);
    connect(RzBitBtn1, &QPushButton::clicked, this, &TFrmRelacionaReenvio::RzBitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    resize(780, 480);
}

TFrmRelacionaReenvio::~TFrmRelacionaReenvio() {
    // Members are destroyed before the QDialog base deletes its child widgets, so without this
    // call the grid would still refer to CdsAux after CdsAux is gone.
    wwDBGrid1->setDataSource(nullptr); // the grid lets go of the list before it goes
}

void TFrmRelacionaReenvio::COMBOTIPOChange() {
    // With either combo unset it returns before touching CdsAux, so whatever list was open stays
    // on screen.
    if (RzMes->currentIndex() < 0 || COMBOTIPO->currentIndex() < 0)
        return;
    const int tipo = COMBOTIPO->currentIndex();
    // For example, Março with the first kind gives Lista(0, 3), and Encerramento gives month 13.
    const TSqlReenvioEntidade l = TMarcasReenvioEntidade::Lista(tipo, RzMes->currentIndex() + 1);
    CdsAux.close();
    // The previous list's sort order and sort arrow are cleared so they do not carry over to the
    // new query.
    CdsAux.setIndexFieldNames({});
    CdsAux.setCommandText(l.sql);
    CdsAux.setParams(l.parametros);
    CdsAux.open();
    wwDBGrid1->mostraOrdenacao({});
    // The columns come from the chosen kind's table, with alternating row backgrounds and a
    // selection colour.
    wwDBGrid1->declara({ColunasCadastroEntidade(TabelaReenvioEntidade(tipo)),
                        {},
                        FundoAlternado(QColor(CorBGR(0xE6EFEF)), QColor(CorBGR(0xEFF7F7))),
                        QColor(CorBGR(0x9CDEF7))});
    wwDBGrid1->atualiza();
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
    // An unset escolheRegistro counts as a cancelled pick.
    const QVariant codigo = escolheRegistro ? escolheRegistro(COMBOTIPO->currentIndex()) : QVariant();
    if (!codigo.isNull()) {
        TMarcasReenvioEntidade marcas(dm_.Conexao);
        marcas.Marca(COMBOTIPO->currentIndex(), RzMes->currentIndex() + 1, codigo);
    }
    // This runs even when nothing was chosen, so every Adicionar that passes both checks reloads
    // the list.
    COMBOTIPOChange();
}

void TFrmRelacionaReenvio::RzBitBtn1Click() {
    // Nothing to remove with no list open or an empty one.
    if (!CdsAux.active() || CdsAux.isEmpty())
        return;
    // The mark to remove is found by the current row's CODIGO, and a null code removes nothing.
    const QVariant codigo = CdsAux.fieldByName(QStringLiteral("CODIGO"));
    if (codigo.isNull())
        return;
    TMarcasReenvioEntidade marcas(dm_.Conexao);
    marcas.Remove(COMBOTIPO->currentIndex(), codigo);
    COMBOTIPOChange();
}
