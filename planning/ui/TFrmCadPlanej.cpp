/*
 * Marks planning registers (programmes, actions, laws, indicators) to be sent again, and removes
 * those marks. The kind chosen in COMBOTIPO drives everything: recarrega asks marcas_ to open that
 * kind's marks into cdsQuery, declares the kind's columns on the grid and writes the count to the
 * status label. Adding either marks every record of the kind after a confirmation, or marks the
 * one key returned by escolhe, which by default opens the kind's own picker. Removing deletes the
 * current row's mark or all of the kind's marks. Every add or remove ends with recarrega, so the
 * grid shows what marcas_ now holds.
 */
#include "planning/ui/TFrmCadPlanej.h"
#include "components/ui/TDBGrid.h"
#include "core/Mensagens.h"
#include "planning/ui/TFrmCadLegis.h"
#include "planning/ui/TFrmPesqPlanejamento.h"
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The columns of each kind's list of marks.
std::vector<TColunaGrid> ColunasMarcas(int tipo) {
    // Each kind's columns end with the mark's status, except the indicators, whose list has no
    // status column.
    const TColunaGrid status{"STATUS", "Status", 60};
    switch (tipo) {
    case 0:
        return {{"PROGRAMA", "Programa", 70}, {"NOME", "Nome", 360}, status};
    case 1:
        return {{"PROJATIV", "Projativ", 70}, {"NOME", "Nome", 360}, status};
    case 2:
        // Laws are keyed by number, year and type together, so all three are shown; chaveAtual
        // reads these same three columns back.
        return {{"LEGISLACAO", "Legislação", 90},
                {"ANO", "Ano", 50},
                {"TIPO", "Tipo", 110},
                {"DTPUBL", "Dt.Publ.", 85},
                {"DTVIGE", "Dt.Vigência", 85},
                status};
    // Index 3 and any other value land here, so an index past the known kinds still gets columns.
    default:
        // The indicator as the court knows it; its own key stays out of sight.
        return {{"CODTCE", "META", 60},
                {"PROGRAMA", "Programa", 70},
                {"DESCRICAO", "Descrição", 320},
                {"UNIDADE", "Unidade", 60}};
    }
}
} // namespace

TFrmCadPlanej::~TFrmCadPlanej() {
    // The grid is a child widget, deleted by the QDialog destructor only after the member cdsQuery
    // has been destroyed, so it must be detached here first.
    grade_->setDataSource(nullptr); // the grid lets go of the list before it goes
}

TFrmCadPlanej::TFrmCadPlanej(TConexao& conexao, QWidget* pai)
    : QDialog(pai), conexao_(conexao), marcas_(conexao), cdsQuery(&conexao, "cdsQuery") {
    setWindowTitle(QStringLiteral("Acerto do Cadastro de Planejamento"));
    resize(760, 480);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Relacionar Cadastros para Acerto"), this));
    auto* h = new QHBoxLayout;
    COMBOTIPO = new QComboBox(this);
    COMBOTIPO->setObjectName("COMBOTIPO");
    COMBOTIPO->addItems({QStringLiteral("CADASTRO DE PROGRAMAS"), QString::fromUtf8("CADASTRO DE AÇÕES"),
                         QString::fromUtf8("CADASTRO DE LEGISLAÇÃO"),
                         QStringLiteral("CADASTRO DE INDICADORES")});
    // No kind is chosen at the start, so the grid stays empty. The slots are connected only at the
    // end of the constructor, so this call and the other setup calls reach none of them.
    COMBOTIPO->setCurrentIndex(-1);
    h->addWidget(COMBOTIPO, 1);
    // The status is always "INCLUSÃO": the box stays hidden, and its label with it.
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName("cbTipo");
    // Index 0 becomes the code "I" and index 1 becomes "A" when a mark is added (see
    // RzBitBtn3Click).
    cbTipo->addItems({QString::fromUtf8("INCLUSÃO"), QString::fromUtf8("ALTERAÇÃO")});
    cbTipo->setCurrentIndex(-1);
    auto* rotuloTipo = new QLabel(QStringLiteral("Status do Envio"), this);
    rotuloTipo->setObjectName("lblStatusEnvio");
    rotuloTipo->hide();
    cbTipo->hide();
    auto* adiciona = new QPushButton(QStringLiteral("Adicionar"), this);
    adiciona->setObjectName("RzBitBtn3");
    auto* remove = new QPushButton(QStringLiteral("Remover"), this);
    remove->setObjectName("RzBitBtn1");
    h->addWidget(adiciona);
    h->addWidget(remove);
    v->addLayout(h);
    CkAdiciona = new QCheckBox(QStringLiteral("Adicionar todos os Registros do Tipo de Cadastro"), this);
    CkAdiciona->setObjectName("CkAdiciona");
    v->addWidget(CkAdiciona);
    v->addWidget(new QLabel(QStringLiteral("Inserir abaixo os Registros que deseja Reenviar"), this));
    grade_ = new TDBGrid(this);
    grade_->setObjectName("DBGrid1");
    grade_->horizontalHeader()->setStretchLastSection(true);
    // The grid reads cdsQuery directly; recarrega refills it and redeclares the columns for each
    // kind.
    grade_->setDataSource(&cdsQuery);
    v->addWidget(grade_);
    auto* rodape = new QHBoxLayout;
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName("StatusBar1");
    rodape->addWidget(StatusBar1, 1);
    auto* fecha = new QPushButton(QStringLiteral("Fechar"), this);
    fecha->setObjectName("BitBtn2");
    rodape->addWidget(fecha);
    v->addLayout(rodape);

    // The default picker is the on-screen one. RzBitBtn3Click only ever calls through escolhe, so
    // assigning another function replaces every picker at once.
    escolhe = [this](int cadastro) { return escolheNaTela(cadastro); };
    connect(COMBOTIPO, &QComboBox::currentIndexChanged, this, &TFrmCadPlanej::COMBOTIPOChange);
    connect(adiciona, &QPushButton::clicked, this, &TFrmCadPlanej::RzBitBtn3Click);
    connect(remove, &QPushButton::clicked, this, &TFrmCadPlanej::RzBitBtn1Click);
    connect(fecha, &QPushButton::clicked, this, &QDialog::accept);
}

