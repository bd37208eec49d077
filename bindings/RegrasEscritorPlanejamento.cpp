/*
 * Registers, under planejamento, two rules that share one swap: an empty NaoAtreladoODS written as
 * an open and close pair becomes the self-closing form.
 */
#include "bindings/RegrasEscritorPlanejamento.h"
#include "core/GravaArquivoXML.h"

void RegistraRegrasEscritorPlanejamento() {
    const std::vector<TTrocaXML> odsVazio = {{"<NaoAtreladoODS></NaoAtreladoODS>", "<NaoAtreladoODS/>"}};
    RegistraRegrasEscritorXML(QStringLiteral("planejamento"),
                              {{TCriterioTipoXML::Contem, QStringLiteral("CADASTRO_PLANEJAMENTO"), odsVazio},
                               {TCriterioTipoXML::Contem, QStringLiteral("PLANEJAMENTO_ODS"), odsVazio}});
}
