/*
 * Fills combo boxes from complement loads: the coded combo takes every load, each text paired with
 * the code at its index as item data, and an empty code where Codigos runs short; the texts-only
 * combo takes FonteSTN loads only.
 */
#include "rules/ui/TComboComplementoFonte.h"

void TComboComplementoFonte::Preenche(const QStringList& Textos, const QStringList& Codigos,
                                      TCargaComplemento) {
    clear();
    for (int I = 0; I < Textos.size(); ++I)
        addItem(Textos[I], Codigos.value(I));
}

void TComboTextosComplementoFonte::Preenche(const QStringList& Textos, const QStringList&,
                                            TCargaComplemento Carga) {
    if (Carga != TCargaComplemento::FonteSTN)
        return;
    clear();
    addItems(Textos);
}
