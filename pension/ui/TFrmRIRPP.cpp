/*
 * The window edits the investment funds' monthly movements that TMovimentoFundos holds: the grid
 * lists CdsLista, the fields built from Declaracao show and read Movimento->Mov, and the buttons
 * drive Inserir, Alterar, Exclui, Cancelar and Confirma. Moving the grid's current row loads that
 * movement into Mov and the fields, except while editing. Leaving the fund code applies the fund's
 * rules through RegraFundo, fills the fund label and may lock the risk fields; an unknown code
 * opens the fund search. Each lookup and register window runs modally through
 * Mensageiro().mostraTela, and consulta puts the window back in query mode after each finished
 * action.
 */
#include "pension/ui/TFrmRIRPP.h"
#include "components/ui/TDBGrid.h"
#include "components/ui/TNavegacaoTeclas.h"
#include "core/TDM.h"
#include "core/ui/ModoFormulario.h"
#include "pension/ui/AreaRolavel.h"
#include "pension/ui/GradeFundos.h"
#include "pension/ui/TFrmCadFundoInv.h"
#include "pension/ui/TFrmFundoInvestTipoNovo.h"
#include "pension/ui/TFrmImpRIRPP.h"
#include "pension/ui/TFrmLocFundoInvest.h"
#include "pension/ui/TFrmLocFundoInvestMov.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
// The fields in form order: control name, caption, Mov column and kind; MES pairs
// TMovimentoFundos::Meses() with the twelve values built just below.
std::vector<TCampoTela> Declaracao() {
    QStringList valores;
    // Each month number is padded to two digits with '0': 3 gives "03", 12 stays "12".
    for (int i = 1; i <= 12; ++i)
        valores << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    using T = TTipoCampoTela;
    return {
        {"EdCodFI", "Fundo de Investimento", "CODFI", T::Inteiro},
        {"EdpercInv", "Perc. Investindo", "PERCINVESTIDO", T::Valor},
        {"EdResgate", "Resgate", "RESGATE", T::Valor},
        {"EdReinvestimento", "Reinvestimento", "REINVESTIMENTO", T::Valor},
        {"EdRendPeriodo", "Rendimento no Periodo", "RENDIMENTOPERIODO", T::Valor},
        {"EdSaldo", "Saldo", "SALDO", T::Valor},
        {"EdAPR", "Número APR", "NUMERODOCUMENTOAPR", T::Texto},
        {"EdVlrRisco", "Valor de Risco (VAR)", "VALUEATRISK", T::Valor},
        {"EdVolatilidade", "Volatilidade", "VOLATILIDADE", T::Valor},
        {"EdProvisionamento", "Provisionamento", "PROVISIONAMENTO", T::Valor},
        {"EdQtdCotas", "Qtd.Cotas", "QTDCOTAS", T::Real, {}, {}, nullptr, nullptr, 6},
        {"EdVlrUnitCotas", "Vlr. Unitário da Cota", "VALORUNITCOTA", T::Real},
        {"EdQtdCotistas", "Qtd.Cotistas", "QTDCOTISTAS", T::Inteiro},
        {"EdPatrimonio", "Vlr. Patrimônio Liquido", "PATRIMONIOLIQUIDO", T::Valor},
        {"EdFatoRelevante", "Fato Relevante", "FATORELEVANTE", T::Texto},
        {"EdObservacao", "Observação", "OBSERVACAO", T::Texto},
        {"EdMes", "Mês de Envio", "MES", T::Lista, TMovimentoFundos::Meses(), valores},
    };
}
} // namespace

