// The journal and the trial balance against the budget module: totals of unpaid commitments, revenue,
// liquidations and payments; cash against the module's availability; unpaid commitments one by one; the
// updated appropriation against the disbursement schedule.
#include "core/Funcoes.h"
#include "core/Mensagens.h"
#include "core/TConsulta.h"
#include "core/TErroZeltra.h"
#include "monthly/TRegrasBalancete.h"
#include "monthly/TValidacaoBalancete.h"
#include <QDate>
#include <functional>
#include <vector>

namespace {

// Common head of the trial-balance sums, joining CONPLA_TCE_MES with the chart CONPLA_TCE by
// BALCO. It ends with "WHERE " because every caller appends an account condition, then " AND
// A.MES=:MES", then the UG filter.
const QString kSomasBalancete =
    QStringLiteral("SELECT SUM(A.SALDO_INICIAL) SALDO_INICIAL,SUM(A.CREDI) CREDITO,SUM(A.DEBIT) DEBITO,"
                   "SUM(A.SALDO_FINAL) SALDO_FINAL FROM CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON "
                   "A.BALCO=B.BALCO  WHERE ");

// Reads one CONTAS-module parameter from CONFIG_QORN. The value is trimmed and upper-cased, so
// callers compare it with "S". When no row matches it returns an empty string, which callers treat
// as not set.
QString ParametroContas(TValidacaoBalancete& v, const QString& parametro) {
    TConsulta q(v.conexao(),
                "SELECT VALOR FROM CONFIG_QORN WHERE MODULO = :MODULO AND PARAMETRO = :PARAMETRO");
    q.setParam("MODULO", "CONTAS");
    q.setParam("PARAMETRO", parametro);
    q.abre();
    return q.eof() ? QString() : q.texto("VALOR").trimmed().toUpper();
}

QString Asteriscos(int n) {
    return QString(n, QLatin1Char('*'));
}
QString Hifens(int n) {
    return QString(n, QLatin1Char('-'));
}

// One comparison of the journal side with the module side.
struct TConferencia {
    // Rows whose predicate is false are skipped before any query runs. The liquidation row runs
    // only under mcasp(), the payment row only under sp(), and the others always run.
    std::function<bool(const TValidacaoBalancete&)> quando;
    std::function<QString(const TValidacaoBalancete&)> contasDiario; // condition of the trial-balance query
    QString consultaContas;                                          // module query, EMPRESA filter appended
    // Column read from the module query's single row as the module total, APAGAR or TOTAL.
    QString colunaContas;
    // Printed in this order on a mismatch: header, statement, the journal line ending in
    // textoDiario, and the module line ending in textoContas.
    QString cabecalho, enunciado, textoDiario, textoContas;
    // Observation line, from the year, the state, the cut-off date and MM.
    std::function<QString(const TValidacaoBalancete&, const QString& data)> observacao;
    bool restos = false;        // unpaid commitments: J printed with its sign, failure marks the flag
    bool naoProcessado = false; // J reduced by the year-end zeroing of 631300 in December
};

// Account list quoted in the unprocessed-commitments notice. The year test comes first, so before
// 2014 even an sp() entity gets the three-account form. Otherwise sp() from 2023 adds 63180000,
// sp() in 2022 adds 63150000, and every other case lists four accounts. For example, sp() in 2022
// yields ".../63120000 /63130000 /63150000 /63170000 ".
QString ContasNaoProcessadas(const TValidacaoBalancete& v) {
    if (v.ano() < 2014)
        return CompletaConta("63110000") + "/" + "63130000 " + "/" + "63170000 ";
    if (v.sp() && v.ano() >= 2023)
        return CompletaConta("63110000") + "/63120000 /63130000 /63180000 /63170000 ";
    if (v.sp() && v.ano() == 2022)
        return CompletaConta("63110000") + "/63120000 /63130000 /63150000 /63170000 ";
    return CompletaConta("63110000") + "/63120000 /63130000 /63170000 ";
}

// Journal accounts summed for liquidations. Up to 2014 the account is 622910300 whatever sp() is.
// For sp() after 2021 it is 622920103 or 622920105, and otherwise 622920103 or 622920104. The
// notice at the liquidation row repeats these same branches, so it names the accounts that were
// actually summed.
QString LiquidacaoDiario(const TValidacaoBalancete& v) {
    if (v.ano() <= 2014)
        return QStringLiteral("(B.BALCO LIKE '622910300%' )");
    if (v.sp() && v.ano() > 2021)
        return QStringLiteral("(B.BALCO LIKE '622920103%' OR B.BALCO LIKE '622920105%' )");
    return QStringLiteral("(B.BALCO LIKE '622920103%' OR B.BALCO LIKE '622920104%' )");
}

// The table is a function-local static, built on the first call and shared by every later call.
// Row order is the order of the printed blocks: processed commitments, unprocessed, revenue,
// liquidations and payments.
const std::vector<TConferencia>& Conferencias() {
    static const std::vector<TConferencia> tabela = {
        {[](const auto&) { return true; },
         [](const auto&) {
             // Processed commitments. The journal side is accounts 63210000 and 632700. The module
             // side sums APAGAR from CALCULA_APAGAR for the cut-off date passed as text, limited
             // to fichas with RPROC='S' under BALCO 3211.
             return QStringLiteral("(((B.BALCO LIKE '63210000%') OR (B.BALCO LIKE '632700%')) )");
         },
         "SELECT SUM(B.APAGAR) APAGAR FROM CALCULA_APAGAR(:DATA_TEXTO)  B INNER JOIN DESDIS A ON "
         "A.FICHA=B.FICHA "
         " WHERE A.RPROC='S' and A.BALCO LIKE '3211%' ",
         "APAGAR", "************* RESTOS A PAGAR PROCESSADOS ->ERRO NO SALDO FINAL ******************",
         "-> O SALDO FINAL DOS RESTOS A PAGAR PROCESSADOS DO DIÁRIO DEVEM SER IGUAIS AO SALDO APAGAR DOS "
         "RESTOS "
         "A PAGAR PROCESSADOS DOS EMPENHOS DO MÓDULO CONTAS",
         " DE RP PROCESSADO DIÁRIO => ", " DE RP PROCESSADO CONTAS => ",
         [](const auto& v, const QString& data) {
             return "OBS: Tire o relatório de situação dos restos a pagar em " + data +
                    " no módulo contas e confronte com o saldo final da conta 632000000 do balancete do "
                    "Mês " +
                    v.mes2();
         },
         true, false},
        {[](const auto&) { return true; },
         [](const auto& v) {
             // The extra account depends on sp() and the year: 631800 from 2023 and 631500 in
             // 2022. On the module side RPROC null or 'N' both count as unprocessed, so a ficha
             // without the flag lands here.
             const QString extra = v.sp() && v.ano() >= 2023   ? " or B.BALCO LIKE '631800%'"
                                   : v.sp() && v.ano() == 2022 ? " or B.BALCO LIKE '631500%'"
                                                               : "";
             return "(B.BALCO LIKE '631100%' or a.balco like '631200%' or B.BALCO LIKE '631300%'" + extra +
                    " or B.BALCO LIKE '631700%') ";
         },
         "SELECT SUM(B.APAGAR) APAGAR FROM CALCULA_APAGAR(:DATA_TEXTO) B  INNER JOIN DESDIS A ON "
         "A.FICHA=B.FICHA "
         " WHERE (A.RPROC IS NULL OR A.RPROC='N') AND A.BALCO LIKE '3211%' ",
         "APAGAR", "************* RESTOS A PAGAR NÃO PROCESSADOS -> ERRO NO SALDO FINAL ******************",
         "-> O SALDO FINAL DOS RESTOS A PAGAR NÃO PROCESSADOS DO DIÁRIO DEVEM SER IGUAIS AO SALDO DOS RESTOS "
         "A "
         "PAGAR NÃO PROCESSADOS DOS EMPENHOS DO MÓDULO CONTAS",
         " DE RP NÃO PROCESSADO DIÁRIO => ", " DE RP NÃO PROCESSADO CONTAS => ",
         [](const auto& v, const QString& data) {
             return "OBS: Tire o relatório de situação dos restos a pagar da ficha de RP não processado em " +
                    data + " no módulo contas e confronte com o saldo final da conta " +
                    ContasNaoProcessadas(v) + "do balancete do " + v.mes2();
         },
         true, true},
        {[](const auto&) { return true; },
         [](const auto&) {
             // Revenue counts only analytic accounts (TIPO='A') under 6212 and 6213. The module
             // side sums RECEIT.VAREC of non-extra fichas for every posting dated up to :DATA,
             // since the query has no lower date bound.
             return QStringLiteral("((B.BALCO LIKE '6212%' OR B.BALCO LIKE '6213%') AND B.TIPO = 'A')");
         },
         "SELECT SUM(RECEIT.VAREC) TOTAL FROM RECEIT  INNER JOIN RECDIS A ON A.FICHA=RECEIT.FICHA WHERE "
         "A.EXTRA='N' AND RECEIT.DTLAN<=:DATA ",
         "TOTAL", "************* RECEITA ARRECADADA ->ERRO NO SALDO FINAL ******************",
         "-> O SALDO FINAL DAS RECEITAS ARRECADADAS DO DIÁRIO DEVEM SER IGUAIS AO MONTANTE ARRECADADO DE "
         "RECEITAS ATÉ O PERIODO DO MÓDULO CONTAS",
         " DE RECEITAS NO DIÁRIO => ", " DE RECEITAS ARRECADAS NO CONTAS => ",
         [](const auto& v, const QString& data) {
             return "OBS: Tire o Balancete da Receita em " + data +
                    " no módulo contas e confronte com o saldo final da conta " + CompletaConta("62120000") +
                    " do balancete de verificação do díario no Mês " + v.mes2();
         }},
        {[](const auto& v) { return v.mcasp(); }, LiquidacaoDiario,
         "SELECT SUM(VIEWLIQ.VADEM) TOTAL FROM VIEWLIQ  INNER JOIN DESPES ON DESPES.PKEMP=VIEWLIQ.PKEMP "
         "INNER "
         "JOIN DESDIS A ON A.FICHA=DESPES.FICHA WHERE A.EXTRA='N' AND VIEWLIQ.DATAE<=:DATA ",
         "TOTAL", "************* LIQUIDAÇÕES -> ERRO NO SALDO FINAL ******************",
         "-> O SALDO FINAL DAS LIQUIDAÇÕES DO DIÁRIO DEVEM SER IGUAIS AO MONTANTE DE LIQUIDAÇÕES ATÉ O "
         "PERIODO "
         "DO MÓDULO CONTAS",
         " DE LIQUIDAÇÕES NO DIÁRIO => ", " DE LIQUIDAÇÕES NO CONTAS => ",
         [](const auto& v, const QString& data) {
             const QString contas =
                 v.ano() <= 2014
                     ? " no módulo contas e confronte o valor liquidado com o saldo final da conta "
                       "622910300 do balancete de verificação do díario no Mês "
                 : v.sp() && v.ano() > 2021 ? " no módulo contas e confronte o valor liquidado com o saldo "
                                              "final das contas 622920103 "
                                              "e 622920105 do balancete de verificação do díario no Mês "
                                            : " no módulo contas e confronte o valor liquidado com o saldo "
                                              "final das contas 622920103 "
                                              "e 622920104 do balancete de verificação do díario no Mês ";
             return "OBS: Tire o Balancete da Despesa em " + data + contas + v.mes2();
         }},
        {[](const auto& v) { return v.sp(); },
         [](const auto& v) {
             // The payment accounts switch at 2018, from 8911200/8911900 to 8961200/8961900. The
             // notice below follows the same year split.
             return v.ano() < 2018 ? QStringLiteral("(B.BALCO LIKE '8911200%' or B.BALCO LIKE '8911900%' )")
                                   : QStringLiteral("(B.BALCO LIKE '8961200%' or B.BALCO LIKE '8961900%' )");
         },
         "SELECT SUM(VIEWVAPAG.VAPAG) TOTAL FROM VIEWVAPAG  INNER JOIN DESPES ON "
         "DESPES.PKEMP=VIEWVAPAG.PKEMP "
         "INNER JOIN DESDIS A ON A.FICHA=DESPES.FICHA WHERE A.EXTRA='N' AND VIEWVAPAG.DTPAG<=:DATA ",
         "TOTAL", "************* PAGAMENTOS ORÇAMENTÁRIOS -> ERRO NO SALDO FINAL ******************",
         "-> O SALDO FINAL DOS PAGAMENTOS ORÇAMENTÁRIOS DO DIÁRIO DEVEM SER IGUAIS AO MONTANTE DE PAGAMENTOS "
         "ORÇAMENTÁRIOS ATÉ O PERIODO DO MÓDULO CONTAS",
         " DE PAGAMENTOS NO DIÁRIO => ", " DE PAGAMENTOS NO CONTAS => ",
         [](const auto& v, const QString& data) {
             return "OBS: Tire o Balancete da Despesa em " + data +
                    (v.ano() < 2018
                         ? " no módulo contas e confronte o valor PAGO ORÇAMENTÁRIO com o saldo "
                           "final da conta 891120000 do balancete de verificação do díario no Mês "
                         : " no módulo contas e confronte o valor PAGO ORÇAMENTÁRIO com o saldo "
                           "final da conta 896120000 do balancete de verificação do díario no Mês ") +
                    v.mes2();
         }},
    };
    return tabela;
}

// The cut-off date of the period: 1 January for the opening, else the month's last day.
QDate DataCorte(const TValidacaoBalancete& v) {
    // Period 0 gives 1 January; any other period gives QDate(year, period, UltimoDiaMes(period,
    // year)). For example, year 2023 and period 4 give the last day of April 2023. Callers must
    // keep the period within 0..12, as ConfereDiarioContas does; otherwise the month is not valid
    // for QDate.
    const int mes = v.periodo() == 0 ? 1 : v.periodo();
    return QDate(v.ano(), mes, v.periodo() == 0 ? 1 : UltimoDiaMes(mes, v.ano()));
}

// v.prepara runs first, so it can bind whatever parameters the query shares with the validation.
// DATA is then bound as a date and DATA_TEXTO as dd.MM.yyyy text, each only when the SQL declares
// it. This lets one helper serve both the CALCULA_APAGAR queries and the DATAE/DTLAN ones. No row
// gives a default TValor.
TValor Soma(TValidacaoBalancete& v, const QString& sql, const QString& coluna, const QDate& data) {
    TConsulta q(v.conexao(), sql);
    v.prepara(q);
    if (q.temParametro("DATA"))
        q.setParam("DATA", data);
    if (q.temParametro("DATA_TEXTO"))
        q.setParam("DATA_TEXTO", data.toString("dd.MM.yyyy"));
    q.abre();
    return q.eof() ? TValor() : q.valorExato(coluna);
}

} // namespace

