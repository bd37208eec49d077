/*
 * Registers, under previdencia, three rules that each put the fi: prefix on one root element. Each
 * opening tag is matched without its closing bracket, so any attributes after the name stay as
 * written.
 */
#include "bindings/RegrasEscritorPrevidencia.h"
#include "core/GravaArquivoXML.h"

void RegistraRegrasEscritorPrevidencia() {
    RegistraRegrasEscritorXML(
        QStringLiteral("previdencia"),
        {{TCriterioTipoXML::Contem,
          QStringLiteral("RECEITA_PREV"),
          {{"<DRPR", "<fi:DRPR"}, {"</DRPR>", "</fi:DRPR>"}}},
         {TCriterioTipoXML::Contem,
          QStringLiteral("CADASTRO_PARCELAMENTOS_RPPS"),
          {{"<CadastrodeParcelamentoscomRPPS", "<fi:CadastrodeParcelamentoscomRPPS"},
           {"</CadastrodeParcelamentoscomRPPS>", "</fi:CadastrodeParcelamentoscomRPPS>"}}},
         {TCriterioTipoXML::Contem,
          QStringLiteral("MOV_PARCELAMENTOS_RPPS"),
          {{"<ParcelamentoscomRPPS", "<fi:ParcelamentoscomRPPS"},
           {"</ParcelamentoscomRPPS>", "</fi:ParcelamentoscomRPPS>"}}}});
}
