/*
 * Runs the system-total, opening-at-zero, closing-at-zero, year-end movement and plan-equation
 * checks of the trial balance. Each check reads per-account or summed figures from CONPLA_TCE_MES
 * joined to CONPLA_TCE for TIPO 'A' accounts, and reports failures through v.linha. Every query
 * appends v.filtroUG and goes through v.prepara before it is opened. RegrasTotaisSistemas picks
 * checks by period: both system totals on every call, the opening check in period 1, and the
 * closing check in period 14 under MCASP. Failures set v.erro, except the period-14 movement
 * check, which sets v.alerta.
 */
#include "core/TConsulta.h"
#include "monthly/TRegrasBalancete.h"
#include "monthly/TValidacaoBalancete.h"
#include <vector>

namespace {

// Dashed header written before each failure; the rule text carries its own
// (INDICATIVO)/(IMPEDITIVO) tag.
QString Cabecalho(const QString& regra) {
    return "--------------------------VALIDAÇÃO " + regra +
           "------------------------------------------------";
}

// One system to total: the CONPLA_TCE group letter, the name quoted in messages, and the rule used
// by each of the three checks.
struct TTotalSistema {
    QString grupo, nome;
    QString regraInicial, regraMovimento, regraFinal;
};

const TTotalSistema kSistemas[] = {
    {"C", "COMPENSADO", "9.5.6 (INDICATIVO)", "9.5.5 (IMPEDITIVO)", "9.5.7 (INDICATIVO)"},
    {"O", "ORÇAMENTÁRIO", "9.5.9 (INDICATIVO)", "9.5.11 (INDICATIVO)", "9.5.10 (INDICATIVO)"},
};

// Sums the initial balance, credit, debit and final balance over the group's TIPO 'A' accounts. A
// nonzero initial sum, a nonzero final sum, or rounded credit and debit sums that differ each
// write their own header and line, so one system can report up to three failures.
void TotalSistema(TValidacaoBalancete& v, const TTotalSistema& s) {
    TConsulta q(v.conexao(),
                "SELECT SUM(A.SALDO_INICIAL) SALDO_INICIAL,SUM(A.CREDI) CREDI,SUM(A.DEBIT) DEBIT,"
                "SUM(A.SALDO_FINAL) SALDO_FINAL FROM CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON "
                "A.BALCO=B.BALCO  WHERE B.TIPO='A' AND B.GRUPO=:GRUPO AND A.MES=:MES" +
                    v.filtroUG);
    v.prepara(q);
    q.setParam("GRUPO", s.grupo);
    q.abre();
    const TValor inicial = q.valorExato("SALDO_INICIAL"), credi = q.valorExato("CREDI"),
                 debit = q.valorExato("DEBIT"), final = q.valorExato("SALDO_FINAL");
    const QString sistema = "\"" + s.nome + "\"";
    if (!inicial.zero()) {
        v.erro = true;
        v.linha(Cabecalho(s.regraInicial));
        v.linha("SOMATÓRIA DOS SALDOS INICIAIS NO SISTEMA " + sistema +
                " DEVEM SER ZERO O VALOR ATUAL É:" + FormataMoeda(inicial));
    }
    // Movements are compared after arredondado, while the balances use zero(); e.g. credit 150.00
    // against debit 120.00 prints "C->" and "D->" with both amounts.
    if (debit.arredondado() != credi.arredondado()) {
        v.erro = true;
        v.linha(Cabecalho(s.regraMovimento));
        v.linha("SOMATÓRIA DOS MOVIMENTOS DE CRÉDITOS E DÉBITO DO SISTEMA " + sistema +
                " DEVEM SER IGUAIS! O VALOR ATUAL É: C->" + FormataMoeda(credi) + " D->" +
                FormataMoeda(debit));
    }
    if (!final.zero()) {
        v.erro = true;
        v.linha(Cabecalho(s.regraFinal));
        v.linha("SOMATÓRIA DOS SALDOS FINAIS DO SISTEMA " + sistema +
                " DEVEM SER ZERO O VALOR ATUAL É:" + FormataMoeda(final));
    }
}

// Accounts that open (period 0) or close (period 14) the exercise at zero.
const QString kEncerradas14 =
    "(B.ENCERRA='12' OR B.ENCERRA='13' OR B.ENCERRA='14' OR A.BALCO LIKE '3%' OR A.BALCO LIKE '4%' OR "
    "A.BALCO LIKE '521%' OR A.BALCO LIKE '522%' OR A.BALCO LIKE '621%' OR A.BALCO LIKE '622%' OR "
    "A.BALCO LIKE '7221%' OR A.BALCO LIKE '78%' OR A.BALCO LIKE '82114%' OR A.BALCO LIKE '822%' OR "
    "A.BALCO LIKE '832400000%' OR A.BALCO LIKE '832500000%' OR A.BALCO LIKE '842200000%' OR "
    "A.BALCO LIKE '88%' ) ";
// Differs from kEncerradas14: it matches 780000000 and 880000000 instead of the 78 and 88
// prefixes, and adds 791100000 and 8911. The outer parentheses keep its ORs together when it is
// joined with AND.
const QString kAbertasZero =
    "(B.ENCERRA='12' OR B.ENCERRA='13' OR B.ENCERRA='14' OR A.BALCO LIKE '3%' OR A.BALCO LIKE '4%' OR "
    "A.BALCO LIKE '521%' OR A.BALCO LIKE '522%' OR A.BALCO LIKE '621%' OR A.BALCO LIKE '622%' OR "
    "A.BALCO LIKE '7221%' OR A.BALCO LIKE '780000000%' OR A.BALCO LIKE '791100000%' OR "
    "A.BALCO LIKE '82114%' OR A.BALCO LIKE '822%' OR A.BALCO LIKE '832400000%' OR "
    "A.BALCO LIKE '832500000%' OR A.BALCO LIKE '842200000%' OR A.BALCO LIKE '880000000%' OR "
    "A.BALCO LIKE '8911%') ";

// Accounts with ENCERRA '1' (other than 218919903...) and a nonzero initial sum fail indicative
// 9.5.17. Under MCASP, period-0 rows of the kAbertasZero accounts with a nonzero initial balance
// fail impeditive 9.5.17.
void AberturaZerada(TValidacaoBalancete& v) {
    {
        TConsulta q(
            v.conexao(),
            "SELECT A.BALCO,B.TITCO,SUM(A.SALDO_INICIAL) SALDO_INICIAL,SUM(A.CREDI) CREDI,SUM(A.DEBIT) "
            "DEBIT FROM CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE B.TIPO='A' "
            "AND b.balco not like '218919903%' and B.ENCERRA='1' AND A.MES=:MES" +
                v.filtroUG + " GROUP BY A.BALCO,B.TITCO ");
        v.prepara(q);
        for (q.abre(); !q.eof(); q.proximo()) {
            const TValor inicial = q.valorExato("SALDO_INICIAL");
            // This query is filtered here rather than in SQL; a zero sum is skipped without a
            // header.
            if (inicial.zero())
                continue;
            v.erro = true;
            v.linha(Cabecalho("9.5.17 (INDICATIVO)"));
            v.linha("A CONTA " + q.texto("BALCO") + "-" + q.texto("TITCO") +
                    " DEVE INICIAR O EXERCÍCIO COM ZERO! SALDO INICIAL->" + FormataMoeda(inicial));
        }
    }
    if (!v.mcasp())
        return;
    // A.MES=0 is fixed instead of :MES, so the opening period is read whatever period is being
    // checked; the numeric(14,2) cast keeps only balances that are nonzero at two decimals.
    TConsulta q(v.conexao(), "SELECT A.BALCO,A.SALDO_INICIAL SALDO_INICIAL FROM CONPLA_TCE_MES A  INNER JOIN "
                             "CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE B.TIPO='A' AND  A.MES=0 " +
                                 v.filtroUG + " AND " + kAbertasZero +
                                 "   AND (cast(SALDO_INICIAL as numeric(14,2))<>0) ");
    v.prepara(q);
    for (q.abre(); !q.eof(); q.proximo()) {
        v.erro = true;
        v.linha(Cabecalho("9.5.17 (IMPEDITIVO)"));
        v.linha("A CONTA " + q.texto("BALCO") + " DEVE INICIAR O EXERCÍCIO COM ZERO! SALDO INICIAL->" +
                FormataMoeda(q.valorExato("SALDO_INICIAL")));
    }
}

// Selects the kEncerradas14 accounts whose final balance for the period is nonzero at two
// decimals; rows are reported only for SP, and other states read them without writing anything.
void EncerramentoZerado(TValidacaoBalancete& v) {
    TConsulta q(v.conexao(), "SELECT A.BALCO,B.TITCO,A.SALDO_INICIAL SALDO_INICIAL, A.SALDO_FINAL FROM "
                             "CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE B.TIPO='A' "
                             "AND  A.MES=:MES" +
                                 v.filtroUG + " AND  " + kEncerradas14 +
                                 "  AND cast(SALDO_FINAL as numeric(14,2))<>0 ");
    v.prepara(q);
    for (q.abre(); !q.eof(); q.proximo()) {
        if (!v.sp())
            continue;
        v.erro = true;
        v.linha(QStringLiteral(
            "---------------VALIDAÇÃO 9.5.14 (IMPEDITIVO)---------------------------------------------"));
        v.linha("A CONTA " + q.texto("BALCO") + "-" + q.texto("TITCO") +
                " DEVE ENCERRAR O EXERCÍCIO COM ZERO! SALDO FINAL->" +
                FormataMoeda(q.valorExato("SALDO_FINAL")));
    }
}

} // namespace