QString TFrmCadPlanej::status() const {
    return StatusBar1->text();
}

void TFrmCadPlanej::recarrega() {
    // The combo index is passed as the kind: 0 programmes, 1 actions, 2 laws, 3 indicators, in the
    // order the items were added.
    marcas_.abreLista(COMBOTIPO->currentIndex(), cdsQuery);
    grade_->declara({ColunasMarcas(COMBOTIPO->currentIndex())});
    grade_->atualiza();
    StatusBar1->setText(TMarcasReenvioPlanejamento::TextoQuantidade(cdsQuery.recordCount()));
}

void TFrmCadPlanej::COMBOTIPOChange() {
    // The list is closed before anything else, so clearing the combo (index -1) leaves an empty
    // grid and a blank status.
    cdsQuery.close();
    StatusBar1->clear();
    if (COMBOTIPO->currentIndex() < 0)
        return;
    recarrega();
    // Choosing a kind sets the hidden status box to index 0, and that is what lets RzBitBtn3Click
    // pass its status check. Nothing in this dialog shows the box, so each mark added here gets
    // the code "I".
    cbTipo->setCurrentIndex(0);
}

QVariantMap TFrmCadPlanej::escolheNaTela(int cadastro) {
    // Laws are picked from their own editing table, not from a search picker. The key is the law
    // that is current in that table when it is accepted, given as number, year and type.
    if (cadastro == crLegislacao) {
        TFrmCadLegis tela(conexao_, this);
        if (tela.exec() != QDialog::Accepted)
            return {};
        const TLeiMunicipal l = tela.leiAtual();
        return {{"NUMERO", l.numero}, {"ANO", l.ano}, {"TIPO", l.tipo}};
    }
    // Programmes, actions and anything else (the indicators) use the search pickers. Their key is
    // one field, named the same in the picked row and in the mark.
    std::unique_ptr<TFrmPesqPlanejamento> tela;
    QString campo;
    if (cadastro == crProgramas) {
        tela = std::make_unique<TFrmPesqPrograma>(conexao_, this);
        campo = "PROGRAMA";
    } else if (cadastro == crAcoes) {
        tela = std::make_unique<TFrmPesqProjativ>(conexao_, this);
        campo = "PROJATIV";
    } else {
        tela = std::make_unique<TFrmPesMetas>(conexao_, this);
        campo = "CODMETA";
    }
    if (tela->exec() != QDialog::Accepted)
        return {};
    // The picker leaves the chosen row current in dados(), so this reads the picked record's code.
    // A cancelled picker gives an empty map, which the caller treats as nothing chosen.
    return {{campo, tela->dados().fieldByName(campo)}};
}

