/*
 * Builds the monthly pension-revenue (DRPR) XML of the run's entity from its ADP_DRPA row for
 * Mes_. Each of six revenue kinds gets its predicted and received totals in the XML, plus a
 * subtitle and two lines in the report. A month with no row marks the XML failed and reports the
 * missing setup; the descriptor messages can also stop the run before the values are written.
 */
#include "pension/TRecFundoInvest.h"
#include "bindings/ZELTRA_DRPR_2020_A.h"
#include "core/TClientDataSet.h"
#include "monthly/TdmMensais.h"

using namespace ZELTRA_DRPR_2020_A;

namespace {

struct TReceita {
    const char* elemento;
    const char* previsto;
    const char* recebido;
    const char* legenda;
};

// The first entry must stay the employer contribution, since gera checks the first entry's
// predicted value with PatronalInvalida.
const TReceita kReceitas[] = {
    {"ContribuicoesPatronais", "CPA_PREVISTO", "CPA_RECEBIDO", "     Contribuição Patronal"},
    {"ContribuicoesdeServidores", "CSE_PREVISTO", "CSE_RECEBIDO", "     Contribuição Servidor"},
    {"Parcelamentos", "PAR_PREVISTO", "PAR_RECEBIDO", "     Parcelamentos"},
    {"AportesparaEquacionamento", "AEQ_PREVISTO", "AEQ_RECEBIDO", "     Aportes para Equacionamento"},
    {"AportesparaCobertura", "ACO_PREVISTO", "ACO_RECEBIDO", "     Aportes para Cobertura"},
    {"CompensacaoPrevidenciaria", "CPR_PREVISTO", "CPR_RECEBIDO", "     Compensação Previdênciaria"},
};

} // namespace

bool TRecFundoInvest::PatronalInvalida(int exercicio, TValor previsto) {
    // Example: in 2021 a predicted 0.30 rounds to 0 and is invalid; in 2020 any value passes.
    return exercicio >= 2021 && previsto.arredondado(0) <= TValor();
}

void TRecFundoInvest::gera() {
    if (!consulta(
            QStringLiteral("ReceitasPrevidenciarias"),
            QStringLiteral("SELECT A.* FROM ADP_DRPA A WHERE A.EMPRESA = :ENTIDADE AND A.MESREF = :MES"),
            {{"ENTIDADE", dm_.ENTIDADE.trimmed().toInt()}, {"MES", Mes_}}))
        return;
    TClientDataSet& q = *dm_.cds.QRGERAL;
    // No DRPA row for the month: only the descriptor is inserted, the status is set to failed, and
    // the user is told where to enter the values.
    if (q.isEmpty()) {
        dm_.Insere(QStringLiteral("Descritor"));
        dm_.alteraStatusXML(eslFalhou);
        erro("Valores do DRPA não foram definidos para o Mês " + Mes_ +
             ", clique no botão \"Previdência\" > \"Receitas Previdênciarias (DRPA)\" e informe");
        return;
    }
    // Only the first row is read; the query selects by entity and month.
    q.first();
    TXMLDRPR_t* raiz = abre<TXMLDRPR_t>(dm_.SCHEMA_FUNDO_REC_PREV);
    descritor(raiz->Descritor());
    dm_.processaMensagens();
    // Messages raised by the descriptor can end the run here, before any value is written.
    if (!dm_.CONTINUA())
        return;

    TXMLReceitasPrevidenciarias_t* receitas = raiz->ReceitasPrevidenciarias();
    bool primeira = true;
    for (const TReceita& r : kReceitas) {
        const TValor previsto = q.asValor(QString::fromLatin1(r.previsto));
        const TValor recebido = q.asValor(QString::fromLatin1(r.recebido));
        TXMLValoresDRPR* v = receitas->Valores(QString::fromLatin1(r.elemento));
        v->SetValorTotalPrevisto(previsto.texto(2));
        v->SetValorTotalRecebido(recebido.texto(2));
        // primeira limits the check to the first kReceitas entry; the error is reported but
        // generation goes on.
        if (primeira && PatronalInvalida(EXERC_.toInt(), previsto))
            erro(QStringLiteral("Valor Previsto da Contribuição Patronal deve ser maior que zero"));
        primeira = false;
        subtitulo(QString::fromUtf8(r.legenda));
        linha("Valor Previsto: " + previsto.texto(2));
        linha("Valor Recebido: " + recebido.texto(2));
    }
    const QString obs = q.asString(QStringLiteral("OBS"));
    // A blank OBS leaves the observation element unset.
    if (!obs.trimmed().isEmpty())
        receitas->SetObservacao(obs);
    dm_.atualizaProgressBar(TBarra::Progresso, -1, -1, true, false);
    salva();
}
