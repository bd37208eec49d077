#pragma once
// The steps of the start-up that need no window: the command line, the second schema gate
// and the budget-plan cycle of the client record.
#include <QString>
#include <QStringList>

class TDM;

// First argument "PLENDA": started by the other product family's main module; second "design":
// developer mode without hand-off (user MASTER); third "COMPRAS": started from the procurement module.
struct TArgumentosZeltra {
    bool plenda = false;
    bool design = false;
    bool compras = false;
    static TArgumentosZeltra le(const QStringList& argumentos); // argumentos[0] is the program
};

extern TArgumentosZeltra vArgumentos;

// The user of developer mode.
void DefineUsuarioDesign();

// Second gate, after the hand-off: an empty text when the script number is recent enough.
QString VerificaSegundoPortao(TDM& dm);

// The four-year plan that holds the exercise year: it begins in the second year of a mandate
// (2022, 2026, ...). Writes CADCLI.PPA_ANOINI/PPA_ANOFIM only when they differ; true when written.
bool AtualizaCicloPPA(TDM& dm);
void CicloPPA(int exercicio, int& inicio, int& fim);