void ConfereDiarioContas(TValidacaoBalancete& v) {
    // ConfereRestosEDotacao reads this flag, so it reflects only the latest run. Resetting it
    // first means an early return below also leaves it false.
    v.erroSaldoRestos = false;
    // Only periods 0..12 of trial-balance type 0 are checked. The closing periods (13 and up) and
    // other types print nothing here.
    if (v.periodo() < 0 || v.periodo() > 12 || v.tipoBalancete != 0)
        return;
    const QDate corte = DataCorte(v);
    const QString data = corte.toString("dd.MM.yyyy");
    for (const TConferencia& c : Conferencias()) {
        if (!c.quando(v))
            continue;
        // The journal sum is negated. Since the comparison uses absolute values, the sign matters
        // only where it is printed, which is the commitment rows. :MES is not bound in Soma, so
        // only v.prepara can supply it. filtroUG is appended raw, so it is either empty or starts
        // with its own AND.
        TValor j = -Soma(v, kSomasBalancete + c.contasDiario(v) + " AND A.MES=:MES" + v.filtroUG,
                         "SALDO_FINAL", corte);
        // In December the unprocessed row also subtracts credit minus debit of the 631300 entries
        // with event ZERA195 and IE 13 up to the cut-off. For example, a SALDO_FINAL sum of -1000
        // and a zeroing of 200 give J = 1000 - 200 = 800.
        if (c.naoProcessado && v.mes2() == QLatin1String("12"))
            j -= Soma(
                v,
                "SELECT SUM(A.CREDI-A.DEBIT) SALDO_FINAL FROM CONDIA_TCE A   WHERE (A.BALCO LIKE '631300%' "
                "AND A.EVENTO='ZERA195') AND IE=13 AND A.DATAE<=:DATA " +
                    v.filtroUG,
                "SALDO_FINAL", corte);
        // The module query uses the company filter, while the journal query used the UG filter.
        // Like filtroUG, it is pasted after the SQL with no WHERE or AND of its own.
        const TValor contas = Soma(v, c.consultaContas + v.filtroEmpresa, c.colunaContas, corte);
        // Both sides are compared as rounded absolute values, so a difference of sign alone is not
        // a failure. For example, J = -150 and module = 150 both become 150, and no block is
        // printed.
        const TValor absJ = Absoluto(j).arredondado(), absC = Absoluto(contas).arredondado();
        if (absJ == absC)
            continue;
        // A mismatch sets v.erro. A commitment row also sets erroSaldoRestos, which is what
        // unlocks the per-commitment listing in ConfereRestosEDotacao.
        v.erro = true;
        if (c.restos)
            v.erroSaldoRestos = true;
        v.linha(c.cabecalho);
        v.linha(c.enunciado);
        // Commitment rows print J with its sign; the other rows print its absolute value. The
        // difference line is always |absJ - absC|. For example, J = -900 and module = 1000 print
        // -900 and a difference of 100.
        v.linha((c.naoProcessado ? "-> SALDO FINAL  NO MÊS " : "-> SALDO FINAL NO MÊS ") + v.mes2() +
                c.textoDiario + FormataMoeda(c.restos ? j : absJ));
        v.linha("-> SALDO FINAL EM " + data + c.textoContas + FormataMoeda(contas));
        v.linha("-> DIFERENÇA = " + FormataMoeda(Absoluto(absJ - absC)));
        v.linha(c.observacao(v, data));
        v.linha(QStringLiteral(" "));
    }
}

