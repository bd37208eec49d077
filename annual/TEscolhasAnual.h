#pragma once
// What the annual screen hands to the generators: package, entity, grouping, municipality, folder.
#include <QString>

enum TPacoteAnual { paIsolado = 0, paConjunto = 1 };

struct TEscolhasAnual {
    int tipoPacote = paIsolado;
    QString entidade;  // the chosen entity number; empty for the whole municipality
    int tce = 0;       // the chosen entity's court code, 0 when it has none
    int codzeltra = 0; // the court code of the package when entities are grouped by it
    bool geraCodigoZeltra = false;
    QString siafi;          // the municipality's code
    QString pasta;          // the output folder
    int ano = 0;            // the exercise year
    QString schemaBalancos; // schema names of the documents
    QString schemaPrecatorios;

    QString textoPacote() const {
        return tipoPacote == paConjunto ? QStringLiteral("CONJUNTO") : QStringLiteral("ISOLADO");
    }
};

// How a generator ended: the file written, nothing to do, or stopped by the user.
enum class TResultadoAnual { Gravado, NaoGerado, Cancelado };