TFrmRIRPP::TFrmRIRPP(TDM& dm, QWidget* pai)
    : TFormBase(QStringLiteral("   MOVIMENTAÇÕES DO FUNDO DE INVESTIMENTO"), pai),
      Movimento(std::make_unique<TMovimentoFundos>(dm)), dm_(dm) {
    setObjectName(QStringLiteral("FrmRIRPP"));
    BtnFundo = AdicionaBotao(QStringLiteral("BtnFundo"), QStringLiteral("Cadastro de &Fundos"));
    pnlBtnSair->show();
    auto* f = new QFormLayout;
    // The declared fields go into a scrollable area inside the window's body.
    AreaRolavel(Corpo())->addLayout(f);
    Campos = std::make_unique<TCamposTela>(this, f, Declaracao());
    Campos->navegacao().SetasEmListas = true;
    auto* linha = new QWidget(this);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    btncadfundo = new QToolButton(linha);
    btncadfundo->setObjectName(QStringLiteral("btncadfundo"));
    btncadfundo->setText(QStringLiteral("..."));
    btncadfundo->setToolTip(QStringLiteral("Consulta Tabela de Fundos de Investimento"));
    lblFundo = new QLabel(linha);
    lblFundo->setObjectName(QStringLiteral("lblFundo"));
    h->addWidget(btncadfundo);
    h->addWidget(lblFundo, 1);
    // The search button and fund label take row 1, right below the first declared field, the fund
    // code.
    f->insertRow(1, QString(), linha);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->declara(GradeFundos({ColunaPrev("MES", "Mês Ref.", 60), ColunaPrev("EMPRESA", "Entidade", 60),
                                  ColunaPrev("NOMEFUNDO", "Nome do Fundo", 420),
                                  ColunaPrev("CNPJ", "CNPJ/SELIC/IMÓVEL", 140)}));
    Corpo()->addWidget(DBGrid1, 1);
    connect(BtnIncluir, &QPushButton::clicked, this, &TFrmRIRPP::BtnIncluirClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmRIRPP::BtnAlterarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmRIRPP::BtnExcluirClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmRIRPP::BtnCancelClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmRIRPP::BtnOkClick);
    connect(BtnFundo, &QPushButton::clicked, this, &TFrmRIRPP::BtnFundoClick);
    // The movement search changes the window only when the dialog returns mrOk with a valid CODMOV
    // that is found in CdsLista; that movement is then loaded and shown in query mode.
    connect(BtnLocalizar, &QPushButton::clicked, this, [this] {
        TFrmLocFundoInvestMov loc(dm_, this);
        const TPedidoMensagem pedido{QStringLiteral("Pesquisa Movimento dos Fundos de Investimento"),
                                     QString(), mtInformation, mbOKCancel, -1};
        if (Mensageiro().mostraTela(pedido, [&loc] { return loc.exec(); }) == mrOk &&
            loc.Codmov().isValid() && Movimento->CdsLista.locate(QStringLiteral("CODMOV"), {loc.Codmov()})) {
            Movimento->CarregaAtual();
            consulta();
        }
    });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] {
        TFrmImpRIRPP imp(dm_, *Movimento, this);
        const TPedidoMensagem pedido{QStringLiteral("Impressão de Movimentações"), QString(), mtInformation,
                                     mbOKOnly, -1};
        Mensageiro().mostraTela(pedido, [&imp] { return imp.exec(); });
    });
    connect(btncadfundo, &QToolButton::clicked, this, &TFrmRIRPP::escolheFundo);
    // Leaving the fund code, by Return or focus loss, runs the fund's rules.
    connect(qobject_cast<QLineEdit*>(Campos->controle(QStringLiteral("CODFI"))), &QLineEdit::editingFinished,
            this, &TFrmRIRPP::EdCodFIExit);
    connect(qobject_cast<QLineEdit*>(Campos->controle(QStringLiteral("VALUEATRISK"))),
            &QLineEdit::editingFinished, this, [this] {
                auto* e = qobject_cast<QLineEdit*>(Campos->controle(QStringLiteral("VALUEATRISK")));
                // The VaR text is checked on each edit, but only while editing does a message
                // appear, and focus goes back to the field.
                if (const QString m = TMovimentoFundos::VerificaVaR(e->text());
                    Movimento->emEdicao() && !m.isEmpty()) {
                    MensagemOK(m, mtWarning);
                    e->setFocus();
                }
            });
    connect(qobject_cast<QComboBox*>(Campos->controle(QStringLiteral("MES"))), &QComboBox::activated, this,
            [this] {
                auto* cb = qobject_cast<QComboBox*>(Campos->controle(QStringLiteral("MES")));
                // activated fires only on the user's choice, so months set by Campos->mostra are
                // not checked here.
                if (const QString m = Movimento->VerificaMes(cb->currentData().toString()); !m.isEmpty()) {
                    MensagemOK(m, mtWarning);
                    cb->setFocus();
                }
            });
    resize(1000, 680);
}