void ConfereCaixa(TValidacaoBalancete& v) {
    // From period 13 onward the month is replaced by the month of the first journal entry with IE
    // 33 or 34, unless that month is 12 or missing. For example, period 13 with an entry in March
    // makes p = 3, so both sides are read at month 3.
    int p = v.periodo();
    if (p >= 13) {
        // The filter is upper-cased so the case-sensitive replace can find A.EMPRESA and retarget
        // it to A.UG, the column CONDIA_TCE is filtered by. Any literal inside the filter is
        // upper-cased along with it.
        QString filtro = v.filtroEmpresa.toUpper();
        filtro.replace(QLatin1String("A.EMPRESA"), QLatin1String("A.UG"));
        TConsulta q(
            v.conexao(),
            "select first 1 extract(month from a.datae) AS MES from condia_tce a where a.ie in (33,34) " +
                filtro);
        v.prepara(q);
        q.abre();
        if (!q.eof()) {
            const QString mes = q.texto("MES").trimmed();
            if (!mes.isEmpty() && mes != QLatin1String("12"))
                p = mes.toInt();
        }
    }
    // From 2022, sp() uses the detailed module query. It leaves out detail accounts whose chart
    // identifier is 'P'; details with no chart row fall back to 'F' through the LEFT JOIN and stay
    // in.
    const bool sp2022 = v.sp() && v.ano() >= 2022;
    QString contas;
    const QString detalhe =
        "SELECT SUM(ORDCAI.CREDI)-SUM(ORDCAI.DEBIT) SALDO FROM ORDCAI INNER JOIN DESCON A ON "
        "A.CONTA=ORDCAI.CONTA INNER JOIN DESCON_DETALHE DT ON DT.CONTA = ORDCAI.CONTA AND "
        "DT.CONTAD = ORDCAI.CONTAD LEFT JOIN CONPLA_TCE CP ON CP.BALCO = DT.BALCO_TCE WHERE "
        "COALESCE(CP.IDENTIFICADOR_SUP_FINAN, 'F') <> 'P' AND ";
    const QString simples = "SELECT SUM(ORDCAI.CREDI)-SUM(ORDCAI.DEBIT) SALDO FROM ORDCAI INNER JOIN DESCON "
                            "A ON A.CONTA=ORDCAI.CONTA AND ";
    // The test uses v.periodo(), not p. The opening sums only the lines dated 1 January of the
    // year, while any other period sums every line whose month is at most p. In the simple form
    // the condition follows "AND ", so it sits in the ON clause of the DESCON join.
    if (v.periodo() == 0)
        contas = (sp2022 ? detalhe : simples) + "ORDCAI.DTLAN=:ABERTURA " + v.filtroEmpresa;
    else
        contas = (sp2022 ? detalhe : simples) + "EXTRACT(MONTH FROM ORDCAI.DTLAN)<=:P" + v.filtroEmpresa;

    const QString inicio =
        "SELECT SUM(A.SALDO_FINAL) SALDO_FINAL  FROM CONPLA_TCE_MES A   INNER JOIN CONPLA_TCE B "
        "ON B.BALCO=A.BALCO  WHERE B.TIPO='A' AND ";
    // Cash takes accounts 111 and 114, plus 1135 accounts that appear in DESCON_DETALHE, all
    // limited to isf 'F'.
    const QString caixa =
        "(A.BALCO like '111%' or (A.BALCO like '1135%'  AND A.BALCO IN (SELECT BALCO_TCE FROM "
        "DESCON_DETALHE)) or a.balco like '114%') AND a.isf = 'F'";
    QString diario;
    // Some states also add 114 accounts marked 'P' in isf or in the chart. MT from 2020 adds only
    // those whose ESPECIFIC contains (55) or (80), and MG from 2020 excludes 1149. MS from 2022
    // adds them only when RPPS_G_P reads "S"; because of short-circuit evaluation, that parameter
    // is queried only once state and year match. Every other case sums cash alone.
    if (v.estado() == QLatin1String("MT") && v.ano() >= 2020)
        diario =
            inicio + "((" + caixa +
            ") or (a.balco like '114%' AND COALESCE(ISF,B.identificador_sup_finan)='P' AND ((B.ESPECIFIC "
            "LIKE '%(55)%') or (B.ESPECIFIC LIKE '%(80)%'))))  AND A.MES=";
    else if (v.estado() == QLatin1String("MG") && v.ano() >= 2020)
        diario = inicio + "((" + caixa +
                 ") or (a.balco like '114%' and a.balco not like '1149%' AND "
                 "COALESCE(ISF,B.identificador_sup_finan)='P' ))  AND A.MES=";
    else if (v.estado() == QLatin1String("MS") && v.ano() >= 2022 && ParametroContas(v, "RPPS_G_P") == "S")
        diario = inicio + "((" + caixa +
                 ") or (a.balco like '114%'  AND COALESCE(ISF,B.identificador_sup_finan)='P' ))  AND A.MES=";
    else
        diario = inicio + "(" + caixa + ")  AND A.MES=";

    // Binds P to p, which may come from the closing lookup above, and ABERTURA to 1 January. The
    // result is rounded, so c and j are both rounded before they are subtracted.
    const auto soma = [&](const QString& sql, const QString& coluna) {
        TConsulta q(v.conexao(), sql);
        v.prepara(q);
        if (q.temParametro("P"))
            q.setParam("P", p);
        if (q.temParametro("ABERTURA"))
            q.setParam("ABERTURA", QDate(v.ano(), 1, 1));
        q.abre();
        return q.eof() ? TValor() : q.valorExato(coluna).arredondado();
    };
    const TValor c = soma(contas, "SALDO");
    // diario ends in "A.MES=", so appending ":P" reads the trial balance at the same month p as
    // the module side.
    const TValor j = soma(diario + ":P" + v.filtroUG, "SALDO_FINAL");
    // A nonzero rounded difference raises only v.alerta, not v.erro. The block prints the signed
    // difference c - j.
    if ((c - j).arredondado().zero())
        return;
    v.alerta = true;
    v.memo
        << QString() << QString()
        << "************ ALERTA DO QORN *************************************************"
        << "A CONTA 111000000 + 114000000 \"CAIXA E EQUIVALENTES DE CAIXA\" E \"APLICAÇÕES\"  ESTÃO COM "
           "DIFERENÇA!*"
        << Asteriscos(77)
        << "        AS CONTAS 111000000 + 114000000 \"CAIXA E EQUIVALENTES DE CAIXA\" E \"APLICAÇÕES\"" +
               QString(QChar(0x00A0)) + "DEVERIAM ESTAR COM SEU SALDO "
        << "        IGUAL A DISPONIBILIDADE DO MÓDULO CONTAS!"
        << "        DISPONIVEL NO CONTAS=" + FormataMoeda(c)
        << "        DISPONIVEL NO DIÁRIO=" + FormataMoeda(j) << "        DIFERENÇA = " + FormataMoeda(c - j)
        << "SOLUÇÃO: ENTRE NO MÓDULO CONTAS, MENU - CONTA CORRENTE - DISPONIBILIDADE FINANCEIRA -> "
        << "         E COMPARE COM O SALDO DAS CONTAS 111000000 E 114000000 DO BALANCETE DE CONFERERENCIA!";
}

