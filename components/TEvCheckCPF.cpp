/*
 * Validates CPF text with the CNPJ file's helpers: weights 10 down to 2, then 11 down to 2,
 * without wrapping.
 */
#include "components/TEvCheckCPF.h"
#include "components/TEvCheckCNPJ.h"

bool TEvCheckCPF::IsValid(const QString& S) {
    const QString d = DigitosDocumento(S);
    if (d.size() != 11 || d.count(d[0]) == d.size())
        return false;
    return DigitoModulo11(d, 9, 10, false) == d[9].digitValue() &&
           DigitoModulo11(d, 10, 11, false) == d[10].digitValue();
}
