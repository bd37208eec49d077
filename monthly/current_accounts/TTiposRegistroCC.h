#pragma once
// The record kinds of the current-accounts document that are built, each a declaration for the one
// builder engine, in tag order.
#include "monthly/current_accounts/TTipoRegistroCC.h"
#include <vector>

// The client flags that choose a kind's form: application codes (kinds 5, 7, 8), revenue forecast
// (kind 6), the journal's whole expense classification (kinds 7, 8), application codes of the
// disbursement schedule (kind 12).
struct TFormaCC {
    bool vinculo = false;
    bool previsao = false;
    bool conversao = false;
    bool cronograma = false;
};

class TTiposRegistroCC {
public:
    static const TTipoRegistroCC& DisponibilidadeFinanceira(); // kind 1
    static const TTipoRegistroCC& OrgaoConcessor();            // kind 32
    // The declared kind of a tag in the form the flags choose; nullptr for a kind not built yet.
    static const TTipoRegistroCC* PorTag(int tag, const TFormaCC& forma = {});
};