namespace {

// One per-commitment comparison of unpaid commitments: the query and the lines of its block.
struct TRestoPorEmpenho {
    // The row runs only when the year is at least anoMin. Only the journal-driven processed and
    // unprocessed rows start at 2010.
    int anoMin;
    // Receives N, the expression for the commitment number in the journal (v.expressaoEmpenho); U,
    // the UG filter; E, the company filter; and R, the RPROC condition. All four are pasted into
    // the SQL as they are.
    std::function<QString(const QString& N, const QString& U, const QString& E, const QString& R)> consulta;
    bool naoProcessado; // R of the unprocessed checks, else the processed one
    // asteriscos is the width of the two frame lines around the header. separador is the width of
    // the dash line printed after each commitment.
    int asteriscos, separador;
    QString cabecalho1, cabecalho2;
    // Returns the two lines printed for the query's current row.
    std::function<QStringList(const TConsulta&)> linhas;
};

// Formatted money with a trailing space, so the text that follows stays separated.
QString Valor(const TConsulta& q, const char* coluna) {
    return FormataMoeda(q.valorExato(coluna)) + " ";
}

// Six rows in three pairs: processed (6321), unprocessed (6311/6312/6313/6317) and total
// (5312/5317/5322/5327). In each pair, one row starts from module commitments, grouped by nempg
// and ANO_RESTO. The other starts from journal documents, grouped by NDOC and ANO_DOC. Because
// coalesce turns an absent other side into 0, a commitment recorded on only one side is still
// listed by the row driven from that side.
const std::vector<TRestoPorEmpenho>& RestosPorEmpenho() {
    static const std::vector<TRestoPorEmpenho> tabela = {
        {0,
         [](const QString& N, const QString& U, const QString& E, const QString& R) {
             // This correlated subquery sums credit minus debit of the 6321 entries whose
             // commitment number, cast to bigint, and ANO_DOC match the DESPES group, up to :D.
             // The same text appears in SELECT and HAVING, so only differing groups come back. For
             // example, module 500 and journal 450 are listed, and module 500 with no journal
             // entry is listed against 0.
             const QString diario =
                 "(select cast(sum(A.credi-A.debit) as numeric(14,2)) from condia_tce a where CAST(" + N +
                 " AS bigint)=CAST(DESPES.NEMPG AS  bigint) AND A.ANO_DOC=DESPES.ANO_RESTO " + U +
                 " and (balco like '6321%') and A.datae<=:D)";
             return "select DESPES.nempg,DESPES.ANO_RESTO,cast(sum(DESPES.VADEM) as numeric(14,2)) "
                    "PCONTAS,coalesce(" +
                    diario +
                    ",0 )DIARIO from DESPES  INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE "
                    "DESDIS.FICHA>0  "
                    "AND DESDIS.BALCO LIKE '3211%' " +
                    E + " " + R +
                    "AND DESPES.DATAE<=:D  group by DESPES.nempg,DESPES.ANO_RESTO having "
                    "cast(sum(DESPES.VADEM) as numeric(14,2)) <> coalesce(" +
                    diario + ",0) ";
         },
         false, 67, 74, "*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR PROCESSADO EM ",
         "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO NA CONTA 63210000!*",
         [](const TConsulta& q) {
             return QStringList{"->CONTA \"63210000\"-RESTOS A PAGAR PROCESSADO\" EMPENHO:" +
                                    q.texto("NEMPG") + "/" + q.texto("ANO_RESTO"),
                                "  SALDO A PAGAR PROCESSADO NO \"DIARIO\": " + Valor(q, "DIARIO") +
                                    " NO \"CONTAS\"-> PROC: " + Valor(q, "PCONTAS")};
         }},
        {2010,
         [](const QString& N, const QString& U, const QString& E, const QString& R) {
             // Mirror of the row above. Here the module sum, with E and R applied, is correlated
             // to the outer CONDIA_TCE alias A through NDOC and ANO_DOC.
             const QString contas =
                 "(select cast(sum(DESPES.VADEM) AS numeric(14, 2)) from despes INNER JOIN DESDIS ON "
                 "DESDIS.FICHA = DESPES.FICHA  WHERE DESDIS.FICHA>0  AND DESDIS.BALCO LIKE '3211%' " +
                 E + " " + R + "AND DESPES.DATAE <= :D AND CAST(" + N +
                 " AS bigint) = CAST(DESPES.NEMPG AS bigint) AND A.ANO_DOC = DESPES.ANO_RESTO)";
             return "select a.ndoc, a.ANO_DOC, cast(sum(A.credi-A.debit ) AS numeric(14, 2))DIARIO, "
                    "coalesce(" +
                    contas +
                    ", 0) PCONTAS FROM CONDIA_TCE A WHERE  (a.balco like '6321%') AND A.datae <= :D " + U +
                    " group by A.NDOC, A.ANO_DOC having cast(sum(A.credi-A.debit ) AS numeric(14, 2)) <> "
                    "coalesce(" +
                    contas + ", 0) ";
         },
         false, 67, 74, "*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR PROCESSADO EM ",
         "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO NA CONTA 63210000!*",
         [](const TConsulta& q) {
             return QStringList{"->CONTA \"63210000\"-RESTOS A PAGAR PROCESSADO\" EMPENHO:" +
                                    q.texto("NDOC") + "/" + q.texto("ANO_DOC"),
                                "  SALDO A PAGAR PROCESSADO NO \"DIARIO\": " + Valor(q, "DIARIO") +
                                    " NO \"CONTAS\"-> PROC: " + Valor(q, "PCONTAS")};
         }},
        {0,
         [](const QString& N, const QString& U, const QString& E, const QString& R) {
             // The unprocessed journal accounts form a fixed list here. They do not follow the
             // sp() and year variations of ContasNaoProcessadas.
             const QString contasDiario =
                 " and (A.balco like '6311%' or A.balco like '6312%' or A.balco like "
                 "'6313%'  or A.balco like '6317%') ";
             // The argument is placed between "AS" and "bigint", so passing " " yields "AS
             // bigint".
             const auto diario = [&](const char* bigint) {
                 return "(select cast(sum(A.credi-A.debit) as numeric(14,2)) from condia_tce a where CAST(" +
                        N + " AS bigint)=CAST(DESPES.NEMPG AS" + bigint +
                        "bigint) AND A.ANO_DOC=DESPES.ANO_RESTO " + U + contasDiario + "and A.datae<=:D)";
             };
             return "select DESPES.nempg,DESPES.ANO_RESTO,cast(sum(DESPES.VADEM) as numeric(14,2)) "
                    "NPCONTAS,coalesce(" +
                    diario(" ") +
                    ",0 )DIARIO from DESPES  INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA  WHERE "
                    "DESDIS.FICHA>0  "
                    "AND DESDIS.BALCO LIKE '3211%' " +
                    E + " " + R +
                    "AND DESPES.DATAE<=:D  group by DESPES.nempg,DESPES.ANO_RESTO having "
                    "cast(sum(DESPES.VADEM) as numeric(14,2)) <> coalesce(" +
                    diario(" ") + ",0) ";
         },
         true, 94, 94, "*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR NÃO PROCESSADO EM ",
         "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO NA CONTA 63110000/63120000/63130000/63170000!*",
         [](const TConsulta& q) {
             return QStringList{
                 "->CONTA \"63130000/63110000/63170000\"-RESTOS A PAGAR NÃO PROCESSADO\" EMPENHO:" +
                     q.texto("NEMPG") + "/" + q.texto("ANO_RESTO"),
                 "  SALDO A PAGAR NÃO PROCESSADO NO \"DIARIO\": " + Valor(q, "DIARIO") +
                     " NO \"CONTAS\"-> NÃO PROC: " + Valor(q, "NPCONTAS")};
         }},
        {2010,
         [](const QString& N, const QString& U, const QString& E, const QString& R) {
             const QString contas =
                 "(select cast(sum(DESPES.VADEM) AS numeric(14, 2)) from despes INNER JOIN DESDIS ON "
                 "DESDIS.FICHA = DESPES.FICHA  WHERE DESDIS.FICHA>0  AND DESDIS.BALCO LIKE '3211%' " +
                 E + " " + R + "AND DESPES.DATAE <= :D AND CAST(" + N +
                 " AS bigint) = CAST(DESPES.NEMPG AS bigint) AND A.ANO_DOC = DESPES.ANO_RESTO)";
             return "select a.ndoc, a.ANO_DOC, cast(sum(A.credi-A.debit) AS numeric(14, 2))DIARIO, "
                    "coalesce(" +
                    contas +
                    ", 0) PCONTAS FROM CONDIA_TCE A WHERE  (a.balco like '6311%' or a.balco like '6312%' or "
                    "A.balco "
                    "like '6313%' or A.balco like '6317%') AND A.datae <= :D " +
                    U +
                    " group by A.NDOC, A.ANO_DOC having cast(sum(A.credi-A.debit) AS numeric(14, 2)) <> "
                    "coalesce(" +
                    contas + ", 0) ";
         },
         true, 67, 74, "*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR NÃO PROCESSADO EM ",
         "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO NA CONTA 63110000/63120000/63130000!*",
         [](const TConsulta& q) {
             return QStringList{
                 "->CONTA \"631100000/63130000\"/63170000\"-RESTOS A PAGAR NÃO PROCESSADO\" EMPENHO:" +
                     q.texto("NDOC") + "/" + q.texto("ANO_DOC"),
                 "  SALDO A PAGAR NÃO PROCESSADO NO \"DIARIO\": " + Valor(q, "DIARIO") +
                     " NO \"CONTAS\"-> PROC: " + Valor(q, "PCONTAS")};
         }},
        {0,
         [](const QString& N, const QString& U, const QString& E, const QString&) {
             // The total rows take no RPROC condition, so the module side counts processed and
             // unprocessed commitments together. The journal side uses debit minus credit.
             const auto contas = [&](const QString& antesData) {
                 return "(select cast(sum(DESPES.VADEM) AS numeric(14, 2)) from despes INNER JOIN DESDIS ON "
                        "DESDIS.FICHA = DESPES.FICHA  WHERE DESDIS.FICHA>0  AND DESDIS.BALCO LIKE '3211%' " +
                        E + antesData + "AND DESPES.DATAE <= :D AND CAST(" + N +
                        " AS bigint) = CAST(DESPES.NEMPG AS bigint) AND A.ANO_DOC = DESPES.ANO_RESTO)";
             };
             return "select a.ndoc, a.ANO_DOC, cast(sum(A.debit - A.credi) AS numeric(14, 2))DIARIO, "
                    "coalesce(" +
                    contas(" ") +
                    ", 0) PCONTAS FROM CONDIA_TCE A WHERE  (A.BALCO LIKE '5312%' OR A.BALCO LIKE '5317%' OR "
                    "A.BALCO "
                    "LIKE '5322%' OR A.BALCO LIKE '5327%') AND A.datae <= :D " +
                    U +
                    " group by A.NDOC, A.ANO_DOC having cast(sum(A.debit - A.credi) AS numeric(14, 2)) <> "
                    "coalesce(" +
                    contas(" ") + ", 0) ";
         },
         true, 67, 74, "*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR TOTAL EM ",
         "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO !*",
         [](const TConsulta& q) {
             return QStringList{"->RESTOS A PAGAR EMPENHO:" + q.texto("NDOC") + "/" + q.texto("ANO_DOC"),
                                "  SALDO A PAGAR NO \"DIARIO\": " + Valor(q, "DIARIO") +
                                    " NO \"CONTAS\"-> : " + Valor(q, "PCONTAS")};
         }},
        {0,
         [](const QString& N, const QString& U, const QString& E, const QString&) {
             const QString contasDiario = "(A.BALCO LIKE '5312%' OR A.BALCO LIKE '5317%' OR A.BALCO LIKE "
                                          "'5322%' OR A.BALCO LIKE '5327%') ";
             const auto diario = [&](const char* bigint, const QString& u) {
                 return "(select cast(sum(A.debit-A.credi) as numeric(14,2)) from condia_tce a where CAST(" +
                        N + " AS bigint)=CAST(DESPES.NEMPG AS" + bigint +
                        "bigint) AND A.ANO_DOC=DESPES.ANO_RESTO " + u + " and " + contasDiario +
                        "and A.datae<=:D)";
             };
             // nempg and ANO_RESTO are aliased to NDOC and ANO_DOC, so this row's lines read the
             // same columns as the journal-driven total row.
             return "select DESPES.nempg NDOC,DESPES.ANO_RESTO ANO_DOC,cast(sum(DESPES.VADEM) as "
                    "numeric(14,2)) "
                    "PCONTAS,coalesce(" +
                    diario("  ", U) +
                    ",0 )DIARIO from DESPES  INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA  WHERE "
                    "DESDIS.FICHA>0  "
                    "AND DESDIS.BALCO LIKE '3211%' " +
                    E +
                    " AND DESPES.DATAE<=:D  group by DESPES.nempg,DESPES.ANO_RESTO having "
                    "cast(sum(DESPES.VADEM) "
                    "as numeric(14,2)) <> coalesce(" +
                    diario(" ", U + " ") + ",0) ";
         },
         true, 67, 74, "*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR TOTAL EM ",
         "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO !*",
         [](const TConsulta& q) {
             return QStringList{"->RESTOS A PAGAR EMPENHO:" + q.texto("NDOC") + "/" + q.texto("ANO_DOC"),
                                "  SALDO A PAGAR NO \"DIARIO\": " + Valor(q, "DIARIO") +
                                    " NO \"CONTAS\"-> : " + Valor(q, "PCONTAS")};
         }},
    };
    return tabela;
}

void RestosPorEmpenhoComparados(TValidacaoBalancete& v) {
    // The date is always 1 January of the year, whatever the period, and it is both bound as :D
    // and printed in the header.
    const QDate d(v.ano(), 1, 1);
    const QString data = d.toString("dd.MM.yyyy");
    // Overwrites the shared filters. They are cleared and, only when the entity is visible,
    // non-blank and a builder exists, rebuilt for A.UG and DESDIS.EMPRESA. Any routine run
    // afterwards sees these values.
    v.filtroUG.clear();
    v.filtroEmpresa.clear();
    if (v.entidadeVisivel && !v.entidade.trimmed().isEmpty() && v.filtroEntidade) {
        v.filtroUG = v.filtroEntidade("A.UG");
        v.filtroEmpresa = v.filtroEntidade("DESDIS.EMPRESA");
    }
    // Before 2010 the unprocessed rows get no RPROC condition, and only the rows with anoMin 0
    // run. Processed rows always require 'S'.
    const QString rNao = v.ano() >= 2010 ? QStringLiteral(" AND DESDIS.RPROC = 'N' ") : QString();
    for (const TRestoPorEmpenho& r : RestosPorEmpenho()) {
        if (v.ano() < r.anoMin)
            continue;
        TConsulta q(v.conexao(),
                    r.consulta(v.expressaoEmpenho, v.filtroUG, v.filtroEmpresa,
                               r.naoProcessado ? rNao : QStringLiteral(" AND DESDIS.RPROC = 'S' ")));
        v.prepara(q);
        q.setParam("D", d);
        // A database error is shown to the user and rethrown, so the rows after it are not run.
        try {
            q.abre();
        } catch (const TErroZeltra& e) {
            MensagemOK("O seguinte erro ocorreu:" + e.mensagem(), mtError);
            throw;
        }
        // A query with no rows prints no block for that row.
        if (q.eof())
            continue;
        v.alerta = true;
        // Each block is two blank lines, a frame, the header with the date, the second header and
        // another frame. Then come two lines and a dash separator per commitment.
        v.memo << QString() << QString() << Asteriscos(r.asteriscos) << r.cabecalho1 + data << r.cabecalho2
               << Asteriscos(r.asteriscos);
        for (; !q.eof(); q.proximo())
            v.memo << r.linhas(q) << Hifens(r.separador);
    }
}

void DotacaoCronograma(TValidacaoBalancete& v) {
    // The replace turns a DESDIS. filter, such as the one RestosPorEmpenhoComparados builds, into
    // this query's alias A.
    QString filtro = v.filtroEmpresa;
    filtro.replace(QLatin1String("DESDIS."), QLatin1String("A."));
    // For each company, the initial dotac is added to the desald values posted in months up to
    // :MM. The per-company totals are then summed in the loop below.
    TConsulta q(v.conexao(),
                "select a.empresa, cast(sum(a.dotac) + coalesce((select sum(z.valor) from desald z "
                "inner join desdis y on y.ficha = z.ficha where y.empresa = a.empresa and extract(month "
                "from z.dtlan) <= :MM),0) as numeric(14,2)) valor from desdis a WHERE A.EXTRA = 'N' " +
                    filtro + " group by 1 ");
    v.prepara(q);
    q.setParam("MM", v.periodo());
    TValor dotacao;
    for (q.abre(); !q.eof(); q.proximo())
        dotacao += q.valorExato("VALOR");
    // The journal side is the negated SALDO_FINAL of the analytic 8221101 accounts. :MES is not
    // bound here, so only v.prepara can supply it.
    TConsulta s(v.conexao(),
                "SELECT SUM(A.SALDO_FINAL)*(-1) SALDO_FINAL  FROM CONPLA_TCE_MES A   INNER JOIN CONPLA_TCE "
                "B ON B.BALCO=A.BALCO  WHERE B.TIPO='A' AND A.BALCO LIKE '8221101%'  AND A.MES=:MES" +
                    v.filtroUG);
    v.prepara(s);
    s.abre();
    const TValor saldo = s.eof() ? TValor() : s.valorExato("SALDO_FINAL");
    // A rounded mismatch raises an alert showing both values, without a difference line.
    if (dotacao.arredondado() == saldo.arredondado())
        return;
    v.alerta = true;
    v.memo << QString() << QString() << Asteriscos(67)
           << "ALERTA: DOTAÇÃO ATUALIZADA DO CONTAS NÃO CONFERE COM AS CONTAS DE CRONOGRAMA DE DESEMBOLSO"
           << Asteriscos(67) << "->DOTAÇÃO ATUALIZADA CONTAS " + FormataMoeda(dotacao) + " "
           << "->SALDO CONTA CONTABIL 8.2.2.1.1.01.00 (CRONOGRAMA DE DESEMBOLSO MENSAL - DESPESAS "
              "ORÇAMENTÁRIAS) " +
                  FormataMoeda(saldo) + " "
           << Hifens(74);
}

} // namespace

void ConfereRestosEDotacao(TValidacaoBalancete& v) {
    // The per-commitment listing runs only for sp(), in periods 0 or 1, and only after
    // ConfereDiarioContas has flagged a commitment total. Because it rewrites the shared filters,
    // any DotacaoCronograma call after it uses the rebuilt company filter.
    if (v.sp() && (v.periodo() == 0 || v.periodo() == 1) && v.erroSaldoRestos)
        RestosPorEmpenhoComparados(v);
    // The appropriation check runs only under mcasp(), for years 2017 to 2021 and periods 1 to 12.
    if (v.mcasp() && v.ano() >= 2017 && v.ano() <= 2021 && v.periodo() >= 1 && v.periodo() <= 12)
        DotacaoCronograma(v);
}
