/*
 * Builds the monthly revenue statement screen: a month list, a note, and six pairs of forecast and
 * received amounts generated from one table, plus grid columns and an import button. VerificaTela
 * hands the check to the pension data module. Importa reads the screen into the module's DRPA
 * record, confirms, runs the module's import for that month and shows the record again.
 */
#include "pension/ui/TFrmCadDRPA.h"
#include "components/ui/TDBGrid.h"
#include "pension/TMovimentoFundos.h"
#include "pension/ui/GradeFundos.h"
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>

namespace {
std::vector<TCampoTela> Declaracao() {
    // Stored month values are the zero-padded texts "01" to "12", paired by position with the
    // month names.
    QStringList valores;
    for (int i = 1; i <= 12; ++i)
        valores << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    QStringList meses = TMovimentoFundos::Meses();
    // Position 5 is the sixth month, so the list from TMovimentoFundos::Meses must hold at least
    // six names.
    meses[5] = QStringLiteral("JUNHO");
    // The fixed fields come first and the amount pairs follow in table order, so the form shows
    // month, note, then each group's forecast above its received amount.
    std::vector<TCampoTela> c = {
        {"EdMesRef", "Mês de Referência", "MESREF", TTipoCampoTela::Lista, meses, valores},
        {"EdObs",
         "Observações para o Zeltra (500 Caracteres)",
         "OBS",
         TTipoCampoTela::Memo,
         {},
         {},
         "MOVDPARC_OBS"},
    };
    // One row per revenue group: its prefix, help key, the two columns, the two control names and
    // the names the messages use for each amount.
    const struct {
        const char* grupo;
        const char* ajuda;
        const char* previsto;
        const char* recebido;
        const char* edPrevisto;
        const char* edRecebido;
        const char* nomePrevisto; // as the messages name the amounts
        const char* nomeRecebido;
    } grupos[] = {
        {"CPA", "DRPA_CPA", "CPA_PREVISTO", "CPA_RECEBIDO", "EdCPA_PREVISTO", "EdCPA_RECEBIDO",
         "Contribuição Patronal Prevista", "Contribuição Patronal Arrecadada"},
        {"CSE", "DRPA_CSE", "CSE_PREVISTO", "CSE_RECEBIDO", "EdCSE_PREVISTO", "EdCSE_RECEBIDO",
         "Contribuição de Servidores Prevista", "Contribuição de Servidores Arrecadada"},
        {"PAR", "DRPA_PAR", "PAR_PREVISTO", "PAR_RECEBIDO", "EdPAR_PREVISTO", "EdPAR_RECEBIDO",
         "Parcelamento Previsto", "Parcelamento Arrecadado"},
        {"AEQ", "DRPA_AEQ", "AEQ_PREVISTO", "AEQ_RECEBIDO", "EdAEQ_PREVISTO", "EdAEQ_RECEBIDO",
         "Aporte para Equacionamento do Déficit Atuarial Previsto",
         "Aporte para Equacionamento do Déficit Atuarial Arrecadado"},
        {"ACO", "DRPA_ACO", "ACO_PREVISTO", "ACO_RECEBIDO", "EdACO_PREVISTO", "EdACO_RECEBIDO",
         "Aporte para Cobertura de Insuficiência Financeira Previsto",
         "Aporte para Cobertura de Insuficiência Financeira Arrecadado"},
        {"CPR", "DRPA_CPR", "CPR_PREVISTO", "CPR_RECEBIDO", "EdCPR_PREVISTO", "EdCPR_RECEBIDO",
         "Compensação Previdenciária Prevista", "Compensação Previdenciária Arrecadada"},
    };
    // Indexed by the loop counter, so it needs one title per row of grupos, in the same order:
    // CPA, CSE, PAR, AEQ, ACO, CPR.
    const char* const titulos[] = {"Contribuição Patronal (incluir contrib. suplementar, se houver)",
                                   "Contribuições de Servidores (Ativos, Inativos e Pensionistas)",
                                   "  Parcelamentos",
                                   "Aporte para Equacionamento do Déficit Atuarial",
                                   "Aporte para Cobertura de Insuficiência Financeira",
                                   "  Compensação Previdenciária"};
    int i = 0;
    for (const auto& g : grupos) {
        // The forecast field carries the group title and help key. On the first pass this is
        // EdCPA_PREVISTO over CPA_PREVISTO, titled "Contribuição Patronal…", with help DRPA_CPA.
        c.push_back(
            {g.edPrevisto, titulos[i], g.previsto, TTipoCampoTela::Valor, {}, {}, g.ajuda, g.nomePrevisto});
        // The received field has the shared label "Receita Arrecadada" and no help key; only its
        // message name tells the groups apart.
        c.push_back({g.edRecebido,
                     "Receita Arrecadada",
                     g.recebido,
                     TTipoCampoTela::Valor,
                     {},
                     {},
                     {},
                     g.nomeRecebido});
        ++i;
    }
    return c;
}
} // namespace

