/*
 * Gives, per state, the default expense sub-detail and the revenue-code length for four ranges of
 * exercise years. Both come from one table indexed by the TPCASPUF position, and ListaUF gives the
 * abbreviations in that same order. Each lookup checks the index first, so UfNenhuma or any other
 * out-of-range value gets the empty or zero answer.
 */
#include "rules/TPCASPUF.h"
#include <array>

namespace {

struct TLinhaUF {
    const char* subdesdobro;
    // revenue-code length up to 2017, in 2018, 2019 to 2020 and from 2021
    std::array<int, 4> codre;
};

// The row index is the state's position, so the rows must keep the order of the enum and ListaUF.
constexpr std::array<TLinhaUF, QuantidadeUF> TabelaUF{{
    {"00", {8, 10, 10, 10}},        // AC
    {"00000000", {16, 14, 14, 14}}, // AL
    {"00", {8, 8, 8, 8}},           // AM
    {"00", {8, 8, 8, 8}},           // AP
    {"00", {8, 12, 12, 12}},        // BA
    {"00", {8, 10, 10, 10}},        // CE
    {"00", {8, 8, 8, 8}},           // DF
    {"00", {8, 8, 8, 8}},           // ES
    {"00", {8, 8, 8, 8}},           // GO
    {"00", {8, 8, 8, 8}},           // MA
    {"00", {8, 8, 8, 8}},           // MG
    {"00", {8, 8, 8, 12}},          // MS
    {"0000", {10, 14, 14, 14}},     // MT
    {"0000", {10, 10, 10, 10}},     // PA
    {"00", {8, 8, 8, 8}},           // PB
    {"00", {8, 8, 8, 8}},           // PE
    {"00", {8, 8, 8, 8}},           // PI
    {"0000", {12, 14, 14, 14}},     // PR
    {"00", {8, 8, 8, 8}},           // RJ
    {"00", {8, 10, 10, 10}},        // RN
    {"000000", {14, 14, 14, 14}},   // RO
    {"00", {8, 8, 8, 8}},           // RR
    {"000000", {14, 14, 14, 14}},   // RS
    {"00", {8, 8, 8, 8}},           // SC
    {"00", {8, 8, 8, 8}},           // SE
    {"00", {8, 8, 10, 10}},         // SP
    {"00000000", {16, 16, 16, 16}}, // TO
}};

bool Valida(TPCASPUF Uf) {
    return Uf >= 0 && Uf < QuantidadeUF;
}

} // namespace

const QStringList& ListaUF() {
    static const QStringList Lista = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                                      "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                                      "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    return Lista;
}

TPCASPUF RetornaUF(const QString& UF) {
    // indexOf gives -1 for an abbreviation not in the list, which is UfNenhuma; for example, "sp"
    // becomes "SP" at position 25.
    return static_cast<TPCASPUF>(ListaUF().indexOf(UF.toUpper()));
}

QString SubdesdobroPadrao(TPCASPUF Uf) {
    return Valida(Uf) ? QString::fromLatin1(TabelaUF[size_t(Uf)].subdesdobro) : QString();
}

int TamanhoCodreUF(TPCASPUF Uf, int Ano) {
    if (!Valida(Uf))
        return 0;
    // Years choose a column: 2021 and later take 3, 2019 and 2020 take 2, 2018 takes 1, and any
    // earlier year takes 0. For example, MS gives 12 in 2021 but 8 in 2020.
    const size_t Faixa = Ano >= 2021 ? 3 : Ano >= 2019 ? 2 : Ano == 2018 ? 1 : 0;
    return TabelaUF[size_t(Uf)].codre[Faixa];
}
