#pragma once
// An expense classification split into its parts: "3.3.90.39.00.01".
#include "rules/TPCASPUF.h"
#include <QString>

class TCatec {
public:
    // Dots and blanks separate the parts and double quotes group one; parts 6 on are the sub-detail.
    explicit TCatec(const QString& Value = {});

    QString Categoria, Grupo, Modalidade, Elemento, Desdobro, Subdesdobro;

    // The parts joined by dots, the detail and sub-detail only when present.
    QString ToString() const;
    // The parts run together, completed with the state's default sub-detail when there is none.
    QString ToString(TPCASPUF Uf, const QString& _Exerc) const;

private:
    void Separa(const QString& Value);
};