TFrmCadDRPA::TFrmCadDRPA(TDM& dm, QWidget* pai)
    : TFrmDemonstrativoPrev(
          dm, TDemonstrativo::DRPA,
          QStringLiteral("    DRPA – Demonstrativo de Receitas Previstas e Arrecadas – RPPS "
                         "(municipais)"),
          Declaracao(), pai) {
    setObjectName(QStringLiteral("FrmCadDRPA"));
    DBGrid1->declara(
        {{ColunaPrev("MESREF", "Mês", 40), ValorPrev("CPA_PREVISTO", "Cont.Patronal Previsto"),
          ValorPrev("CPA_RECEBIDO", "Cont.Patronal Arrecad."),
          ValorPrev("CSE_PREVISTO", "Cont.Servid.Previsto"),
          ValorPrev("CSE_RECEBIDO", "Cont.Servid.Arrecad."), ValorPrev("PAR_PREVISTO", "Parcelam.Previsto"),
          ValorPrev("PAR_RECEBIDO", "Parcelam.Arrecad."),
          ValorPrev("AEQ_PREVISTO", "Aporte Eq.  Déficit Atuarial Previsto", 200),
          ValorPrev("AEQ_RECEBIDO", "Aporte Eq.  Déficit Atuarial Arrecad.", 200),
          ValorPrev("ACO_PREVISTO", "Aporte Insuficiência Financeira Previsto", 210),
          ValorPrev("ACO_RECEBIDO", "Aporte Insuficiência Financeira Arrecad.", 210),
          ValorPrev("CPR_PREVISTO", "Comp.Previdenciária Previsto", 160),
          ValorPrev("CPR_RECEBIDO", "Comp.Previdenciária Arrecad.", 160)}});
    RzBitBtn1 = new QPushButton(QStringLiteral("Importar Dados do Mês"), this);
    RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
    RzBitBtn1->setProperty("Tag", 2); // active only while a month is being edited
    // Inserted as form row 1 with an empty label, so it sits directly under the first field, the
    // month.
    Formulario->insertRow(1, QString(), RzBitBtn1);
    connect(RzBitBtn1, &QPushButton::clicked, this, &TFrmCadDRPA::Importa);
}

TDMPrevidencia::TFalha TFrmCadDRPA::VerificaTela() {
    return ADMPrevidencia->VerificaTelaDRPA();
}

void TFrmCadDRPA::AposInserir() {
    Campos->foca(QStringLiteral("MESREF"));
}

void TFrmCadDRPA::AposAlterar() {
    // The month of a saved row does not change.
    Campos->controle(QStringLiteral("MESREF"))->setEnabled(false);
    Campos->foca(QStringLiteral("OBS"));
}

// Reads the screen into the shared DRPA record first, so the month just chosen counts even before
// it is saved.
void TFrmCadDRPA::Importa() {
    TRegistro& r = ADMPrevidencia->Registro(TDemonstrativo::DRPA);
    Campos->le(r);
    const QString mes = r.value(QStringLiteral("MESREF")).toString();
    if (mes.isEmpty()) {
        Mensagem(QStringLiteral("Informe o Mês de Referência!!!"), mtWarning, mbOKOnly);
        Campos->foca(QStringLiteral("MESREF"));
        return;
    }
    // The default answer is Yes; any other answer leaves the typed amounts untouched.
    if (MensagemResposta(
            QStringLiteral("Os dados digitados manualmente serão modificados!!!\rDeseja Continuar?"),
            mtConfirmation, mbYesNo, mbYes) != mrYes)
        return;
    QString m;
    TMsgDlgType t;
    // The module fills both the message and its dialog type. Mostra then redisplays the record, so
    // the imported amounts replace what was on screen.
    ADMPrevidencia->DRPA_Importar(mes, m, t);
    Informa(m, t);
    Mostra(r);
}
