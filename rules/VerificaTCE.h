#pragma once
// Whether the client's state is that of a given audit court, naming the court's audit system when it is.
// They read the client row of the main data module (opening it when closed).
#include <QString>
#include <functional>

// The audit system named by the last predicate that answered true; empty before any did.
const QString& SistemaTCE();

// The question VERIFICA_MCASP asks: whether the client's chart follows the national standard chart.
// Nothing installs one in this program; without it the answer is no.
void DefineVerificadorMCASP(std::function<bool()> Verificador);

bool VERIFICA_MCASP();
bool VERIFICA_TCE_PA();
bool VERIFICA_TCE_SP(); // also false before the exercise 2006
bool VERIFICA_TCE_TO();
bool VERIFICA_TCE_PE();
bool VERIFICA_TCE_PI();
bool VERIFICA_TCE_RR();
bool VERIFICA_TCE_PB();
bool VERIFICA_TCE_MS();
bool VERIFICA_TCE_MG(); // state compared as stored
bool VERIFICA_TCE_MT();
bool VERIFICA_TCE_RJ();
bool VERIFICA_TCE_RS();
bool VERIFICA_TCE_RO();
bool VERIFICA_TCE_BA(); // state compared as stored
bool VERIFICA_TCE_AM();
