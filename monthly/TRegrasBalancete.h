#pragma once
// The rule families of the trial-balance checks, each a table run by the routines of TValidacaoBalancete.
class TValidacaoBalancete;

// Account pairs and groups of the 47.4 series.
void RegrasPares474(TValidacaoBalancete& v);
// Totals of the compensated and budget systems, opening balances (9.5.17) and closing (9.5.14).
void RegrasTotaisSistemas(TValidacaoBalancete& v);
// Closing movements of the final period (9.5.35).
void RegraMovimentoEncerramento(TValidacaoBalancete& v);
// Patrimonial equation and the class pairs of the chart.
void RegrasEquacoesPlano(TValidacaoBalancete& v);
// Inverted balances: unpaid-commitment accounts, 47.4.1 (allowed and forbidden) and the advances alert.
void RegrasSaldosInvertidos(TValidacaoBalancete& v);
// Trial balance and journal against the budget module: unpaid commitments, revenue, liquidations and
// payments.
void ConfereDiarioContas(TValidacaoBalancete& v);
// Cash and investments against the module's availability, in the reference month of the period.
void ConfereCaixa(TValidacaoBalancete& v);
// Unpaid commitments one by one (when a total differed) and the appropriation against the schedule.
void ConfereRestosEDotacao(TValidacaoBalancete& v);
// Liquidated amount against the obligations, financial assets against availability, the MT and TO checks.
void RegrasAtivoFinanceiro(TValidacaoBalancete& v);
// Opening balances of the extra-budget accounts, the ten-day transfer, the origin analysis and the
// bank-detail notices.
void RegrasExtraOrcamentarias(TValidacaoBalancete& v);
