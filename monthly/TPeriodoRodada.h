#pragma once
// A period of the monthly run and the entity it reads, shared by the run, the trial balance and the
// current accounts; each adds the conditions of its own statements.
#include "monthly/TEscopoEntidade.h"
#include <QDate>
#include <QString>

struct TPeriodoRodada {
    int mes = 0; // 1 to 12, 13 partial closing, 14 final closing (the trial balance also 0 and 15)
    int ano = 0;
    QDate inicio, fim;        // the period's first and last day
    TEscopoEntidade entidade; // the run's entity, or its court code; empty, every entity

    QString mm() const { return QString::number(mes).rightJustified(2, '0'); }
    QString exercicio() const { return QString::number(ano); }
};
