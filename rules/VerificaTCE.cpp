/*
 * Answers, from the client row of the main data module, whether the client's state is that of a
 * given audit court, and records that court's system name in a function-local static that
 * SistemaTCE returns. Every state predicate goes through Verifica, which reads EST, upper-cases it
 * unless the court compares it as stored, and writes the name only on a match, so a false answer
 * leaves the previous name in place. VERIFICA_MCASP instead asks the callable installed by
 * DefineVerificadorMCASP and names "MCASP" only when it answers true.
 */
#include "rules/VerificaTCE.h"
#include "core/Funcoes.h"
#include "core/TDM.h"
#include <stdexcept>

namespace {

// A function-local static is built on first use, so the name exists before any predicate writes it
// and starts empty.
QString& Sistema() {
    static QString Nome;
    return Nome;
}

// Holds the installed MCASP question; an empty std::function means none was installed.
std::function<bool()>& Verificador() {
    static std::function<bool()> V;
    return V;
}

// Every predicate reads through here, so none needs the query prepared beforehand: it throws when
// the data module was never created and opens the client query when it is closed.
TClientDataSet& Cliente() {
    if (!DM)
        throw std::logic_error("VerificaTCE: main data module not created");
    if (!DM->QrCliente.active())
        DM->QrCliente.open();
    return DM->QrCliente;
}

enum class TCaixa { Maiuscula, ComoGravada };

// With EST stored as "sp", Maiuscula turns it into "SP" and VERIFICA_TCE_SP matches; ComoGravada,
// used for MG and BA, compares "mg" as it stands, so it does not match "MG".
bool Verifica(const char* UF, const char* Nome, TCaixa Caixa) {
    QString Estado = Cliente().asString("EST");
    if (Caixa == TCaixa::Maiuscula)
        Estado = Estado.toUpper();
    if (Estado != QLatin1String(UF))
        return false;
    Sistema() = QString::fromLatin1(Nome);
    return true;
}

} // namespace

const QString& SistemaTCE() {
    return Sistema();
}

void DefineVerificadorMCASP(std::function<bool()> V) {
    Verificador() = std::move(V);
}

bool VERIFICA_MCASP() {
    // The empty check comes first because calling an empty std::function throws; with nothing
    // installed the answer is false and the system name is left as it was.
    if (!Verificador() || !Verificador()())
        return false;
    Sistema() = QStringLiteral("MCASP");
    return true;
}

bool VERIFICA_TCE_SP() {
    // The exercise is tested before the state, so before 2006 the name is not set even for a
    // client in SP.
    if (TextoParaInteiro(Cliente().asString("MEXER")) < 2006)
        return false;
    return Verifica("SP", "ZELTRA", TCaixa::Maiuscula);
}

bool VERIFICA_TCE_PA() {
    return Verifica("PA", "ECONTAS", TCaixa::Maiuscula);
}
bool VERIFICA_TCE_TO() {
    return Verifica("TO", "SICAP", TCaixa::Maiuscula);
}
bool VERIFICA_TCE_PE() {
    return Verifica("PE", "SAGRES", TCaixa::Maiuscula);
}
bool VERIFICA_TCE_PI() {
    return Verifica("PI", "SAGRES", TCaixa::Maiuscula);
}
bool VERIFICA_TCE_RR() {
    return Verifica("RR", "SAGRES", TCaixa::Maiuscula);
}
bool VERIFICA_TCE_PB() {
    return Verifica("PB", "SAGRES", TCaixa::Maiuscula);
}
bool VERIFICA_TCE_MS() {
    return Verifica("MS", "SICOM", TCaixa::Maiuscula);
}
bool VERIFICA_TCE_MG() {
    return Verifica("MG", "SICOM", TCaixa::ComoGravada);
}
bool VERIFICA_TCE_MT() {
    return Verifica("MT", "APLIC", TCaixa::Maiuscula);
}
bool VERIFICA_TCE_RJ() {
    return Verifica("RJ", "SIGFIS", TCaixa::Maiuscula);
}
bool VERIFICA_TCE_RS() {
    return Verifica("RS", "SIAPC", TCaixa::Maiuscula);
}
bool VERIFICA_TCE_RO() {
    return Verifica("RO", "SIGAP", TCaixa::Maiuscula);
}
bool VERIFICA_TCE_BA() {
    return Verifica("BA", "SIGA", TCaixa::ComoGravada);
}
bool VERIFICA_TCE_AM() {
    return Verifica("AM", "ECONTAS", TCaixa::Maiuscula);
}
