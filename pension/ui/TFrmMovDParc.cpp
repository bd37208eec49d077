/*
 * Screen for the instalment-agreement movement statement, built on the common statement screen
 * with its own fields and grid columns. Beside the fields it adds a panel of paid instalments: a
 * number edit with add and remove buttons, which call the data module and then rebuild the panel's
 * list from the module's Parcelas. In edit mode, picking the period or the agreement copies the
 * fields into the pending record. Once both are set, the module is asked for the opening balance
 * and the value fields are enabled. The two opening-balance fields open only when that answer is
 * true. The agreement list is refilled from the module on every show.
 */
#include "pension/ui/TFrmMovDParc.h"
#include "components/ui/TDBGrid.h"
#include "components/ui/TEvNumEdit.h"
#include "core/TErroZeltra.h"
#include "core/ui/PainelTitulo.h"
#include "pension/ui/GradeFundos.h"
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

namespace {
// These nine value fields are enabled or disabled together by habilitaValores; the first two hold
// the opening balances, which also need the module's answer.
const char* const kValores[] = {"SLDINICIAL",       "JUR_ATU_MON_ANT", "TOTAPREV",
                                "JUR_ATU_MON_PREV", "TOTRECEB",        "JUR_ATU_MON_REC",
                                "JUROS_MULTA_REC",  "SLDFINAL",        "JUR_ATU_MON_SLD"};

// Each entry reads as control name, label, record field, kind, list texts, list values and help
// key. The period list stores "04", "08" or "12" for its three four-month periods. The agreement
// list is empty here because preencheAcordos fills it.
std::vector<TCampoTela> Declaracao() {
    return {
        {"EdMesRef",
         "Período de Referência",
         "MESREF",
         TTipoCampoTela::Lista,
         {QStringLiteral("1º QUADRIMESTRE"), QStringLiteral("2º QUADRIMESTRE"),
          QStringLiteral("3º QUADRIMESTRE")},
         {QStringLiteral("04"), QStringLiteral("08"), QStringLiteral("12")},
         "MOVDPARC_MES"},
        {"EdNumparc", "Nº do Parcelamento", "IDCADPARC", TTipoCampoTela::Lista, {}, {}, "MOVDPARC_NUMPARC"},
        {"EdSldAnterior",
         "Saldo Anterior (Principal)",
         "SLDINICIAL",
         TTipoCampoTela::Valor,
         {},
         {},
         "MOVDPARC_SLDINI"},
        {"EdJurosAtMonetariaSldAnterior",
         "Juros/At.Monetária (Saldo Anterior) ",
         "JUR_ATU_MON_ANT",
         TTipoCampoTela::Valor,
         {},
         {},
         "MOVDPARC_JUROATMON_ANT"},
        {"EdVlrPrevisto",
         "Vlr. Previsto Quadrim.(Principal)",
         "TOTAPREV",
         TTipoCampoTela::Valor,
         {},
         {},
         "MOVDPARC_VLRPREV"},
        {"edjurosatmonterariaprevistoquadrimestre",
         "Juros/At.Monet. Previsto Quadr.",
         "JUR_ATU_MON_PREV",
         TTipoCampoTela::Valor,
         {},
         {},
         "MOVDPARC_JUROSATMONETARIAPREV"},
        {"edVlrRecebido",
         "Vlr.Recebido Quadrim.(Principal)",
         "TOTRECEB",
         TTipoCampoTela::Valor,
         {},
         {},
         "MOVDPARC_VLRRECEB"},
        {"edjurosatmonterariarecebidoquadrimestre",
         "Juros/At.Monetária Receb. Quadr.",
         "JUR_ATU_MON_REC",
         TTipoCampoTela::Valor,
         {},
         {},
         "MOVDPARC_JUROSATMONETARIARECEBIDOS"},
        {"Edjurosmultamorarecebidosquadrimestre",
         "Juros/Multas Mora Receb. Quadr.",
         "JUROS_MULTA_REC",
         TTipoCampoTela::Valor,
         {},
         {},
         "MOVDPARC_JUROSMULTAMORARECEBIDOS"},
        {"EdSldFinal",
         "Sld. Final no Quadrimestre",
         "SLDFINAL",
         TTipoCampoTela::Valor,
         {},
         {},
         "MOVDPARC_SLDFINAL"},
        {"EdJuroatmonetariasaldoparc",
         "Juros/At.Monet. do Sld.Parcelam.",
         "JUR_ATU_MON_SLD",
         TTipoCampoTela::Valor,
         {},
         {},
         "MOVDPARC_MULTAATMONETARIASALDOFINAL"},
        {"EdObs",
         "Observações para o Zeltra (500 Caracteres)",
         "OBS",
         TTipoCampoTela::Memo,
         {},
         {},
         "MOVDPARC_OBS"},
    };
}
} // namespace

