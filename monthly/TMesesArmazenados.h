#pragma once
// The earlier periods of the exercise whose trial balance or current accounts the court may have
// stored: one row per period and state, marked "Sim" or "Não" by the user; confirming runs the
// counterpart procedure of each entity of the court code for the periods marked stored and marks them.
#include "core/TClientDataSet.h"
#include "monthly/TEscopoEntidade.h"
#include <QString>

class TDM;

class TMesesArmazenados {
public:
    explicit TMesesArmazenados(TDM& dm);

    QString AMES;       // the period being generated: only earlier ones are listed
    QString ACODZELTRA; // court code whose entities are listed and updated
    bool ACONJUNTO = false;

    TClientDataSet CdsD; // MESREF, MES, CODZELTRA, SIM, NAO
    void abre();
    // A click in the column "SIM" or "NAO" of the current row: marks it and clears the other one; a
    // second click clears the mark.
    void marca(const QString& coluna);
    // Every row has "Sim" or "Não".
    bool todosMarcados();
    // False, changing nothing, when a row has no mark. A failing procedure or update stops at once and
    // reaches the caller; the entity's lock is back and its period is not marked stored.
    bool confirma();
    // The same choice as one question, for runs without anyone at the screen: the periods listed,
    // "Sim" when the court stored them all, "Não" when they still await release.
    QString pergunta();
    // Marks every row "Sim" (armazenados) or "Não" and confirms.
    void respondeTodos(bool armazenados);

private:
    TEscopoEntidade escopo() const; // every entity of ACODZELTRA, whatever the run's package
    TDM& dm_;
};
