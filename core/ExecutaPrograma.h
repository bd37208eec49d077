#pragma once
// Starts a program of the suite from the program's folder, directly (no shell), with the parameter "ok".
#include <QString>

// A copy this program started that still runs is not started again ("ok" is returned without a start).
// A missing file is reported: "O arquivo <path> não foi encontrado!" (titled "ATENÇÃO"). `classeJanela`
// names the program's main window class; it is kept for the caller's record only.
// True when the program runs.
bool ExecutaPrograma(const QString& arquivo, const QString& classeJanela);