TFrmMovDParc::TFrmMovDParc(TDM& dm, QWidget* pai)
    : TFrmDemonstrativoPrev(dm, TDemonstrativo::MOVDPARC,
                            QStringLiteral("    Movimento de Parcelamentos com o RPPS"), Declaracao(), pai) {
    setObjectName(QStringLiteral("FrmMovDParc"));
    // Columns of the statement's list grid, which is separate from the instalment grid built
    // below.
    DBGrid1->declara({{ColunaPrev("REFERENCIA", "Período de Refêrencia", 130),
                       ColunaPrev("CODZELTRA", "Número Parcelamento", 130),
                       ValorPrev("SLDINICIAL", "Saldo Inicial"), ValorPrev("TOTAPREV", "Total Previsto"),
                       ValorPrev("TOTRECEB", "Total Recebido"), ValorPrev("SLDFINAL", "Saldo Final")}});
    // At the right of the fields, the panel of the paid instalments: its title, the number with the add,
    // remove and help buttons, and the grid of the instalments.
    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("PnParcelas"));
    painel->setFrameShape(QFrame::StyledPanel);
    auto* pv = new QVBoxLayout(painel);
    QLabel* titulo = PainelTitulo(QStringLiteral("   Parcelas Pagas"), painel);
    titulo->setObjectName(QStringLiteral("PnTituloParcelas"));
    pv->addWidget(titulo);
    auto* h = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("Nº Parcela"), painel);
    rotulo->setObjectName(QStringLiteral("LblParcela"));
    h->addWidget(rotulo);
    EdParcelas = new TEvNumEdit(painel);
    EdParcelas->setObjectName(QStringLiteral("EdParcelas"));
    EdParcelas->setDecimals(0);
    EdParcelas->setShowButton(true);
    rotulo->setBuddy(EdParcelas);
    h->addWidget(EdParcelas, 1);
    BtnAdicionaParcela = new QToolButton(painel);
    BtnAdicionaParcela->setObjectName(QStringLiteral("BtnAdicionaParcela"));
    BtnAdicionaParcela->setText(QStringLiteral("+"));
    BtnAdicionaParcela->setToolTip(QStringLiteral("Adicionar apenas a Conta selecionada para Geração"));
    h->addWidget(BtnAdicionaParcela);
    BtnRetiraParcela = new QToolButton(painel);
    BtnRetiraParcela->setObjectName(QStringLiteral("BtnRetiraParcela"));
    BtnRetiraParcela->setText(QStringLiteral("-"));
    BtnRetiraParcela->setToolTip(QStringLiteral("Retirar apenas a Conta selecionada da Geração"));
    h->addWidget(BtnRetiraParcela);
    BtnAjudaParcelas = new QToolButton(painel);
    BtnAjudaParcelas->setObjectName(QStringLiteral("BtnAjuda_NPARC"));
    BtnAjudaParcelas->setText(QStringLiteral("?"));
    BtnAjudaParcelas->setProperty("Tag", 99); // usable in both modes
    h->addWidget(BtnAjudaParcelas);
    pv->addLayout(h);
    connect(BtnAjudaParcelas, &QToolButton::clicked, this,
            [this] { AbreAjuda(QStringLiteral("MOVDPARC_NUMEROPARCELAS")); });
    CdsParcelas.defineCampo(QStringLiteral("NPARC"), TTipoCampo::Inteiro);
    CdsParcelas.createDataSet();
    GridParcela = new TDBGrid(painel);
    GridParcela->setObjectName(QStringLiteral("GridParcela"));
    GridParcela->setProperty("Tag", 2); // usable while a movement is edited
    GridParcela->declara({{ColunaPrev("NPARC", "Parcela Paga", 90)}});
    GridParcela->setDataSource(&CdsParcelas);
    pv->addWidget(GridParcela, 1);
    LinhaCampos->addWidget(painel);

    connect(BtnAdicionaParcela, &QToolButton::clicked, this, [this] {
        // The edit takes only a whole number; one beyond the integer range is no instalment either.
        const double n = EdParcelas->GetValue();
        QString m;
        TMsgDlgType t = mtWarning;
        // An empty edit is refused, and so is a number outside the int range, so the cast below
        // only gets a value an int can hold.
        if (EdParcelas->text().trimmed().isEmpty() || n < std::numeric_limits<int>::min() ||
            n > std::numeric_limits<int>::max())
            m = QStringLiteral("Número da Parcela informada é inválido!!!");
        else if (ADMPrevidencia->MOVDPARC_InserirParcela(m, t, static_cast<int>(n)))
            EdParcelas->clear();
        Informa(m, t);
        // The panel is rebuilt from the module's instalments whatever the outcome.
        mostraParcelas();
        EdParcelas->setFocus();
    });
    connect(BtnRetiraParcela, &QToolButton::clicked, this, [this] {
        QString m;
        TMsgDlgType t;
        // The grid's current record, counted from 1, becomes the module's position counted from 0:
        // record 1 removes position 0. A message is shown only on failure.
        if (!ADMPrevidencia->MOVDPARC_ExcluirParcela(m, t, CdsParcelas.recNo() - 1))
            Informa(m, t);
        mostraParcelas();
    });
    // activated fires only on a user's choice, so recomputing the values with busca set to true
    // happens only when the period or the agreement is picked by hand.
    for (const char* c : {"MESREF", "IDCADPARC"})
        connect(qobject_cast<QComboBox*>(Campos->controle(QString::fromLatin1(c))), &QComboBox::activated,
                this, [this] { habilitaValores(true); });
}

