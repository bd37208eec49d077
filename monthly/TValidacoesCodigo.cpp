/*
 * Checks codes without the database. The bank and state lists are built once, on first call, as
 * function-local statics split from " - "-separated literals. The VALIDA_ routines normalise their
 * argument in place and then look it up as a whole list entry. The postal-code and tax-number
 * routines work on the digits alone.
 */
#include "monthly/TValidacoesCodigo.h"
#include "core/Funcoes.h"

// The lookups compare whole entries, so "1" or "01" never match "001".
const QStringList& TValidacoesCodigo::CodigosBanco() {
    static const QStringList codigos = QStringLiteral("001 - 002 - 003 - 004 - 008 - 017 - 021 - 024 - 025 - "
                                                      "027 - 029 - 031 - 033 - 035 - 036 - 037 - 038 - "
                                                      "039 - 040 - 041 - 044 - 045 - 047 - 048 - 062 - 063 - "
                                                      "064 - 065 - 066 - 069 - 070 - 072 - 073 - 074 - "
                                                      "075 - 076 - 077 - 078 - 085 - 089 - 090 - 092 - 094 - "
                                                      "096 - 100 - 102 - 104 - 107 - 116 - 135 - 136 - "
                                                      "148 - 151 - 175 - 180 - 204 - 208 - 210 - 212 - 213 - "
                                                      "214 - 215 - 217 - 218 - 222 - 224 - 225 - 229 - "
                                                      "230 - 233 - 237 - 241 - 243 - 246 - 247 - 248 - 249 - "
                                                      "250 - 252 - 254 - 263 - 265 - 266 - 278 - 300 - "
                                                      "307 - 318 - 320 - 341 - 347 - 351 - 353 - 356 - 366 - "
                                                      "370 - 376 - 389 - 392 - 394 - 399 - 409 - 412 - "
                                                      "422 - 453 - 456 - 464 - 473 - 477 - 479 - 487 - 488 - "
                                                      "492 - 494 - 495 - 505 - 600 - 604 - 610 - 611 - "
                                                      "612 - 613 - 623 - 626 - 630 - 633 - 634 - 637 - 638 - "
                                                      "641 - 643 - 650 - 652 - 653 - 654 - 655 - 707 - "
                                                      "712 - 719 - 721 - 724 - 734 - 735 - 738 - 739 - 740 - "
                                                      "741 - 743 - 744 - 745 - 746 - 747 - 748 - 749 - "
                                                      "751 - 752 - 753 - 755 - 756 - 757")
                                           .split(QStringLiteral(" - "));
    return codigos;
}

const QStringList& TValidacoesCodigo::UnidadesFederacao() {
    static const QStringList ufs =
        QStringLiteral("AC - AL - AM - AP - BA - CE - DF - ES - GO - MA - MG - MS - MT - "
                       "PA - PB - PE - PI - PR - RJ - RN - RO - RR - RS - SC - SE - SP - TO")
            .split(QStringLiteral(" - "));
    return ufs;
}

// E is changed in place and not trimmed, so " 001" fails.
bool TValidacoesCodigo::VALIDA_BANCO(QString& E) {
    if (E.isEmpty())
        E = QStringLiteral("001");
    return CodigosBanco().contains(E);
}

// Upper-casing comes before the empty test. A single letter is rejected before the lookup, and
// spaces are not removed.
bool TValidacoesCodigo::VALIDA_UF(QString& E) {
    E = E.toUpper();
    if (E.isEmpty())
        E = QStringLiteral("SP");
    if (E.size() == 1)
        return false;
    return UnidadesFederacao().contains(E);
}

// Example: "01310-100" or "01310100" becomes "01310-100"; nine digits give false.
bool TValidacoesCodigo::Valida_CEP(QString& CEP) {
    const QString d = SomenteNumeros(CEP);
    if (d.size() != 8)
        return false;
    CEP = d.left(5) + '-' + d.right(3);
    return true;
}

// Only the digits count, so punctuation in Numero is ignored. Tipo is trimmed before comparison.
bool TValidacoesCodigo::DocumentoValido(const QString& Tipo, const QString& Numero) {
    const QString t = Tipo.trimmed();
    const qsizetype digitos = SomenteNumeros(Numero).size();
    if (t == QLatin1String("01"))
        return digitos == 14;
    if (t == QLatin1String("02"))
        return digitos == 11;
    return true;
}

// Example: "12345678901" becomes "123.456.789-01". With more than 14 digits, only the first 14 are
// masked.
std::optional<QVariant> TValidacoesCodigo::FormataDocumentoFornecedor(const QString& T) {
    const QString d = SomenteNumeros(T);
    if (d.size() < 11)
        return QVariant();
    if (d.size() == 11)
        return QVariant(d.mid(0, 3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '-' + d.mid(9, 2));
    if (d.size() >= 14)
        return QVariant(d.mid(0, 2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' +
                        d.mid(12, 2));
    return std::nullopt;
}