// The grid goes before the positions whose list it shows.
TFrmRIRPP::~TFrmRIRPP() {
    delete DBGrid1;
    // Fields losing focus while the window goes must not reach the data that is already gone.
    for (QWidget* w : findChildren<QWidget*>())
        w->disconnect(this);
}

void TFrmRIRPP::showEvent(QShowEvent* e) {
    TFormBase::showEvent(e);
    // ligado_ is false only until the row handler below is connected, so the reclassification
    // window is offered on the first show alone, and only when PrecisaReclassificar asks for it.
    if (!ligado_ && Movimento->PrecisaReclassificar()) {
        TFrmFundoInvestTipoNovo novo(dm_, this);
        const TPedidoMensagem pedido{QStringLiteral("Novo Enquadramento"), QString(), mtInformation, mbOKOnly,
                                     -1};
        Mensageiro().mostraTela(pedido, [&novo] { return novo.exec(); });
    }
    Movimento->AbreLista();
    // The list is reopened and bound on every show; the selection model is read only after this
    // binding.
    DBGrid1->setDataSource(&Movimento->CdsLista);
    if (!ligado_)
        ligado_ = connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                          [this](const QModelIndex& i) {
                              // While a movement is being edited, moving the row does not
                              // overwrite the fields; an invalid index is ignored.
                              if (Movimento->emEdicao() || !i.isValid())
                                  return;
                              // Grid rows count from 0 and record numbers from 1: row 4 becomes
                              // record 5.
                              Movimento->CdsLista.setRecNo(i.row() + 1);
                              Movimento->CarregaAtual();
                              Campos->mostra(Movimento->Mov);
                          });
    consulta();
}

void TFrmRIRPP::consulta() {
    ModoConsulta(this);
    DBGrid1->atualiza();
    Campos->mostra(Movimento->Mov);
    lblFundo->clear();
    // The label is filled only with a current movement and a non-empty list, showing that list
    // row's COD_TCE, a dash and the fund name.
    if (!Movimento->Mov.isEmpty() && Movimento->CdsLista.active() && !Movimento->CdsLista.isEmpty())
        lblFundo->setText(QStringLiteral("Cód.Zeltra :") +
                          Movimento->CdsLista.asString(QStringLiteral("COD_TCE")) + '-' +
                          Movimento->CdsLista.asString(QStringLiteral("NOMEFUNDO")));
}

void TFrmRIRPP::BtnIncluirClick() {
    // A non-empty message from Inserir means no insert started: it is shown and the fund register
    // opens right after.
    if (const QString m = Movimento->Inserir(); !m.isEmpty()) {
        MensagemTitulo(m, QStringLiteral("Atenção"), mtWarning);
        BtnFundoClick();
        return;
    }
    ModoEdicao(this);
    Campos->mostra(Movimento->Mov);
    lblFundo->clear();
    // A new movement starts at the fund code, whose exit applies the fund's rules.
    Campos->foca(QStringLiteral("CODFI"));
}

void TFrmRIRPP::BtnAlterarClick() {
    if (const QString m = Movimento->Alterar(); !m.isEmpty())
        return MensagemOK(m, mtWarning);
    ModoEdicao(this);
    Campos->foca(QStringLiteral("CODFI"));
}