void TFrmMovDParc::showEvent(QShowEvent* e) {
    TFrmDemonstrativoPrev::showEvent(e);
    // The agreements are filled after the base show opens the module, and Consulta runs again so
    // the fields show the current record with the agreement items in place.
    preencheAcordos();
    Consulta();
}

void TFrmMovDParc::preencheAcordos() {
    auto* cb = qobject_cast<QComboBox*>(Campos->controle(QStringLiteral("IDCADPARC")));
    // Cleared first so that repeated shows do not stack items; the blank item with empty data lets
    // the field stay without an agreement.
    cb->clear();
    cb->addItem(QString(), QString());
    TClientDataSet& l = ADMPrevidencia->CdsLNumParc;
    for (int i = 0; i < l.recordCount(); ++i) {
        // Walking the list moves the module's current record, which ends on the last one.
        l.setRecNo(i + 1);
        // The PARC text is what the user sees, and the ID is the item's data that the field
        // stores.
        cb->addItem(l.asString(QStringLiteral("PARC")), l.asString(QStringLiteral("ID")));
    }
}

// The grid goes before the list it shows.
TFrmMovDParc::~TFrmMovDParc() {
    delete GridParcela;
}

void TFrmMovDParc::mostraParcelas() {
    // createDataSet empties the panel's list before it is refilled.
    CdsParcelas.createDataSet();
    for (const TParcelaPaga& p : ADMPrevidencia->Parcelas()) {
        CdsParcelas.append();
        CdsParcelas.setFieldValue(QStringLiteral("NPARC"), p.nparc);
        CdsParcelas.post();
    }
    CdsParcelas.first();
    GridParcela->atualiza();
}

void TFrmMovDParc::habilitaValores(bool busca) {
    // In browse mode nothing is read or enabled, so picking in a list does nothing until Incluir
    // or Alterar.
    if (!ADMPrevidencia->Pendente(TDemonstrativo::MOVDPARC))
        return;
    TRegistro& r = ADMPrevidencia->Registro(TDemonstrativo::MOVDPARC);
    // The fields go into the record first, so that the test below sees the period and the
    // agreement just picked.
    Campos->le(r);
    GridParcela->setEnabled(true);
    const bool completo =
        !CampoVazio(r, QStringLiteral("MESREF")) && !CampoVazio(r, QStringLiteral("IDCADPARC"));
    bool abertura = false;
    if (completo) {
        try {
            abertura = ADMPrevidencia->MOVDPARC_BuscaValorSaldoInicial(busca);
        } catch (const TErroZeltra& e) {
            // A thrown error leaves abertura false, so the opening fields stay disabled, and the
            // record is still shown.
            Mensagem(e.mensagem(), mtError, mbOKOnly);
        }
        // The record is shown again, because the values asked from the module are now in it.
        Mostra(r);
    }
    for (const char* c : kValores) {
        const QString campo = QString::fromLatin1(c);
        const bool inicial =
            campo == QLatin1String("SLDINICIAL") || campo == QLatin1String("JUR_ATU_MON_ANT");
        // With both lists set and no opening, the two opening fields are disabled and the other
        // seven enabled; with either list missing, all nine are disabled.
        Campos->controle(campo)->setEnabled(completo && (!inicial || abertura));
    }
}

TDMPrevidencia::TFalha TFrmMovDParc::VerificaTela() {
    // The generic check is replaced by the module's own check for this statement.
    return ADMPrevidencia->VerificaTelaMOVDPARC();
}

void TFrmMovDParc::AposInserir() {
    mostraParcelas();
    // busca is false here, unlike a pick in a list, and the fields' enabling follows the record
    // just started.
    habilitaValores(false);
    Campos->foca(QStringLiteral("MESREF"));
}

void TFrmMovDParc::AposAlterar() {
    // Alterar runs the same steps as Incluir: it rebuilds the panel, enables the fields for the
    // record being altered and puts focus on the period.
    mostraParcelas();
    habilitaValores(false);
    Campos->foca(QStringLiteral("MESREF"));
}

void TFrmMovDParc::Consulta() {
    TFrmDemonstrativoPrev::Consulta();
    // The base returns to browse mode and shows the current record; the instalment panel is then
    // rebuilt from the module so it matches that record.
    mostraParcelas();
}
