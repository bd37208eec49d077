#pragma once
// The commitment lookup's search: its filters turned into the grid's and the totals' conditions,
// every typed value a bound parameter (LIKE patterns keep the user's own % and _).
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

struct TFiltrosEmpenho {
    QStringList tiposLC101; // ticked commitment kinds
    QString empenho;
    QString pedido; // "NNNNN/AA"; a short one is completed
    QString reserva;
    QString historico;
    QString planoConta;
    QString processo;
    QString vinculoCodigo;
    QString vinculoGrupo;
    QDate data;
    QString entidade;
    QString ficha;
    QString local;
    QString funcional;      // as typed in its mask: blanks match any one character
    QString categoria;      // the same
    QString nomeFornecedor; // pieces split by ";": the first begins the name, the others are contained
    QString codif;
    QString tipo;
    bool pagos = false;
    bool aPagar = false;
    bool orcamentaria = false;
    bool restosPagar = false;
    bool extras = false;
};

struct TCondicaoEmpenho {
    QString pedido;      // the order after completion
    QString grade;       // " WHERE ..." or empty
    QString totais;      // the same without the LC101 kinds
    QVariantMap valores; // the bound values of both
};

// exercicio: the exercise year, whose last two digits complete a short order.
TCondicaoEmpenho MontaFiltroEmpenho(const TFiltrosEmpenho& f, int exercicio);
