#pragma once
// The period of one current-accounts run: its dates and the journal conditions every record builder
// joins to its statements. Values travel as parameters (:ENTIDADE, :CODZELTRA, :INICIO, :FIM); the
// conditions are fixed text.
#include "monthly/TEscopoEntidade.h"
#include "monthly/TPeriodoRodada.h"
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>

// inicio: 2 January for month 1, the day after the closing date for 13 and 14; fim: the month's end, or
// the closing date.
struct TPeriodoContasCorrentes : TPeriodoRodada {
    QDate referencia;           // stored periods before this date are the earlier ones of the comparison
    QString filtroEntidade;     // the entity's journal condition; empty without an entity
    QString filtroAnterior;     // posting kinds of the sums before the period, with the entity
    QString filtroDataPeriodo;  // dates of the period sums
    QString filtroPeriodo;      // posting kinds of the period sums, with the entity
    QString filtroConta;        // month 14: only accounts detailed in the final closing
    QString filtroVerific;      // posting kinds of the missing-field listing, with the entity
    QString filtroDetalhamento; // the zero-total listing: the entity's postings up to kind 33
    QVariantMap parametros;
    // Client flags by exercise: application codes, disbursement schedule and revenue forecast in force.
    bool vinculoAtivo = false, cronogramaAtivo = false, previsaoAtiva = false;

    // Months 2 to 13 drop the sums before the period from the movements.
    bool zeraAnterior() const { return mes >= 2 && mes <= 13; }

    // fechamento: the date of the first final posting (kind 34), needed by months 13 and 14.
    static TPeriodoContasCorrentes Monta(int mes, int ano, const std::optional<QDate>& fechamento,
                                         const TEscopoEntidade& entidade);
    static TPeriodoContasCorrentes Monta(int mes, int ano, const std::optional<QDate>& fechamento,
                                         const QString& entidade, const QString& codZeltra, bool porCodigo) {
        return Monta(mes, ano, fechamento, TEscopoEntidade(entidade, codZeltra, porCodigo));
    }
};
