/*
 * Checks CNPJ text in two steps: DigitosDocumento reduces it to ASCII digits or rejects it, and
 * DigitoModulo11 recomputes each check digit for IsValid to compare with the last two digits. The
 * CPF check reuses both helpers.
 */
#include "components/TEvCheckCNPJ.h"

QString DigitosDocumento(const QString& S) {
    QString digitos;
    for (QChar c : S) {
        // Only ASCII digits count: any other digit, such as a full-width one, is not a separator
        // either, so the whole text is rejected.
        if (c.isDigit() && c.unicode() < 128)
            digitos += c;
        else if (c != ' ' && c != '-' && c != '.' && c != '/' && c != '_')
            return {};
    }
    return digitos;
}

int DigitoModulo11(const QString& digitos, int n, int pesoInicial, bool voltaANove) {
    int soma = 0;
    int peso = pesoInicial;
    for (int i = 0; i < n; ++i) {
        soma += digitos[i].digitValue() * peso;
        --peso;
        if (peso < 2 && voltaANove)
            peso = 9;
    }
    const int resto = soma % 11;
    // A remainder of 0 or 1 gives digit 0, otherwise 11 minus the remainder: a sum of 107 leaves 8
    // and gives 3.
    return resto < 2 ? 0 : 11 - resto;
}

static bool TodosIguais(const QString& d) {
    return d.count(d[0]) == d.size();
}

bool TEvCheckCNPJ::IsValid(const QString& S) {
    const QString d = DigitosDocumento(S);
    if (d.size() != 14 || TodosIguais(d))
        return false;
    return DigitoModulo11(d, 12, 5, true) == d[12].digitValue() &&
           DigitoModulo11(d, 13, 6, true) == d[13].digitValue();
}
