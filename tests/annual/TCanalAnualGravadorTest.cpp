// The annual recorder keeps the run channel's contract.
#include "annual/ICanalAnual.h"
#include "tests/support/ContratoCanalRodada.h"

namespace {

// Probe that lets the shared run-channel contract drive the recorder: row states are read back
// from linhas by index, the log is the error list joined by newlines, and progress is the single
// progresso field.
struct SondaGravador {
    using Canal = TCanalAnualGravador;
    static std::unique_ptr<Canal> cria() { return std::make_unique<Canal>(); }
    static int linha(Canal& c) { return c.insere(QStringLiteral("linha")); }
    static int estado(Canal& c, int l) { return c.linhas.at(size_t(l)).estado; }
    static QString log(Canal& c) { return c.erros.join(QLatin1Char('\n')); }
    static void enche(Canal& c) { c.defineProgresso(3, 5); }
    static int barras(Canal& c) { return c.progresso; }
};

} // namespace

// Runs every case of the run-channel contract against the recorder through this probe.
INSTANTIATE_TYPED_TEST_SUITE_P(Gravador, ContratoCanalRodada, ::testing::Types<SondaGravador>);
