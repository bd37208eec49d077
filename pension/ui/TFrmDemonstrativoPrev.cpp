/*
 * Runs one pension statement's screen over a data module that the screen owns: the fields above,
 * the statement's list in a grid below, and the bar buttons that switch between browsing and
 * editing. Each time the screen is shown, the module is opened for LEmpresa and the grid is bound
 * to the statement's list. Moving in the grid moves the list's record and shows it in the fields,
 * except while a record is pending. Incluir and Alterar ask the module first and only then enter
 * edit mode. OK checks the fields, copies them into the pending record, runs the screen's checks
 * and then saves. Subclasses hook in through VerificaTela, AposInserir, AposAlterar and Consulta.
 */
#include "pension/ui/TFrmDemonstrativoPrev.h"
#include "components/ui/TDBGrid.h"
#include "components/ui/TNavegacaoTeclas.h"
#include "core/TDM.h"
#include "core/TErroZeltra.h"
#include "core/ui/ModoFormulario.h"
#include "pension/ui/AreaRolavel.h"
#include "pension/ui/TFrmAjudaPadrao.h"
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>

TFrmDemonstrativoPrev::TFrmDemonstrativoPrev(TDM& dm, TDemonstrativo d, const QString& titulo,
                                             std::vector<TCampoTela> campos, QWidget* pai)
    : TFormBase(titulo, pai), ADMPrevidencia(std::make_unique<TDMPrevidencia>(dm)), Demonstrativo(d) {
    // The form sits inside a horizontal row, with stretch 1, so that a screen can put its own
    // widgets at the fields' right through LinhaCampos.
    Formulario = new QFormLayout;
    LinhaCampos = new QHBoxLayout;
    LinhaCampos->addLayout(Formulario, 1);
    AreaRolavel(Corpo())->addLayout(LinhaCampos);
    // Each field's help button calls AbreAjuda with that field's key.
    Campos = std::make_unique<TCamposTela>(this, Formulario, std::move(campos),
                                           [this](const QString& chave) { AbreAjuda(chave); });
    Campos->navegacao().SetasEmListas = true;
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    Corpo()->addWidget(DBGrid1, 1);
    // These screens have no search or print, so both button panels are hidden; only the exit panel
    // is shown.
    BtnLocalizar->parentWidget()->hide();
    BtnImprimir->parentWidget()->hide();
    pnlBtnSair->show();
    connect(BtnIncluir, &QPushButton::clicked, this, &TFrmDemonstrativoPrev::BtnIncluirClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmDemonstrativoPrev::BtnAlterarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmDemonstrativoPrev::BtnExcluirClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmDemonstrativoPrev::BtnCancelClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmDemonstrativoPrev::BtnOkClick);
    resize(1000, 680);
}

// Closing with a record pending discards it: nothing was written, no transaction stays open. The grid goes
// before the data module whose list it shows.
TFrmDemonstrativoPrev::~TFrmDemonstrativoPrev() {
    delete DBGrid1;
    // Fields losing focus while the window goes must not reach the data that is already gone.
    for (QWidget* w : findChildren<QWidget*>())
        w->disconnect(this);
}

void TFrmDemonstrativoPrev::showEvent(QShowEvent* e) {
    TFormBase::showEvent(e);
    // LEmpresa is handed to the module before Abre on every show, so a change to LEmpresa takes
    // effect the next time the screen is shown.
    ADMPrevidencia->AEmpresa = LEmpresa;
    ADMPrevidencia->Abre(Demonstrativo);
    DBGrid1->setDataSource(&ADMPrevidencia->Lista(Demonstrativo));
    DBGrid1->atualiza();
    // showEvent runs on every show, but the row handler is connected only once; the flag keeps
    // later shows from adding another copy.
    if (!ligado_)
        ligado_ = connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                          [this](const QModelIndex& atual) {
                              // A pending insert or alteration keeps its values in the fields, so
                              // grid moves are ignored; an invalid index, as on an empty grid, is
                              // ignored too.
                              if (ADMPrevidencia->Pendente(Demonstrativo) || !atual.isValid())
                                  return;
                              // Grid rows count from 0 and the list's records from 1, so row 2
                              // selects record 3.
                              ADMPrevidencia->Lista(Demonstrativo).setRecNo(atual.row() + 1);
                              // Only the instalment movement loads the current record's paid
                              // instalments, and it does so before the fields are shown.
                              if (Demonstrativo == TDemonstrativo::MOVDPARC)
                                  ADMPrevidencia->CarregaParcelas();
                              mostraAtual();
                          });
    Consulta();
}

void TFrmDemonstrativoPrev::mostraAtual() {
    Mostra(ADMPrevidencia->RegistroAtual(Demonstrativo));
}

void TFrmDemonstrativoPrev::Consulta() {
    ModoConsulta(this);
    DBGrid1->atualiza();
    mostraAtual();
}

