#pragma once
// The record kinds of the current-accounts document that are built, each a declaration for the one
// builder engine, in tag order.
#include "monthly/current_accounts/TTipoRegistroCC.h"
#include <vector>

class TTiposRegistroCC {
public:
    static const TTipoRegistroCC& DisponibilidadeFinanceira(); // kind 1
    static const TTipoRegistroCC& OrgaoConcessor();            // kind 32
    // The declared kind of a tag; nullptr for a kind not built yet.
    static const TTipoRegistroCC* PorTag(int tag);
};
