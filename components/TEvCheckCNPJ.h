#pragma once
// Check of a company's tax number (CNPJ) as the screens type it: digits with optional punctuation.
#include <QString>

class TEvCheckCNPJ {
public:
    // False for any character other than blanks, "-", ".", "/", "_" and digits; otherwise true exactly
    // for 14 digits, not all equal, ending in the two check digits (modulo 11).
    static bool IsValid(const QString& S);
};

// The digits of S when every other character is one of the separators the checks accept; empty otherwise.
QString DigitosDocumento(const QString& S);
// Check digit modulo 11 of the first n digits with weights that run down from pesoInicial and wrap to 9 at 2.
int DigitoModulo11(const QString& digitos, int n, int pesoInicial, bool voltaANove);
