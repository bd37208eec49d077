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
