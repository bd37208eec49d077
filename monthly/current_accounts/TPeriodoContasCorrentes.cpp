/*
 * Builds the period of a monthly run: its start and end dates, the journal filters on IE and on
 * the entity scope, and the query parameters. Month 13 or later takes both dates from the closing
 * date; the other months use the calendar month. Each filter is built first and the entity filter
 * is appended last. INICIO and FIM are added to the entity's parameters.
 */
#include "monthly/current_accounts/TPeriodoContasCorrentes.h"
#include "core/Funcoes.h"

TPeriodoContasCorrentes TPeriodoContasCorrentes::Monta(int mes, int ano,
                                                       const std::optional<QDate>& fechamento,
                                                       const TEscopoEntidade& entidade) {
    TPeriodoContasCorrentes p;
    p.mes = mes;
    p.ano = ano;
    p.entidade = entidade;
    p.filtroEntidade = p.entidade.filtroDiario();
    p.parametros = p.entidade.parametros();
    const QString ie32 = QStringLiteral(" AND CONDIA_TCE.IE<32 ");
    if (mes >= 13) {
        const QDate f = fechamento.value_or(QDate());
        // Here inicio falls one day after fim, and the journal is bounded only by the closing
        // date. A missing closing date gives invalid dates.
        p.inicio = f.addDays(1);
        p.fim = f;
        p.filtroDataPeriodo = QStringLiteral(" AND CONDIA_TCE.DATAE<=:FIM ");
    } else {
        // January starts on its 2nd day, and its filter has no lower bound, so every earlier
        // posting up to the month's end is counted.
        p.inicio = mes == 1 ? QDate(ano, 1, 2) : QDate(ano, mes, 1);
        p.fim = QDate(ano, mes, UltimoDiaMes(mes, ano));
        p.filtroDataPeriodo =
            mes == 1 ? QStringLiteral(" AND CONDIA_TCE.DATAE<=:FIM ")
                     : QStringLiteral(" AND CONDIA_TCE.DATAE>=:INICIO  AND CONDIA_TCE.DATAE<=:FIM ");
    }
    switch (mes) {
    case 13:
        p.filtroAnterior = ie32;
        p.filtroPeriodo = QStringLiteral(" AND (CONDIA_TCE.IE>=32 AND CONDIA_TCE.IE<=33) ");
        p.filtroVerific = QStringLiteral(" AND CONDIA_TCE.IE IN ('32','33') ");
        p.referencia = QDate(ano, 12, 31);
        break;
    case 14:
        p.filtroAnterior = QStringLiteral(" AND CONDIA_TCE.IE<=33 ");
        p.filtroPeriodo = QStringLiteral(" AND (CONDIA_TCE.IE<=34) ");
        p.filtroVerific = QStringLiteral(" AND CONDIA_TCE.IE IN ('34') ");
        p.filtroConta = QStringLiteral("AND COALESCE(CONPLA_TCE.DETALHA_14, 'S') = 'S'  ");
        // The reference date of month 14 is the first day of the following year. Only month 14
        // restricts accounts through DETALHA_14, where NULL counts as 'S'.
        p.referencia = QDate(ano + 1, 1, 1);
        break;
    default:
        p.filtroAnterior = ie32;
        p.filtroPeriodo = ie32;
        p.filtroVerific = QStringLiteral(" AND CONDIA_TCE.IE NOT IN ('32','33','34') ");
        p.referencia = QDate(ano, mes, 1);
        break;
    }
    p.filtroAnterior += p.filtroEntidade;
    p.filtroPeriodo += p.filtroEntidade;
    p.filtroVerific += p.filtroEntidade;
    // The detail filter exists only for a scoped run; filtroConta is empty except in month 14.
    if (!p.filtroEntidade.isEmpty())
        p.filtroDetalhamento = p.filtroEntidade + QStringLiteral("AND CONDIA_TCE.IE <= 33 ") + p.filtroConta;
    p.parametros.insert(QStringLiteral("INICIO"), p.inicio);
    p.parametros.insert(QStringLiteral("FIM"), p.fim);
    return p;
}