void TFrmCadPlanej::RzBitBtn3Click() {
    const int cadastro = COMBOTIPO->currentIndex();
    if (cadastro < 0) {
        Mensagem(QStringLiteral("Selecione um Tipo de Cadastro antes de adicionar um registro!"), mtWarning);
        COMBOTIPO->setFocus();
        return;
    }
    if (cbTipo->currentIndex() < 0) {
        Mensagem(QStringLiteral("Selecione o Status do Reenvio antes de adicionar um registro!"), mtWarning);
        COMBOTIPO->setFocus();
        return;
    }
    const QString codigo = cbTipo->currentIndex() == 0 ? QStringLiteral("I") : QStringLiteral("A");
    const QString texto = cbTipo->currentText();
    // With the box ticked, the whole kind is marked after a Yes. Indicators get their own
    // question; for the other kinds the question takes the kind's name from nomes by its index and
    // adds the status text.
    if (CkAdiciona->isChecked()) {
        static const char* nomes[] = {"Programas", "Contratos", "Legislação"};
        const QString pergunta = cadastro == crIndicadores
                                     ? QStringLiteral("Deseja adicionar todo o cadastro de Indicadores?")
                                     : "Deseja adicionar todo o cadastro de " +
                                           QString::fromUtf8(nomes[cadastro]) + " com o status " + texto +
                                           "?";
        if (MensagemTitulo(pergunta, QStringLiteral("Atenção"), mtConfirmation, mbYesNo) != mrYes)
            return;
        // One call marks every record of the kind with the same status code.
        marcas_.marcaTodos(cadastro, codigo);
    } else {
        // An empty key means the picker was cancelled: nothing is marked, but the list is still
        // reloaded below.
        const QVariantMap chave = escolhe(cadastro);
        if (!chave.isEmpty())
            marcas_.marca(cadastro, chave, codigo);
    }
    recarrega();
}

QVariantMap TFrmCadPlanej::chaveAtual() {
    const int linha = grade_->currentIndex().row();
    if (!cdsQuery.active() || linha < 0 || linha >= cdsQuery.recordCount())
        return {};
    // Grid rows count from 0 and dataset records from 1, so row 0 becomes record 1. A closed list
    // or a row out of range has already returned an empty key above.
    cdsQuery.setRecNo(linha + 1);
    switch (COMBOTIPO->currentIndex()) {
    case crProgramas:
        return {{"PROGRAMA", cdsQuery.asString("PROGRAMA")}};
    case crAcoes:
        return {{"PROJATIV", cdsQuery.asString("PROJATIV")}};
    // The law's number is shown in the LEGISLACAO column but goes out as NUMERO, the same key
    // names escolheNaTela builds for marca.
    case crLegislacao:
        return {{"NUMERO", cdsQuery.asString("LEGISLACAO")},
                {"ANO", cdsQuery.asString("ANO")},
                {"TIPO", cdsQuery.asString("TIPO")}};
    // Indicators are keyed by CODMETA, which the list holds but does not show.
    default:
        return {{"CODMETA", cdsQuery.asString("CODMETA")}};
    }
}

void TFrmCadPlanej::RzBitBtn1Click() {
    const int cadastro = COMBOTIPO->currentIndex();
    if (cadastro < 0) {
        Mensagem(QStringLiteral("Selecione um Tipo de Cadastro Antes de Adicionar um Registro!"), mtWarning);
        COMBOTIPO->setFocus();
        return;
    }
    // Yes removes the selected row, No every mark of the kind.
    TPedidoMensagem caixa{QStringLiteral("Selecione uma das opções...").leftJustified(83, QLatin1Char(' ')),
                          QStringLiteral("Zeltra 2010"), mtConfirmation, mbYesNoCancel};
    caixa.legendas = {QStringLiteral("Remover &Seleção"), QStringLiteral("Remover &Todos"),
                      QStringLiteral("&Cancelar")};
    const int r = Mensageiro().mostra(caixa);
    // Cancel, or closing the box with any other result, ends here with nothing removed.
    if (r != mrYes && r != mrNo)
        return;
    const QVariantMap chave = chaveAtual();
    // Both choices, "remove all" included, need a current row whose first key value is not blank.
    // Without one, nothing is removed and the list is not reloaded.
    if (chave.isEmpty() || chave.first().toString().trimmed().isEmpty())
        return;
    if (r == mrYes)
        marcas_.desmarca(cadastro, chave);
    else
        marcas_.desmarcaTodos(cadastro);
    // The reload also refreshes the count in the status label.
    recarrega();
}
