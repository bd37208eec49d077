#pragma once
// A revenue code, cut to the length the state gives it in the exercise year.
#include "rules/TPCASPUF.h"
#include <QString>

class TCodre {
public:
    explicit TCodre(const QString& Value = {}) : Codre(Value) {}

    QString Codre;

    // Without dots and at most as long as the state's code; ErroConversao for a year that is no number.
    QString ToString(TPCASPUF Uf, const QString& _Exerc) const;
};