void RegrasTotaisSistemas(TValidacaoBalancete& v) {
    for (const TTotalSistema& s : kSistemas)
        TotalSistema(v, s);
    if (v.periodo() == 1)
        AberturaZerada(v);
    if (v.periodo() == 14 && v.mcasp())
        EncerramentoZerado(v);
}

// Period-14 check, skipped for PI: listed accounts with nonzero credit or debit at two decimals
// are printed with their nature and both movements.
void RegraMovimentoEncerramento(TValidacaoBalancete& v) {
    if (v.periodo() != 14 || v.estado() == QLatin1String("PI"))
        return;
    QString contas;
    // Before 2020 whole prefixes are listed. From 2020 the 53 and 63 groups exclude subgroups, and
    // 7912/8912 give way to 8962 with its own exclusions.
    if (v.ano() < 2020) {
        contas = "A.BALCO LIKE '11%' OR A.BALCO LIKE '121%' OR A.BALCO LIKE '122%' OR A.BALCO LIKE '123%' OR "
                 "A.BALCO LIKE '124%' OR A.BALCO LIKE '21%' OR A.BALCO LIKE '22%' OR A.BALCO LIKE '53%' OR "
                 "A.BALCO LIKE '63%' OR A.BALCO LIKE '71%' OR A.BALCO LIKE '73%' OR A.BALCO LIKE '7912%' OR "
                 "A.BALCO LIKE '792%' OR A.BALCO LIKE '81%' OR A.BALCO LIKE '83%' OR A.BALCO LIKE '8912%' OR "
                 "A.BALCO LIKE '892%'";
    } else {
        // Year-specific 63 exclusion: from 2023 it drops 6318, in 2022 it drops 6315, and
        // 2020-2021 add nothing. The text starts with "and" and ends with a space so it fits
        // inside the 63 parentheses.
        const QString exclusao = v.ano() >= 2023   ? "and A.BALCO NOT LIKE '6318%' "
                                 : v.ano() == 2022 ? "and A.BALCO NOT LIKE '6315%' "
                                                   : QString();
        contas =
            "A.BALCO LIKE '11%' OR A.BALCO LIKE '121%' OR A.BALCO LIKE '122%' OR A.BALCO LIKE '123%' OR "
            "A.BALCO LIKE '124%' OR A.BALCO LIKE '21%' OR A.BALCO LIKE '22%' OR (A.BALCO LIKE '53%' AND "
            "A.BALCO NOT LIKE '5312%' AND A.BALCO NOT LIKE '5322%') OR (A.BALCO LIKE '63%' and A.BALCO NOT "
            "LIKE '6314%' and A.BALCO NOT LIKE '6313%' " +
            exclusao +
            "AND A.BALCO NOT LIKE '63191%' AND A.BALCO NOT LIKE '63199%' AND A.BALCO NOT LIKE '6322%' AND "
            "A.BALCO NOT LIKE '63291%' AND A.BALCO NOT LIKE '63299%') OR A.BALCO LIKE '71%' OR A.BALCO LIKE "
            "'73%' OR A.BALCO LIKE '792%' OR A.BALCO LIKE '81%' OR A.BALCO LIKE '83%' OR (A.BALCO LIKE "
            "'8962%' AND A.BALCO NOT LIKE '8962102%' AND A.BALCO NOT LIKE '8962103%' AND A.BALCO NOT LIKE "
            "'8962203%' AND A.BALCO NOT LIKE '8962204%') OR A.BALCO LIKE '892%'";
    }
    TConsulta q(v.conexao(),
                "SELECT A.SALDO_INICIAL,A.CREDI,A.DEBIT,A.SALDO_FINAL,B.D_C,A.BALCO,B.TITCO FROM "
                "CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE B.TIPO='A' AND  (" +
                    contas +
                    ")   AND (CAST(A.CREDI AS NUMERIC(14,2))<>0 OR CAST(A.DEBIT AS NUMERIC(14,2))<>0) "
                    "AND A.MES=:MES" +
                    v.filtroUG);
    v.prepara(q);
    bool cabecalho = false;
    // v.alerta and the header are set only at the first row; with no rows nothing is written.
    for (q.abre(); !q.eof(); q.proximo()) {
        if (!cabecalho) {
            v.alerta = true;
            v.linha(QString());
            v.linha(QString());
            v.linha(
                QStringLiteral("************ VALIDAÇÃO: 9.5.35 (IMPEDITIVO) ****************************"));
            v.linha(QStringLiteral("*ALERTA: AS SEGUINTES CONTAS DEVEM POSSUIR SEU MOVIMENTO DE DÉBITO E "
                                   "CRÉDITO ZERADO NO 14º!*"));
            v.linha(QString(67, QLatin1Char('*')));
            cabecalho = true;
        }
        v.linha("->CONTA \"" + q.texto("BALCO") + "-" + q.texto("TITCO") + "\" NATUREZA ->" + q.texto("D_C"));
        v.linha(" MOV CREDITO:" + FormataMoeda(q.valorExato("CREDI")));
        v.linha(" MOV DEBITO :" + FormataMoeda(q.valorExato("DEBIT")));
        v.linha(QString(74, QLatin1Char('-')));
    }
}

