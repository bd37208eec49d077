/*
 * Builds the trial-balance dialog: the period and kind pickers, the entity or group fields, an
 * account filter, a grid of rows above a totals line, an entity legend and a read-only pane of
 * findings, and a row of action buttons. Every action reads the screen's choices and hands them to
 * the module held in bal_, running inside passo so the controls stay locked until it ends. A
 * TErroZeltra from the module is shown, and most actions then reload the grids so they match what
 * the module holds. The module reaches back into the screen only through the callbacks set in the
 * constructor, and the destructor clears them before bal_ goes.
 */
#include "monthly/ui/TFrmBalancete.h"
#include "components/TdmRelatorios.h"
#include "components/ui/TDBGrid.h"
#include "components/ui/TGuardaRodada.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/TErroZeltra.h"
#include "core/ui/TFDefineAssina.h"
#include "core/ui/TFrmAguarde.h"
#include "core/ui/TFrmPesquisaEmpresa.h"
#include "monthly/TDmBalanceteZELTRA.h"
#include "monthly/TValidacaoBalancete.h"
#include "monthly/ui/TFrmBalanceteDetalha.h"
#include "rules/VerificaTCE.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The position of each entry is the period index passed to the module: 0 the opening balance, 1 to
// 12 the months, 13 and 14 the two closing periods, 15 the year's total. The constructor clamps
// the incoming month to 0..15 to match these 16 entries.
const char* const kMeses[] = {"Saldo Abertura",
                              "Janeiro",
                              "Fevereiro",
                              "Março",
                              "Abril",
                              "Maio",
                              "Junho",
                              "Julho",
                              "Agosto",
                              "Setembro",
                              "Outubro",
                              "Novembro",
                              "Dezembro",
                              "13º Mês - Encerramento Parcial",
                              "14º Mês - Encerramento Final",
                              "Acumulado do Ano"};

// The trial-balance rows: the account through the module's mask, the entity, the title, the balances split
// into their debit and credit sides (without sign, as the annual annex prints them); synthetic accounts in
// bold. The month, the signed balances and the chart's codes are declared hidden.
TDeclaracaoGrid GradeBalancete(const TDmBalanceteZELTRA& bal) {
    // The positive and negative sections share one pattern, so a negative amount prints with no
    // minus sign; the sign is carried by which of the debit or credit columns holds it.
    const QString valor = QStringLiteral("#,0.00;#,0.00");
    // Builds a computed column for one side of a signed balance field: it finds the field, reads
    // its stored value exactly, splits it with SaldoDebitoCredito and returns the debit part or
    // the credit part. The field is looked up again for every cell.
    const auto saldo = [](const char* campo, bool debito) {
        return [campo = QLatin1String(campo), debito](const TClientDataSet& d, int linha) {
            const int i = d.indiceCampo(campo);
            // A dataset without the field gives an empty cell instead of indexing field -1.
            if (i < 0)
                return QVariant();
            const TSaldoDC dc =
                SaldoDebitoCredito(ValorExatoDoCampo(d.valor(linha, i), d.campos()[size_t(i)]));
            return QVariant::fromValue(debito ? dc.d : dc.c);
        };
    };
    // The column holds a pointer into the module, so each cell uses the mask the module holds when
    // it is drawn, not the one present when the grid is declared.
    const QString* mascara = &bal.mascaraBalco;
    TDeclaracaoGrid g;
    g.colunas = {
        {"BALCO",
         "Conta",
         130,
         {},
         false,
         true,
         [mascara](const TClientDataSet& d, int linha) {
             const QString conta = ValorLinhaGrid(d, linha, "BALCO").toString();
             // An empty mask shows the account as stored; otherwise AplicaMascaraConta formats it.
             return QVariant(mascara->isEmpty() ? conta : AplicaMascaraConta(conta, *mascara));
         }},
        {"UG",
         "Ent.",
         40,
         {},
         false,
         true,
         [](const TClientDataSet& d, int linha) {
             // The entity is padded to at least two digits: 5 shows as "05" and 123 as "123"; a
             // null value stays blank.
             const QVariant v = ValorLinhaGrid(d, linha, "UG");
             return v.isNull() ? QVariant()
                               : QVariant(QStringLiteral("%1").arg(v.toInt(), 2, 10, QLatin1Char('0')));
         }},
        {"CC",
         "C.C.",
         40,
         {},
         false,
         true,
         [](const TClientDataSet& d, int linha) {
             return QVariant(CampoCC(ValorLinhaGrid(d, linha, "ESPECIFIC").toString()));
         }},
        {"TITCO", "Título", 320},
        {"GRUPO", "Grupo", 45},
        {"ISF", "ISF", 35},
        {"SALDO_INICIAL_D", "Saldo Anterior Devedor", 120, valor, false, true, saldo("SALDO_INICIAL", true)},
        {"SALDO_INICIAL_C", "Saldo Anterior Credor", 120, valor, false, true, saldo("SALDO_INICIAL", false)},
        {"DEBIT", "Débito", 120, valor},
        {"CREDI", "Crédito", 120, valor},
        {"SALDO_FINAL_D", "Saldo Atual Devedor", 120, valor, false, true, saldo("SALDO_FINAL", true)},
        {"SALDO_FINAL_C", "Saldo Atual Credor", 120, valor, false, true, saldo("SALDO_FINAL", false)},
        {"D_C", "D/C", 35},
        {"SALDO_INICIAL", "Saldo Anterior", 120, "#,0.00;-#,0.00", false, false},
        {"SALDO_FINAL", "Saldo Atual", 120, "#,0.00;-#,0.00", false, false},
        {"MES", "Mês", 40, {}, false, false},
        {"TIPO", "Tipo", 35, {}, false, false},
    };
    // Every row whose TIPO, once trimmed, is not exactly "A" is drawn bold, an empty or null TIPO
    // included.
    g.negritoLinha = [](const TClientDataSet& d, int linha) {
        return ValorLinhaGrid(d, linha, "TIPO").toString().trimmed() != QLatin1String("A");
    };
    return g;
}

