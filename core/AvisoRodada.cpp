/*
 * Keeps a list of the live TRodadaEmCurso objects and one observer callback. Each run adds itself
 * when built and removes itself when destroyed. The observer hears only the changes between no
 * runs and some runs. PedeCancelamentoRodadas walks a snapshot of the list.
 */
#include "core/AvisoRodada.h"
#include <algorithm>
#include <vector>

namespace {
// Function-local statics, so the callback and the list exist on first use whatever the static
// initialisation order.
std::function<void(bool)>& aviso() {
    static std::function<void(bool)> a;
    return a;
}
std::vector<TRodadaEmCurso*>& rodadas() {
    static std::vector<TRodadaEmCurso*> r;
    return r;
}
} // namespace

TRodadaEmCurso::TRodadaEmCurso(std::function<void()> cancela) : cancela_(std::move(cancela)) {
    rodadas().push_back(this);
    if (rodadas().size() == 1 && aviso())
        aviso()(true);
}

TRodadaEmCurso::~TRodadaEmCurso() {
    auto& r = rodadas();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    if (r.empty() && aviso())
        aviso()(false);
}

void DefineAvisoRodada(std::function<void(bool emRodada)> a) {
    aviso() = std::move(a);
    if (aviso())
        aviso()(EmRodada());
}

bool EmRodada() {
    return !rodadas().empty();
}

void PedeCancelamentoRodadas() {
    // A copy: a cancel may end a run, which leaves the list.
    const std::vector<TRodadaEmCurso*> r = rodadas();
    for (TRodadaEmCurso* rodada : r)
        if (std::find(rodadas().begin(), rodadas().end(), rodada) != rodadas().end() && rodada->cancela_)
            rodada->cancela_();
}
