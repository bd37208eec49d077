// Chart equations of the financial side: liquidated amounts against the obligations of the financial
// liabilities (with the commitments that explain a difference), financial assets against the availability by
// source, and the state checks of MT and TO.
#include "core/TConsulta.h"
#include "monthly/TRegrasBalancete.h"
#include "monthly/TValidacaoBalancete.h"
#include <vector>

namespace {

// Both sums a check query returns: SALDO_MES, the month's movement, and SALDO_FINAL. The checks
// below read only the final one.
struct TSomas {
    TValor mes, final;
};

// Runs sql with the given filter appended, after v.prepara sets the query up. A query with no row
// gives a default-built TSomas. Every query passed here names the columns SALDO_MES and
// SALDO_FINAL.
TSomas Somas(TValidacaoBalancete& v, const QString& sql, const QString& filtro) {
    TConsulta q(v.conexao(), sql + filtro);
    v.prepara(q);
    q.abre();
    return q.eof() ? TSomas{} : TSomas{q.valorExato("SALDO_MES"), q.valorExato("SALDO_FINAL")};
}

// The closing line of stars under each memo block: 72 wide for the PCASP checks, and 108 or 109
// for the state checks.
QString Asteriscos(int n) {
    return QString(n, QLatin1Char('*'));
}

// The month text of the liquidation checks: the opening, December for the closing periods, else the period.
int MesLiquidacao(const TValidacaoBalancete& v) {
    // Example: period 13 or 14 gives 12, period 5 gives 5, and period 0 gives 0. The result binds
    // P3 in both diary queries of LiquidacaoObrigacao.
    return v.periodo() >= 13 ? 12 : v.periodo();
}

// Decides whether the judicial deposits in the obligation sum are only the 1135108 accounts rather
// than every 1135 account. This holds for SP, for the six listed states, and for RR from 2022.
// Example: RR in 2021 gives false, so the wider 1135% term is used.
bool DepositosJudiciais1135108(const TValidacaoBalancete& v) {
    static const QStringList estados = {"RS", "MS", "RJ", "PI", "RO", "MG"};
    return v.sp() || estados.contains(v.estado()) || (v.estado() == QLatin1String("RR") && v.ano() >= 2022);
}

// The term of the year's closing account of unprocessed commitments: 63180 from 2023, 63150 in 2022 (SP).
QString TermoSP(const TValidacaoBalancete& v, const QString& a2023, const QString& a2022) {
    // Each argument carries its own trailing "OR " or "+". The empty result in other cases
    // therefore drops the term without leaving a dangling operator in the SQL or in the account
    // text.
    if (v.sp() && v.ano() >= 2023)
        return a2023;
    if (v.sp() && v.ano() == 2022)
        return a2022;
    return {};
}

// Checks that the financial liabilities end the period with the same final balance as the
// execution accounts. These are the group 2 accounts plus the 1135 deposits not in DESCON_DETALHE,
// with ISF 'F'. On a difference it writes the balance block, then lists each commitment of the
// liquidation month whose diary entries do not net to zero.
void LiquidacaoObrigacao(TValidacaoBalancete& v) {
    // MT in period 0 takes every 1135 account and leaves out 21891029500. Every other case takes
    // 1135108 or 1135, as DepositosJudiciais1135108 decides.
    const QString obrigacao =
        v.periodo() == 0 && v.estado() == QLatin1String("MT")
            ? QStringLiteral(
                  "SELECT  SUM(A.CREDI-A.DEBIT) SALDO_MES,SUM(A.SALDO_FINAL) SALDO_FINAL  FROM "
                  "CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE B.TIPO='A' AND  "
                  "COALESCE(A.ISF,B.identificador_sup_finan)='F' AND  (A.BALCO LIKE '2%' OR (A.balco like "
                  "'1135%' AND A.BALCO NOT IN (SELECT BALCO_TCE FROM DESCON_DETALHE)) )  AND A.BALCO NOT "
                  "LIKE '21891029500'  AND A.MES=:MES")
            : "SELECT  SUM(A.CREDI-A.DEBIT) SALDO_MES,SUM(A.SALDO_FINAL) SALDO_FINAL  FROM CONPLA_TCE_MES A  "
              "INNER "
              "JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE B.TIPO='A' AND  "
              "COALESCE(A.ISF,B.identificador_sup_finan)"
              "='F' AND  (A.BALCO LIKE '2%' " +
                  QString(DepositosJudiciais1135108(v)
                              ? "OR (A.balco like '1135108%' AND  A.BALCO NOT IN (SELECT BALCO_TCE FROM "
                                "DESCON_DETALHE))"
                              : "OR (A.balco like '1135%'  AND A.BALCO NOT IN (SELECT BALCO_TCE FROM "
                                "DESCON_DETALHE))") +
                  ")  AND A.MES=:MES";
    // The execution side: the financial 2188 accounts, the listed 6 and 63 accounts, and, for SP
    // from 2022, the year's closing term.
    const QString execucao = "SELECT SUM(A.CREDI-A.DEBIT) SALDO_MES,SUM(A.SALDO_FINAL) SALDO_FINAL FROM "
                             "CONPLA_TCE_MES A  INNER JOIN "
                             "CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE B.TIPO='A' AND "
                             "((COALESCE(A.ISF,B.identificador_sup_finan)='F' AND "
                             "A.BALCO LIKE '2188%') OR   A.BALCO LIKE '6221302%' OR   A.BALCO LIKE "
                             "'6221303%' OR   A.BALCO LIKE '63120%' "
                             "OR   A.BALCO LIKE '63172%' OR   A.BALCO LIKE '63130%' OR " +
                             TermoSP(v, "  A.BALCO LIKE '63180%' OR ", "  A.BALCO LIKE '63150%' OR ") +
                             "   A.BALCO LIKE '63210%' OR   A.BALCO LIKE '63270%' )  AND A.MES=:MES";
    // Only the final balances take part in the comparison.
    TValor o = Somas(v, obrigacao, v.filtroUG).final;
    const TValor e = Somas(v, execucao, v.filtroUG).final;
    // Up to 2013 the obligation also adds the diary's credit minus debit for the financial group 2
    // accounts outside 2188. This covers IE 10 and the three listed events, up to the liquidation
    // month; a query with no row adds nothing.
    if (v.ano() <= 2013) {
        TConsulta q(
            v.conexao(),
            "select sum(coalesce(A.credi,0)- coalesce(A.debit,0)) SALDO_FINAL from CONDIA_TCE A  inner join "
            "CONPLA_TCE B on B.balco=A.balco  where  B.TIPO='A' AND (A.balco like '2%' and A.balco not like "
            "'2188%' and          coalesce(A.isf,B.identificador_sup_finan)='F')          AND (IE=10) and "
            "evento in ('3.R.099','3.R.0991','3.R.0992')          AND extract(month from A.datae)<=:P3 " +
                v.filtroDiarioUG);
        v.prepara(q);
        q.setParam("P3", MesLiquidacao(v));
        q.abre();
        if (!q.eof())
            o += q.valorExato("SALDO_FINAL");
    }
    // Both sides are compared rounded, so only a difference that survives rounding is reported.
    if (o.arredondado() == e.arredondado())
        return;
    v.erro = true;
    // The account text names the SP term as the queries do, for example "...63130+63180+63210..."
    // for SP from 2023.
    const QString contas =
        "6221302+6221303+6312000+63130+" + TermoSP(v, "63180+", "63150+") + "63210+2188XXX(\"F\")";
    v.memo
        << QString() << QString()
        << "****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS(LIQUIDAÇÃO X "
           "OBRIGAÇÃO ) "
           "****************************"
        << "->OS SALDOS DAS CONTAS DO PASSIVO(GRUPO 2XXXXX) COM \"INDICADOR DE SUP. FINANCEIRO\"=\"F\" DEVEM "
           "POSSUIR SEUS SALDOS IGUAIS AS CONTAS(6221302+6221303+6312000+63130+63210+2188XXX(\"F\"))! "
        << "SALDO DO MÊS"
        << "2XXX(\"F\") deduzido os pagamentos de precatório ao TJ(1135xxx) =  " + FormataMoeda(o)
        << contas + " =" + FormataMoeda(e) << "DIFERENÇA = " + FormataMoeda(e - o) << Asteriscos(72)
        << QStringLiteral(" ");

    // Groups the liquidation month's diary by UG, date, document and year, for IE 4, leaving out
    // events 3.R.060 and 3.R.061. Liabilities and deposits count credit minus debit, and the
    // execution accounts debit minus credit. A document whose obligation matches its liquidation
    // therefore nets to zero and is dropped by the HAVING at two decimals.
    TConsulta q(
        v.conexao(),
        "select ug,datae,ndoc,ano_doc,sum(case when (A.balco like '2%' or (A.balco like '1135%' AND A.BALCO "
        "NOT IN (SELECT BALCO_TCE FROM DESCON_DETALHE))) then  coalesce(A.credi,0)- coalesce(A.debit,0) else "
        " "
        "coalesce(A.debit,0)-coalesce(A.credi,0) end) SALDO_FINAL from CONDIA_TCE A  inner join CONPLA_TCE B "
        "on B.balco=A.balco  where coalesce(A.evento,'')<>'3.R.060' AND coalesce(A.evento,'')<>'3.R.061' AND "
        " "
        "B.TIPO='A' AND ( A.balco like '6221302%' or          A.balco like '6221303%' or          A.balco "
        "like '6312%' or          A.balco like '63130%' or " +
            TermoSP(v, "A.balco like '63180%' or ", "A.balco like '63150%' or ") +
            "         A.balco like '63210%' or         ((A.balco like '2%' or (A.balco like '1135%'  AND "
            "A.BALCO NOT IN (SELECT BALCO_TCE FROM DESCON_DETALHE))) and A.balco not like '2188%' and        "
            " "
            " coalesce(A.isf,B.identificador_sup_finan)='F'))          AND IE=4          AND extract(month "
            "from A.datae)=:P3 " +
            v.filtroDiarioUG +
            "         group by 1,2,3,4    having cast(sum(case when (A.balco like '2%' or A.balco like "
            "'1135%') then    coalesce(A.credi,0)- coalesce(A.debit,0) else    "
            "coalesce(A.debit,0)-coalesce(A.credi,0) end) as numeric(14,2))<>0 ");
    v.prepara(q);
    q.setParam("P3", MesLiquidacao(v));
    q.abre();
    // With no such document, the balance block stands alone and no second header is written.
    if (q.eof())
        return;
    v.memo << "****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE OBRIGAÇÃO NA LIQUIDAÇÃO) "
              "****************************"
           << "OS EMPENHOS ABAIXO LISTADOS ESTÃO LIQUIDADOS OU EM LIQUIDAÇÃO E NÃO ESTÃO GERANDO A OBRIGAÇÃO "
              "FINANCEIRA NAS CONTAS DO PASSIVO GRUPO 2XXXX "
           << "->CONTAS DO PASSIVO(GRUPO 2XXXXX) COM \"INDICADOR DE SUP. FINANCEIRO\"=\"F\" DEDUZIDOS OS "
              "DEPÓSITOS "
              "AO TJ(1135xxxx) DEVEM POSSUIR SEUS SALDOS IGUAIS AS CONTAS(" +
                  contas + ")! ";
    // Writes one line per remaining document, with its UG, number and year, its date as
    // dd/MM/yyyy, and its net difference.
    for (; !q.eof(); q.proximo())
        v.linha("UG:" + q.texto("UG") + " EMPENHO:" + q.texto("NDOC") + "/" + q.texto("ANO_DOC") +
                " DATA:" + q.valor("DATAE").toDate().toString("dd/MM/yyyy") +
                " DIFERENÇA:" + FormataMoeda(q.valorExato("SALDO_FINAL")));
    v.linha(Asteriscos(72));
}

// Checks the financial assets and liabilities with ISF 'F', together with 6221301 and the 6311
// accounts, against the availability by source (82111). Both are compared as rounded final
// balances, and the 82111 query negates its own sum. A difference sets erro and writes one memo
// block.
void AtivoDisponibilidade(TValidacaoBalancete& v) {
    // MT in period 0 excludes 21891029500 and takes every 6311 account. The other cases take only
    // 631100 and 631710.
    const QString ativo =
        QStringLiteral(
            "SELECT  SUM(A.CREDI-A.DEBIT) SALDO_MES,SUM(A.SALDO_FINAL) SALDO_FINAL  FROM CONPLA_TCE_MES A "
            " INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE B.TIPO='A' AND ") +
        (v.periodo() == 0 && v.estado() == QLatin1String("MT")
             ? "A.BALCO NOT LIKE '21891029500' AND ( (COALESCE(A.ISF,B.identificador_sup_finan)='F' AND  "
               "(A.BALCO "
               "LIKE '1%' OR A.BALCO LIKE '2%'))  OR  ((A.BALCO LIKE '6221301%' OR A.BALCO LIKE '6311%'))) "
             : "( (COALESCE(A.ISF,B.identificador_sup_finan)='F' AND  (A.BALCO LIKE '1%' OR A.BALCO LIKE "
               "'2%'))  OR  "
               "((A.BALCO LIKE '6221301%' OR A.BALCO LIKE '631100%' OR A.BALCO LIKE '631710%'))) ") +
        " AND A.MES=:MES";
    // a is the asset side and d the availability side, each a final balance.
    const TValor a = Somas(v, ativo, v.filtroUG).final;
    const TValor d =
        Somas(v,
              "SELECT SUM(A.DEBIT-A.CREDI) SALDO_MES,SUM(A.SALDO_FINAL)*(-1) SALDO_FINAL FROM "
              "CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE   A.BALCO LIKE "
              "'82111%' AND B.TIPO='A'  AND A.MES=:MES",
              v.filtroUG)
            .final;
    if (a.arredondado() == d.arredondado())
        return;
    v.erro = true;
    v.memo << QString() << QString()
           << "****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS) "
              "****************************"
           << "->OS SALDOS DAS CONTAS DO ATIVO(1XXX \"F\" ) MENOS (PASSIVO(GRUPO 2XXXXX \"F\") E 6221301 E "
              "63110000 E "
              "63170000) DEVEM POSSUIR SEUS SALDOS IGUAIS AS CONTAS(821110000)! "
           << "SALDO FINAL"
           << "ATIVO(1XXX \"F\" ) MENOS (PASSIVO(GRUPO 2XXXXX \"F\") E 6221301 E 63110000  =  " +
                  FormataMoeda(a)
           << "821110000 - Disponibilidade por destinação de recurso =" + FormataMoeda(d)
           << "DIFERENÇA = " + FormataMoeda(d - a) << Asteriscos(72) << QStringLiteral(" ");
}

// A state check of the financial assets against the availability accounts less the committed ones.
struct TAtivoEstado {
    // The state code the row applies to, compared with v.estado().
    QString estado;
    // Inclusive year bounds: MT in 2015 falls in the row 0..2015, and MT in 2016 in the row
    // 2016..9999.
    int anoMin, anoMax;
    // Two SQL texts, both ending in A.MES=:MES: the availability sum and the deduction, whose
    // final balance the query negates.
    QString disponibilidade, deducao;
    // The memo texts: the header, two statement lines, and the formula that d follows.
    QString cabecalho, enunciado1, enunciado2, formula;
    int asteriscos;
};

// For each state the year ranges do not overlap, so at most one row applies to MT or TO in a given
// year. TO has a single row covering every year.
const std::vector<TAtivoEstado>& AtivosEstado() {
    static const QString disp =
        "SELECT  SUM(A.CREDI-A.DEBIT) SALDO_MES,SUM(A.SALDO_FINAL) SALDO_FINAL  FROM "
        "CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO WHERE B.TIPO='A' AND ";
    static const QString ded =
        "SELECT SUM(A.DEBIT-A.CREDI) SALDO_MES,SUM(A.SALDO_FINAL)*(-1) SALDO_FINAL FROM "
        "CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO WHERE ";
    static const QString cabMT =
        "****************************** (ERRO: REGRA APLIC CON43 DE CONFERENCIA DE SALDOS) "
        "****************************";
    // The two MT rows differ only in the three 7211 accounts they sum. The TO row takes every 7211
    // account and deducts 82115 as well as 82114.
    static const std::vector<TAtivoEstado> tabela = {
        {"MT", 2016, 9999, disp + "A.BALCO IN ('72111000000', '72112000000', '72113000000') AND A.MES=:MES",
         ded + "A.BALCO LIKE '82114%' AND B.TIPO='A' AND A.MES=:MES", cabMT,
         "->OS SALDOS DO ATIVO FINANCEIRO(1XXX \"F\") DEVEM POSSUIR SEUS SALDOS IGUAIS AS CONTAS(72111000000 "
         "+ "
         "72112000000 +",
         "72113000000) MENOS O SALDO DA CONTA (82114000000)!",
         "(72111000000 + 72112000000 + 72113000000) MENOS (82114000000)  = ", 108},
        {"MT", 0, 2015, disp + "A.BALCO IN ('72111010000', '72111020000', '72111030000') AND A.MES=:MES",
         ded + "A.BALCO LIKE '82114%' AND B.TIPO='A' AND A.MES=:MES", cabMT,
         "->OS SALDOS DO ATIVO FINANCEIRO(1XXX \"F\") DEVEM POSSUIR SEUS SALDOS IGUAIS AS CONTAS(72111010000 "
         "+ "
         "72111020000 +",
         "72111030000) MENOS O SALDO DA CONTA (82114000000)!",
         "(72111010000 + 72111020000 + 72111030000) MENOS (82114000000)  = ", 108},
        {"TO", 0, 9999, disp + "A.BALCO like '7211%' AND A.MES=:MES",
         ded + "(A.BALCO LIKE '82114%' OR A.BALCO LIKE '82115%') AND B.TIPO='A' AND A.MES=:MES",
         "****************************** (ERRO: REGRA SICAP BV12 DE CONFERENCIA DE SALDOS) "
         "****************************",
         "->OS SALDOS DO ATIVO FINANCEIRO(1XXX \"F\") DEVEM POSSUIR SEUS SALDOS IGUAIS AS CONTAS(7211XXXXXXX",
         "MENOS O SALDO DA CONTA (82114XXXXXX + 82115XXXXXX)!",
         "(7211XXXXXX) MENOS (82114XXXXXX + 82115XXXXXX)  = ", 109},
    };
    return tabela;
}

// For each row matching the state and year, d is the rounded availability less the rounded
// deduction. f is the rounded final balance of the 1 accounts marked ISF 'F' on the month row
// itself. A mismatch sets erro and writes the row's block. Example: availability 1,000.00 and
// deduction 250.00 give d = 750.00, and f = 750.00 passes.
void CONFERE_ATIVO_FINANCEIRO(TValidacaoBalancete& v) {
    for (const TAtivoEstado& r : AtivosEstado()) {
        if (r.estado != v.estado() || v.ano() < r.anoMin || v.ano() > r.anoMax)
            continue;
        const TValor d = Somas(v, r.disponibilidade, v.filtroUG).final.arredondado() -
                         Somas(v, r.deducao, v.filtroUG).final.arredondado();
        const TValor f =
            Somas(v,
                  "SELECT SUM(A.DEBIT-A.CREDI) SALDO_MES,SUM(A.SALDO_FINAL) SALDO_FINAL FROM "
                  "CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO WHERE A.BALCO LIKE '1%' "
                  "AND B.TIPO='A' and A.ISF = 'F' AND A.MES=:MES",
                  v.filtroUG)
                .final.arredondado();
        if (d.arredondado() == f)
            continue;
        v.erro = true;
        v.memo << QString() << QString() << r.cabecalho << r.enunciado1 << r.enunciado2 << QString()
               << "SALDO FINAL"
               << "ATIVO(1XXX \"F\") = " + FormataMoeda(f) << r.formula + FormataMoeda(d)
               << "DIFERENÇA = " + FormataMoeda(f - d) << Asteriscos(r.asteriscos) << QStringLiteral(" ");
    }
}

} // namespace

// Period 13 skips the liquidation and availability checks, while the MT and TO state check runs in
// every period, 13 included. Each check sets v.erro and adds to v.memo only on its own difference,
// so one run can report several blocks.
void RegrasAtivoFinanceiro(TValidacaoBalancete& v) {
    if (v.periodo() != 13) {
        LiquidacaoObrigacao(v);
        AtivoDisponibilidade(v);
    }
    if (v.estado() == QLatin1String("MT") || v.estado() == QLatin1String("TO"))
        CONFERE_ATIVO_FINANCEIRO(v);
}
