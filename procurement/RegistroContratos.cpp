#include "core/Globais.h"
#include "procurement/GeradoresContratos.h"
#include "procurement/GeradoresLicitacao.h"

namespace {

// The line's schema name, taken when the run starts: the names are built on connecting.
template <void (*Gera)(TGeracaoLicitacao&, const TParametrosGeracao&)>
TGeradorLicitacao ComEsquema(const QString* esquema) {
    // The pointer is dereferenced at each run, not at registration, and the schema is set on a
    // copy so the caller's parameters stay unchanged.
    return [esquema](TGeracaoLicitacao& g, const TParametrosGeracao& p) {
        TParametrosGeracao q = p;
        q.Esquema = *esquema;
        Gera(g, q);
    };
}

void AjusteContrato(TGeracaoLicitacao& g, const TParametrosGeracao& p) {
    GERA_XML_AJUSTE(g, p, QStringLiteral("CONTRATO"));
}

void AjusteEmpenho(TGeracaoLicitacao& g, const TParametrosGeracao& p) {
    GERA_XML_AJUSTE(g, p, QStringLiteral("EMPENHO"));
}

} // namespace

void RegistraGeradoresContratos() {
    GeradoresLicitacao()[5] = ComEsquema<&AjusteContrato>(&XSD_AJUSTE);
    GeradoresLicitacao()[6] = ComEsquema<&AjusteEmpenho>(&XSD_AJUSTE);
    GeradoresLicitacao()[7] = ComEsquema<&GERA_XML_EMPENHO>(&XSD_EMPENHO);
    GeradoresLicitacao()[8] = ComEsquema<&GERA_XML_TERMOADITIVO>(&XSD_TERMOADITIVO);
}
