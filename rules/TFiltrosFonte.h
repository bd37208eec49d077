#pragma once
// The funding-source filters: one SQL condition for a category, or for the categories ticked in a
// list, over the columns of an aliased table; and the fill of such a list with the category names.
#include <QObject>
#include <QString>

class TFiltrosFonte {
public:
    // Exercicio as the rules object holds it; read as a number where a text depends on the year.
    TFiltrosFonte(const QString& Exercicio, const QString& Estado);

    // Categories 0-2; 3 ORs the ticked ones, 4 fills the list.
    QString FiltroFonteEmenda(const QString& Alias, int Tipo, QObject* Lista) const;
    // Categories 0-7; 8 ORs, 9 fills.
    QString FiltroFonteSTN(const QString& Alias, int Tipo, QObject* Lista) const;
    // Categories 0-15 over the table of Alias and of Alias2; 16 ORs (also a TListaInteiros), 17 fills.
    QString FiltroFonteRecurso(const QString& Alias, const QString& Alias2, int Tipo, QObject* Lista) const;

    // One category's text; empty outside the range. AliasPreenchido: the alias is not blank.
    QString MontaFiltroEmenda(int Tipo, const QString& A, bool AliasPreenchido) const;
    QString MontaFiltroSTN(int Tipo, const QString& A) const;
    QString MontaFiltroRecurso(int Tipo, const QString& A, const QString& B) const;

    static QString NomeEmenda(int Categoria);
    static QString NomeSTN(int Categoria);

private:
    int Ano() const;

    QString FExercicio;
    QString FEstado;
};
