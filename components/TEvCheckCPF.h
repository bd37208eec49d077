#pragma once
// Check of a person's tax number (CPF) as the screens type it.
#include <QString>

class TEvCheckCPF {
public:
    // Same separators as the CNPJ check; true exactly for 11 digits, not all equal, with both check digits.
    static bool IsValid(const QString& S);
};
