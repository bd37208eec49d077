#pragma once
// The 27 states in alphabetical order, with the per-state tables of the expense classification and
// the revenue code.
#include <QString>
#include <QStringList>

enum TPCASPUF : int {
    UfNenhuma = -1, // not one of the 27
    UfAC,
    UfAL,
    UfAM,
    UfAP,
    UfBA,
    UfCE,
    UfDF,
    UfES,
    UfGO,
    UfMA,
    UfMG,
    UfMS,
    UfMT,
    UfPA,
    UfPB,
    UfPE,
    UfPI,
    UfPR,
    UfRJ,
    UfRN,
    UfRO,
    UfRR,
    UfRS,
    UfSC,
    UfSE,
    UfSP,
    UfTO
};

constexpr int QuantidadeUF = 27;

// The abbreviations in the order of TPCASPUF.
const QStringList& ListaUF();
// Position of the abbreviation, whatever its case; UfNenhuma when it is none of the 27.
TPCASPUF RetornaUF(const QString& UF);

// Default sub-detail that completes an expense classification of the state; empty for UfNenhuma.
QString SubdesdobroPadrao(TPCASPUF Uf);
// Characters of a revenue code of the state in the exercise year; 0 for UfNenhuma.
int TamanhoCodreUF(TPCASPUF Uf, int Ano);