void TFrmDemonstrativoPrev::Informa(const QString& msg, TMsgDlgType tipo) {
    // An empty message means the module had nothing to report, so no dialog opens.
    if (!msg.isEmpty())
        Mensagem(msg, tipo, mbOKOnly);
}

TDMPrevidencia::TFalha TFrmDemonstrativoPrev::VerificaTela() {
    return ADMPrevidencia->Verifica(Demonstrativo);
}

void TFrmDemonstrativoPrev::AposInserir() {}
void TFrmDemonstrativoPrev::AposAlterar() {}

void TFrmDemonstrativoPrev::BtnIncluirClick() {
    QString m;
    TMsgDlgType t;
    // The module decides whether a new record may start; on refusal its message is shown and the
    // screen stays in browse mode.
    if (!ADMPrevidencia->Inserir(Demonstrativo, m, t))
        return Informa(m, t);
    ModoEdicao(this);
    // Registro is the pending record the module just started, not the list's current one.
    Mostra(ADMPrevidencia->Registro(Demonstrativo));
    AposInserir();
}

void TFrmDemonstrativoPrev::BtnAlterarClick() {
    QString m;
    TMsgDlgType t;
    if (!ADMPrevidencia->Alterar(Demonstrativo, m, t))
        return Informa(m, t);
    ModoEdicao(this);
    Mostra(ADMPrevidencia->Registro(Demonstrativo));
    AposAlterar();
}

void TFrmDemonstrativoPrev::BtnExcluirClick() {
    QString m;
    TMsgDlgType t;
    // Excluir's result is not tested: its message, if any, is shown and the grid and fields are
    // refreshed from the list either way.
    ADMPrevidencia->Excluir(Demonstrativo, m, t);
    Informa(m, t);
    DBGrid1->atualiza();
    mostraAtual();
}

void TFrmDemonstrativoPrev::BtnCancelClick() {
    QString m;
    TMsgDlgType t;
    // Cancel's message is dropped, and the screen returns to browse mode whatever the module
    // answers.
    ADMPrevidencia->Cancelar(Demonstrativo, m, t);
    Consulta();
}

void TFrmDemonstrativoPrev::BtnOkClick() {
    // Field-level checks run before anything is copied, so a refused value never reaches the
    // record; focus goes to the refused field.
    if (const TCamposTela::TRecusa r = Campos->verifica(); !r.mensagem.isEmpty()) {
        Mensagem(r.mensagem, mtWarning, mbOKOnly);
        Campos->foca(r.campo);
        return;
    }
    // The fields are read into the pending record first, because VerificaTela gets no values and
    // checks what the module holds.
    Campos->le(ADMPrevidencia->Registro(Demonstrativo));
    if (const TDMPrevidencia::TFalha f = VerificaTela(); !f.mensagem.isEmpty()) {
        Mensagem(f.mensagem, mtWarning, mbOKOnly);
        Campos->foca(f.campo);
        return;
    }
    QString m;
    TMsgDlgType t;
    // On failure the screen stays in edit mode with the typed values, so the user can correct them
    // and press OK again.
    const bool ok = ADMPrevidencia->Salvar(Demonstrativo, m, t);
    Informa(m, t);
    if (ok) {
        Consulta();
        BtnIncluir->setFocus();
    }
}

void TFrmDemonstrativoPrev::AbreAjuda(const QString& chave) {
    QString endereco;
    try {
        // The key's prefix picks the help table: IMPORTA goes with the DRPA_ keys, and a key with
        // none of the listed prefixes goes to MOVDPARC_HELP.
        if (chave == QLatin1String("IMPORTA") || chave.startsWith(QLatin1String("DRPA_")))
            endereco = ADMPrevidencia->DRPA_HELP(chave);
        else if (chave.startsWith(QLatin1String("DREI_")))
            endereco = ADMPrevidencia->DREI_HELP(chave);
        else if (chave.startsWith(QLatin1String("CADDPARC_")))
            endereco = ADMPrevidencia->CADDPARC_HELP(chave);
        else
            endereco = ADMPrevidencia->MOVDPARC_HELP(chave);
    } catch (const TErroZeltra& e) {
        // A lookup error shows its message, and no help window opens.
        return Mensagem(e.mensagem(), mtError, mbOKOnly);
    }
    TFrmAjudaPadrao janela(this);
    // FrmAjudaPadrao points at this stack window only while it is shown, and is set back to null
    // before the window is destroyed at the end of the method.
    FrmAjudaPadrao = &janela;
    janela.Carrega(endereco);
    const TPedidoMensagem pedido{chave, QStringLiteral("Ajuda"), mtInformation, mbOKOnly, -1};
    Mensageiro().mostraTela(pedido, [&janela] { return janela.exec(); });
    FrmAjudaPadrao = nullptr;
}