// Checks that classes 1 plus 3 balance classes 2 plus 4 among B.GRUPO 'P' accounts, then runs
// equal-final-balance checks on nine fixed pairs.
void RegrasEquacoesPlano(TValidacaoBalancete& v) {
    // Appends v.filtroUG, prepares and opens one aggregate query, and returns its SALDO_MES and
    // SALDO_FINAL as a pair.
    const auto soma = [&v](const QString& sql) {
        TConsulta q(v.conexao(), sql + v.filtroUG);
        v.prepara(q);
        q.abre();
        return std::pair{q.valorExato("SALDO_MES"), q.valorExato("SALDO_FINAL")};
    };
    const auto [mes13, final13] = soma(
        "SELECT  SUM(A.CREDI-A.DEBIT) SALDO_MES,SUM(A.SALDO_FINAL) SALDO_FINAL  FROM CONPLA_TCE_MES A  INNER "
        "JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE  B.GRUPO='P' AND  (A.BALCO LIKE '1%' OR A.BALCO LIKE "
        "'3%') AND B.TIPO='A'  AND A.MES=:MES");
    // Here movement is debit minus credit and the final sum is negated, so both sides are
    // comparable: final sums of 500.00 for classes 1+3 and -500.00 for 2+4 both become 500.00 and
    // pass.
    const auto [mes24, final24] = soma(
        "SELECT SUM(A.DEBIT-A.CREDI) SALDO_MES,SUM(A.SALDO_FINAL)*(-1) SALDO_FINAL FROM CONPLA_TCE_MES A  "
        "INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE   B.GRUPO='P' AND  (A.BALCO LIKE '2%' OR "
        "A.BALCO LIKE '4%') AND B.TIPO='A'  AND A.MES=:MES");
    // A mismatch in either rounded figure prints both the month and final figures for both sides.
    if (mes13.arredondado() != mes24.arredondado() || final13.arredondado() != final24.arredondado()) {
        v.erro = true;
        v.linha(QString());
        v.linha(QString());
        v.linha(QStringLiteral("****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS) "
                               "****************************"));
        v.linha(
            QStringLiteral("->OS SALDOS DAS CONTAS DO GRUPO PATRIMONIAL NÃO PODEM POSSUIR SALDOS DIFERENTES "
                           "ENTRE CONTAS DO GRUPO (1XXX + 3XXX) = (2XXX + 4XXXX) ! "));
        v.linha(QStringLiteral("SALDO DO MÊS"));
        v.linha("1XXX + 3XXX =" + FormataMoeda(mes13));
        v.linha("2XXX + 4XXX =" + FormataMoeda(mes24));
        v.linha(QString(72, QLatin1Char('*')));
        v.linha(QStringLiteral("SALDO DO FINAL"));
        v.linha("1XXX + 3XXX =" + FormataMoeda(final13));
        v.linha("2XXX + 4XXX =" + FormataMoeda(final24));
        v.linha(QString(74, QLatin1Char('-')));
        v.linha(QStringLiteral(" "));
    }
    // Each pair gets a title naming both codes, e.g. "ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS
    // FINAIS DAS CONTAS 510000000=610000000".
    static const char* const pares[][2] = {
        {"510000000", "610000000"}, {"520000000", "620000000"}, {"521000000", "621000000"},
        {"522000000", "622000000"}, {"530000000", "630000000"}, {"531000000", "631000000"},
        {"532000000", "632000000"}, {"710000000", "810000000"}, {"720000000", "820000000"},
    };
    for (const auto& p : pares)
        v.VALIDA_SALDOS_IGUAIS(
            TListaContas::Completas({p[0], p[1]}),
            QString("ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS FINAIS DAS CONTAS %1=%2").arg(p[0], p[1]));
}