// The object name lets the panel be found by name like the other named widgets.
QFrame* Painel(const char* nome, QWidget* pai) {
    auto* p = new QFrame(pai);
    p->setObjectName(nome);
    return p;
}

} // namespace

TFrmBalancete::TFrmBalancete(TDM& dm, int mes, int tipo, const QString& entidade, QWidget* pai)
    : QDialog(pai), dm_(dm), bal_(std::make_unique<TDmBalanceteZELTRA>(dm)) {
    setObjectName("FrmBalancete");
    setWindowTitle(QStringLiteral("Balancete"));
    bal_->Tag = 88;
    // The wait window is created on the first request to show it and then reused; a request to
    // hide before any show does nothing.
    bal_->aguarde = [this](bool mostra) {
        if (mostra) {
            if (!aguarde_)
                aguarde_ = std::make_unique<TFrmAguarde>(this);
            aguarde_->mostra(QStringLiteral("Verificando inconsistências..."));
        } else if (aguarde_) {
            aguarde_->hide();
        }
    };

    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    v->addLayout(g);
    RzMes = new QComboBox(this);
    RzMes->setObjectName("RzMes");
    // Filled in the order of kMeses, so currentIndex is the period index the module expects.
    for (const char* m : kMeses)
        RzMes->addItem(QString::fromUtf8(m));
    COMBOTIPO = new QComboBox(this);
    COMBOTIPO->setObjectName("COMBOTIPO");
    // Index 0 is one entity, 1 joint, 2 consolidated; tipoMudou and every action test index 0 to
    // tell the isolated case apart.
    COMBOTIPO->addItems({QStringLiteral("BALANCETE-ISOLADO"), QStringLiteral("BALANCETE-CONJUNTO"),
                         QStringLiteral("BALANCETE-CONSOLIDADO")});
    g->addWidget(new QLabel(QStringLiteral("Mês:"), this), 0, 0);
    g->addWidget(RzMes, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Tipo:"), this), 0, 2);
    g->addWidget(COMBOTIPO, 0, 3);

    panelEntidade = Painel("panelEntidade", this);
    auto* le = new QHBoxLayout(panelEntidade);
    le->setContentsMargins(0, 0, 0, 0);
    le->addWidget(new QLabel(QStringLiteral("Entidade:"), panelEntidade));
    EDITEMPRESA = new QLineEdit(panelEntidade);
    EDITEMPRESA->setObjectName("EDITEMPRESA");
    // The entity code only takes whole numbers from 0 to 9999.
    EDITEMPRESA->setValidator(new QIntValidator(0, 9999, EDITEMPRESA));
    le->addWidget(EDITEMPRESA);
    btnPesquisa = new QPushButton(QStringLiteral("..."), panelEntidade);
    btnPesquisa->setObjectName("btnPesquisa");
    le->addWidget(btnPesquisa);
    LABELEMPRESA = new QLabel(panelEntidade);
    LABELEMPRESA->setObjectName("LABELEMPRESA");
    le->addWidget(LABELEMPRESA, 1);
    g->addWidget(panelEntidade, 1, 0, 1, 4);

    PAINELGRUPO = Painel("PAINELGRUPO", this);
    auto* lg = new QHBoxLayout(PAINELGRUPO);
    lg->setContentsMargins(0, 0, 0, 0);
    lg->addWidget(new QLabel(QStringLiteral("Grupo de Entidades:"), PAINELGRUPO));
    EDGRUPO = new QLineEdit(PAINELGRUPO);
    EDGRUPO->setObjectName("EDGRUPO");
    lg->addWidget(EDGRUPO, 1);
    g->addWidget(PAINELGRUPO, 2, 0, 1, 4);

    g->addWidget(new QLabel(QStringLiteral("Filtrar Conta:"), this), 3, 0);
    EDFILTRACONTA = new QLineEdit(this);
    EDFILTRACONTA->setObjectName("EDFILTRACONTA");
    g->addWidget(EDFILTRACONTA, 3, 1);
    AnaliseOrigemExtra = new QCheckBox(QStringLiteral("Analisar Origem das Extras"), this);
    AnaliseOrigemExtra->setObjectName("AnaliseOrigemExtra");
    g->addWidget(AnaliseOrigemExtra, 3, 2, 1, 2);

    auto* divisor = new QSplitter(Qt::Vertical, this);
    grade = new TDBGrid(divisor);
    grade->setObjectName("grade");
    // The grid shows the module's dataset directly, so whatever the module loads or filters is
    // what the grid draws after atualiza.
    grade->setDataSource(&bal_->cdsbalancete);
    grade->declara(GradeBalancete(*bal_));
    auto* baixo = new QWidget(divisor);
    auto* lb = new QHBoxLayout(baixo);
    lb->setContentsMargins(0, 0, 0, 0);
    auto* colTotais = new QVBoxLayout;
    lblTotais = new QLabel(baixo);
    lblTotais->setObjectName("lblTotais");
    colTotais->addWidget(lblTotais);
    gradeLegenda = new TDBGrid(baixo);
    gradeLegenda->setObjectName("gradeLegenda");
    gradeLegenda->setDataSource(&bal_->cdsLegenda);
    gradeLegenda->declara({{{"EMPRESA", "Ent.", 40}, {"NOME", "Entidade", 300}}});
    colTotais->addWidget(gradeLegenda);
    lb->addLayout(colTotais, 1);
    memo1 = new QPlainTextEdit(baixo);
    memo1->setObjectName("memo1");
    // The pane holds the findings lines; ImprimirInconsistencias reads its text back, so what is
    // shown here is exactly what that printout receives.
    memo1->setReadOnly(true);
    lb->addWidget(memo1, 2);
    v->addWidget(divisor, 1);

    auto* botoes = new QHBoxLayout;
    btnVisualizar = new QPushButton(QStringLiteral("Visualizar"), this);
    btnVisualizar->setObjectName("btnVisualizar");
    btnRecalcular = new QPushButton(QStringLiteral("Recalcular"), this);
    btnRecalcular->setObjectName("btnRecalcular");
    btnContasInexistentes = new QPushButton(QStringLiteral("Contas Inexistentes com Lançamento"), this);
    btnContasInexistentes->setObjectName("btnContasInexistentes");
    botoes->addWidget(btnVisualizar);
    botoes->addWidget(btnRecalcular);
    botoes->addWidget(btnContasInexistentes);
    botoes->addStretch(1);
    // Each print button is appended after the stretch, so the print buttons sit together at the
    // right of the row.
    const auto botaoImpressao = [this, botoes](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        botoes->addWidget(b);
        return b;
    };
    btnImprimir = botaoImpressao("btnImprimir", QStringLiteral("Imprimir"));
    btnImprimirErros = botaoImpressao("btnImprimirErros", QStringLiteral("Imprimir Inconsistências"));
    btnAnexo7 = botaoImpressao("btnAnexo7", QStringLiteral("Anexo VII"));
    btnAnexo35 = botaoImpressao("btnAnexo35", QStringLiteral("Anexo 35"));
    // Anexo VII shows only when VERIFICA_TCE_PE holds and Anexo 35 only when VERIFICA_TCE_MS
    // holds; both are connected either way.
    btnAnexo7->setVisible(VERIFICA_TCE_PE());
    btnAnexo35->setVisible(VERIFICA_TCE_MS());
    connect(btnImprimir, &QPushButton::clicked, this, &TFrmBalancete::Imprimir);
    connect(btnImprimirErros, &QPushButton::clicked, this, &TFrmBalancete::ImprimirInconsistencias);
    connect(btnAnexo7, &QPushButton::clicked, this, &TFrmBalancete::ImprimirAnexo7);
    connect(btnAnexo35, &QPushButton::clicked, this, &TFrmBalancete::ImprimirAnexo35);
    relatorios_ = std::make_unique<TDonoDmRelatorios>(dm.Conexao);
    // The detail window runs its own local event loop, so the module's call waits here until that
    // window is closed.
    bal_->abreDetalhaConta = [this] {
        TFrmBalanceteDetalha detalha(dm_.Conexao, this);
        detalha.exec();
    };
    bal_->abreAssinaturas = [this](const QString& codigo) {
        TFDefineAssina assina(dm_, codigo, this);
        assina.exec();
    };
    // Answers the module's question with three buttons: "Sim" gives mrYes and "Não" gives mrNo;
    // Escape counts as "Não". "Configurar", or any way out that leaves no button clicked, gives
    // mrRetry.
    bal_->perguntaDetalhe = [this](const TPedidoMensagem& pedido) {
        QMessageBox caixa(QMessageBox::Question, pedido.titulo, pedido.texto, QMessageBox::NoButton, this);
        QAbstractButton* sim = caixa.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
        QAbstractButton* nao = caixa.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
        caixa.addButton(QStringLiteral("&Configurar"), QMessageBox::ActionRole);
        caixa.setEscapeButton(nao);
        caixa.exec();
        return caixa.clickedButton() == sim ? mrYes : caixa.clickedButton() == nao ? mrNo : mrRetry;
    };
    v->addLayout(botoes);

    // The signals are connected before the initial values are set, so setting a non-zero kind
    // below already fires tipoMudou; the explicit call at the end covers index 0, which emits no
    // change on a fresh combo.
    connect(COMBOTIPO, &QComboBox::currentIndexChanged, this, &TFrmBalancete::tipoMudou);
    connect(EDFILTRACONTA, &QLineEdit::textChanged, this, &TFrmBalancete::filtraConta);
    connect(btnVisualizar, &QPushButton::clicked, this, &TFrmBalancete::Visualizar);
    connect(btnRecalcular, &QPushButton::clicked, this, &TFrmBalancete::Recalcular);
    connect(btnContasInexistentes, &QPushButton::clicked, this, &TFrmBalancete::ContasInexistentes);
    connect(btnPesquisa, &QPushButton::clicked, this, &TFrmBalancete::PesquisaEmpresa);

    // Out-of-range arguments are pulled to the nearest end: month 20 opens on "Acumulado do Ano",
    // and kind -1 opens on one entity.
    RzMes->setCurrentIndex(std::clamp(mes, 0, 15));
    COMBOTIPO->setCurrentIndex(std::clamp(tipo, 0, 2));
    EDITEMPRESA->setText(entidade.trimmed());
    tipoMudou();
    resize(1000, 660);
}

// Each callback captures this, so each one is cleared before the module is destroyed with the
// members, and no later call from the module can reach a form that is going away.
TFrmBalancete::~TFrmBalancete() {
    bal_->abreDetalhaConta = nullptr;
    bal_->abreAssinaturas = nullptr;
    bal_->perguntaDetalhe = nullptr;
    // The grids let go of the module's datasets before the module goes.
    grade->setDataSource(nullptr);
    gradeLegenda->setDataSource(nullptr);
}

// Only one of the two panels is visible at a time; the print actions pass that visibility to the
// module as flags.
void TFrmBalancete::tipoMudou() {
    const bool isolado = COMBOTIPO->currentIndex() == 0;
    panelEntidade->setVisible(isolado);
    PAINELGRUPO->setVisible(!isolado);
}

void TFrmBalancete::filtraConta() {
    // Prefixes separated by ";", as the account filter of the printouts takes them.
    const QStringList prefixos = EDFILTRACONTA->text().split(';', Qt::SkipEmptyParts);
    if (prefixos.isEmpty()) {
        bal_->cdsbalancete.setFiltro({});
    } else {
        bal_->cdsbalancete.setFiltro([prefixos](const TClientDataSet& d) {
            const QString balco = d.asString("BALCO");
            return std::any_of(prefixos.begin(), prefixos.end(),
                               [&](const QString& p) { return balco.startsWith(p.trimmed()); });
        });
    }
    grade->atualiza();
}

void TFrmBalancete::mostraMemo(const QStringList& linhas) {
    memo1->setPlainText(linhas.join('\n'));
}

void TFrmBalancete::recarregaGrades() {
    // When the dataset is open, filtraConta both puts the screen's filter back and refreshes the
    // grid; otherwise only a refresh is needed.
    if (bal_->cdsbalancete.active())
        filtraConta();
    else
        grade->atualiza();
    gradeLegenda->atualiza();
    QString totais;
    // The totals come from the first record of cds_saldos; with that dataset closed or empty, the
    // line is left blank.
    if (bal_->cds_saldos.active() && !bal_->cds_saldos.isEmpty()) {
        TClientDataSet& s = bal_->cds_saldos;
        // Moves that dataset's cursor to its first record before reading it.
        s.first();
        totais = "Saldo Anterior: " + FormataMoeda(s.asValor("SALDO_INICIAL")) +
                 "   Débito: " + FormataMoeda(s.asValor("DEBIT")) +
                 "   Crédito: " + FormataMoeda(s.asValor("CREDI")) +
                 "   Saldo Atual: " + FormataMoeda(s.asValor("SALDO_FINAL"));
    }
    lblTotais->setText(totais);
}

// A long step (the view, the recalculation, a print) runs under the screen's guard: no other step, no
// change of the choices and no closing until it ends. A step called from another runs inside it.
template <class F> void TFrmBalancete::passo(F&& f) {
    // When a guard is already active, as when Recalcular calls Visualizar, the step runs inside
    // that guard instead of opening a second one.
    if (TGuardaRodada::Ativa(this)) {
        f();
        return;
    }
    // The entity and group fields and the search button are locked through their panels rather
    // than one by one.
    TGuardaRodada guarda(*this, {},
                         {RzMes, COMBOTIPO, panelEntidade, PAINELGRUPO, EDFILTRACONTA, AnaliseOrigemExtra,
                          btnVisualizar, btnRecalcular, btnContasInexistentes, btnImprimir, btnAnexo7,
                          btnAnexo35, btnImprimirErros});
    f();
}

void TFrmBalancete::reject() {
    // Escape or the close button does nothing while a guard is active; otherwise the dialog closes
    // as usual.
    if (!TGuardaRodada::Recusa(this))
        QDialog::reject();
}

void TFrmBalancete::Visualizar() {
    passo([&] {
        QStringList linhas;
        try {
            // The kind goes to the module once as an index and twice as flags: "not one entity"
            // and "one entity". The findings are collected in linhas.
            bal_->VISUALIZAR(EDITEMPRESA->text(), RzMes->currentIndex(), COMBOTIPO->currentIndex(), true,
                             COMBOTIPO->currentIndex() != 0, EDGRUPO->text(), COMBOTIPO->currentIndex() == 0,
                             linhas, AnaliseOrigemExtra->isChecked());
        } catch (const TErroZeltra& e) {
            // On an error, the findings gathered so far and the grids are still brought up to date
            // before the message, so the screen shows what the module reached.
            mostraMemo(linhas);
            recarregaGrades();
            e.mostra();
            return;
        }
        mostraMemo(linhas);
        recarregaGrades();
        // A month loaded and checked without a finding says so; an empty month has had its message.
        if (linhas.isEmpty() && bal_->cdsbalancete.active() && !bal_->cdsbalancete.isEmpty())
            Mensagem(QStringLiteral("Nenhuma inconsistência foi encontrada no balancete do mês escolhido."),
                     mtInformation, mbOKOnly);
    });
}

void TFrmBalancete::Recalcular() {
    passo([&] {
        // Only the one-entity kind needs a code; for joint and consolidated the entity field is
        // not checked.
        if (COMBOTIPO->currentIndex() == 0 && EDITEMPRESA->text().trimmed().isEmpty()) {
            Mensagem(QStringLiteral("Informe a Entidade!"), mtInformation, mbOKOnly);
            return;
        }
        try {
            bal_->CALCULA_BALANCETE(RzMes->currentIndex(), COMBOTIPO->currentIndex(), EDITEMPRESA->text());
        } catch (const TErroZeltra& e) {
            e.mostra();
            return;
        }
        // A recalculation that reports no stop through parada is followed by a fresh view inside
        // the same guard; after a stop the grids are left as they were.
        if (bal_->parada().isEmpty())
            Visualizar();
    });
}

void TFrmBalancete::ContasInexistentes() {
    // The findings pane is replaced by the list of accounts with entries that are missing from the
    // chart; the grids are not reloaded.
    passo([&] {
        QStringList linhas;
        try {
            bal_->CONTAS_INEXISTENTES_COM_LANCAMENTO(EDITEMPRESA->text(), linhas, COMBOTIPO->currentIndex());
        } catch (const TErroZeltra& e) {
            mostraMemo(linhas);
            e.mostra();
            return;
        }
        mostraMemo(linhas);
        if (linhas.isEmpty())
            Mensagem(QStringLiteral("Nenhuma conta inexistente no plano de contas com lançamento foi "
                                    "encontrada."),
                     mtInformation, mbOKOnly);
    });
}

// Runs outside passo; the code and name are filled only when the search is accepted with a current
// record, the code trimmed and the name as stored.
void TFrmBalancete::PesquisaEmpresa() {
    TFrmPesquisaEmpresa pesquisa(dm_.Conexao, this);
    if (pesquisa.exec() == QDialog::Accepted && pesquisa.cdsLocEmpresa.active() &&
        !pesquisa.cdsLocEmpresa.isEmpty()) {
        EDITEMPRESA->setText(pesquisa.cdsLocEmpresa.asString("EMPRESA").trimmed());
        LABELEMPRESA->setText(pesquisa.cdsLocEmpresa.asString("NOME"));
    }
}

void TFrmBalancete::Imprimir() {
    passo([&] {
        try {
            // Both the indexes and the shown texts of the pickers go to the print, with the raw
            // account filter so the print narrows the rows itself; the grids are not reloaded
            // afterwards.
            bal_->IMPRIMIR_BALANCETE(EDITEMPRESA->text(), RzMes->currentIndex(), RzMes->currentText(),
                                     COMBOTIPO->currentIndex(), COMBOTIPO->currentText(),
                                     !panelEntidade->isHidden(), EDFILTRACONTA->text(), LABELEMPRESA->text(),
                                     !PAINELGRUPO->isHidden(), EDGRUPO->text());
        } catch (const TErroZeltra& e) {
            e.mostra();
        }
    });
}

void TFrmBalancete::ImprimirAnexo7() {
    passo([&] {
        try {
            bal_->IMPRIMIR_BALANCETE_PE_ANX7(EDITEMPRESA->text(), RzMes->currentIndex(), RzMes->currentText(),
                                             COMBOTIPO->currentIndex(), COMBOTIPO->currentText(),
                                             !panelEntidade->isHidden(), EDFILTRACONTA->text(),
                                             LABELEMPRESA->text(), !PAINELGRUPO->isHidden(), EDGRUPO->text());
        } catch (const TErroZeltra& e) {
            e.mostra();
        }
        // The print narrows the rows and lets them go; the screen's account filter comes back.
        recarregaGrades();
    });
}

void TFrmBalancete::ImprimirAnexo35() {
    passo([&] {
        try {
            // Takes none of the screen's choices; it prints from what the module already holds, so
            // a view should come first.
            bal_->ImpANX35();
        } catch (const TErroZeltra& e) {
            e.mostra();
        }
        recarregaGrades();
    });
}

void TFrmBalancete::ImprimirInconsistencias() {
    passo([&] {
        // One entity gives a header such as "UG: 12 - NAME"; the other kinds print only "UG:".
        const QString ug = COMBOTIPO->currentIndex() == 0
                               ? QStringLiteral("UG: ") + EDITEMPRESA->text() + " - " + LABELEMPRESA->text()
                               : QStringLiteral("UG:");
        try {
            // The pane's text is split on line breaks; an empty pane still sends one empty line.
            bal_->IMPRIME_INCONSISTENCIAS(memo1->toPlainText().split('\n'), COMBOTIPO->currentText(),
                                          RzMes->currentText(), ug);
        } catch (const TErroZeltra& e) {
            e.mostra();
        }
    });
}