// Exclui reports its message and its type through out parameters; the window returns to query mode
// whether or not the deletion happened.
void TFrmRIRPP::BtnExcluirClick() {
    QString m;
    TMsgDlgType t;
    Movimento->Exclui(m, t);
    if (!m.isEmpty())
        MensagemOK(m, t);
    consulta();
}

void TFrmRIRPP::BtnCancelClick() {
    Movimento->Cancelar();
    consulta();
}

void TFrmRIRPP::BtnOkClick() {
    // The screen's own check comes first: a refusal names the field to focus, and nothing is read
    // into Mov.
    if (const TCamposTela::TRecusa r = Campos->verifica(); !r.mensagem.isEmpty()) {
        MensagemOK(r.mensagem, mtWarning);
        Campos->foca(r.campo);
        return;
    }
    Campos->le(Movimento->Mov);
    QString m;
    TMsgDlgType t;
    // Confirma gives success or failure and may also fill a message; on failure the window stays
    // in edit mode and Verifica runs again only to find the field to focus.
    const bool ok = Movimento->Confirma(m, t);
    if (!m.isEmpty())
        MensagemOK(m, t);
    if (ok)
        return consulta();
    if (const TMovimentoFundos::TFalha f = Movimento->Verifica(); !f.mensagem.isEmpty())
        Campos->foca(f.campo);
}

void TFrmRIRPP::EdCodFIExit() {
    // Nothing happens outside editing or with a blank code, so leaving an empty field neither
    // opens the search nor changes the label.
    if (!Movimento->emEdicao())
        return;
    auto* e = qobject_cast<QLineEdit*>(Campos->controle(QStringLiteral("CODFI")));
    if (e->text().trimmed().isEmpty())
        return;
    // Mov takes the screen's values before RegraFundo, and once the fund passes the fields are
    // shown from Mov again.
    Campos->le(Movimento->Mov);
    const TMovimentoFundos::TRegraFundo r = Movimento->RegraFundo(e->text());
    // A code with no fund opens the fund search, which writes the chosen code back and runs this
    // method again.
    if (!r.existe)
        return escolheFundo();
    lblFundo->setText(r.rotulo);
    // A rule message keeps focus on the code and leaves the risk fields enabled or disabled as
    // they were.
    if (!r.mensagem.isEmpty()) {
        Mensagem(r.mensagem, mtInformation, mbOKOnly);
        e->setFocus();
        return;
    }
    Campos->mostra(Movimento->Mov);
    // travaRisco disables both VaR and volatility; when false it enables both again.
    for (const char* c : {"VALUEATRISK", "VOLATILIDADE"})
        Campos->controle(QString::fromLatin1(c))->setEnabled(!r.travaRisco);
}

void TFrmRIRPP::escolheFundo() {
    TFrmLocFundoInvest loc(dm_, this);
    const TPedidoMensagem pedido{QStringLiteral("Pesquisa de Fundos de Investimentos"), QString(),
                                 mtInformation, mbOKCancel, -1};
    // The chosen code is written only when the search is accepted with a valid code and the
    // movement is still being edited; setText does not emit editingFinished, hence the direct
    // EdCodFIExit call.
    if (Mensageiro().mostraTela(pedido, [&loc] { return loc.exec(); }) == mrOk && loc.Codfi().isValid() &&
        Movimento->emEdicao()) {
        qobject_cast<QLineEdit*>(Campos->controle(QStringLiteral("CODFI")))->setText(loc.Codfi().toString());
        EdCodFIExit();
    }
    Campos->foca(QStringLiteral("CODFI"));
}

// The fund register opens modally; nothing on this window is reloaded when it closes.
void TFrmRIRPP::BtnFundoClick() {
    TFrmCadFundoInv cad(dm_, this);
    const TPedidoMensagem pedido{QStringLiteral("Cadastro de Fundos de Investimento"), QString(),
                                 mtInformation, mbOKOnly, -1};
    Mensageiro().mostraTela(pedido, [&cad] { return cad.exec(); });
}
