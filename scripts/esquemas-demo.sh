#!/usr/bin/env bash
# Lays the project's own test schemas out as the court's XSD folder: one sub-folder per family and the
# file names the import looks for. Usage: esquemas-demo.sh FONTES PASTA_XSD ANO
set -euo pipefail
fontes=$1; xsd=$2; ano=$3; anterior=$((ano - 1))
b="$fontes/tests/data/bindings/xsd"
mkdir -p "$xsd/cadcontabeis" "$xsd/dadoscontabeis"
for sub in cadcontabeis dadoscontabeis; do
  cp -f "$b/generico.xsd" "$b/auxiliar.xsd" "$b/tagcomum.xsd" "$xsd/$sub/"
done
# The monthly registers and the re-send registers of another entity name the same schema file: it takes
# what each layout has (the re-send one writes no values, a "Fundeb" pair of application codes, any kind of
# identification for a creditor, and a commitment's contract only as far as it is filled).
sed -e 's#\(name="Valor\(ConvenioInicial\|ContratoInicial\|TermoAditivoConvenio\|TermoAditivoContrato\)" type="xs:string"\)/>#\1 minOccurs="0"/>#' \
    -e 's#^\( *\)\(<xs:element name="NomeCodigoAplicacao"\)#\1<xs:sequence minOccurs="0"><xs:element name="CodigoAplicacaoFixoFundeb" type="xs:string"/><xs:element name="CodigoAplicacaoVariavelFundeb" type="xs:string"/></xs:sequence>\n\1\2#' \
    -e 's#name="Identificacao" type="gen:IdentificacaoIndividual_t"#name="Identificacao" type="gen:Identificacao_t"#' \
    -e 's#name="NumeroContrato" type="gen:NumeroAno_t" minOccurs="0"#name="NumeroContrato" type="NumeroContratoParcial_t" minOccurs="0"#' \
    -e 's#^</xs:schema>#  <xs:complexType name="NumeroContratoParcial_t"><xs:sequence><xs:element ref="gen:Numero" minOccurs="0"/><xs:element ref="gen:Ano" minOccurs="0"/></xs:sequence></xs:complexType>\n&#' \
    "$b/cadastroscontabeis.xsd" > "$xsd/cadcontabeis/ZELTRA_CADASTROSCONTABEIS_${ano}_A.XSD"
cp -f "$b/balancete.xsd" "$xsd/dadoscontabeis/ZELTRA_CONTASCONTABEIS_${ano}_A.XSD"
cp -f "$b/contascorrentes.xsd" "$xsd/dadoscontabeis/ZELTRA_CONTASCORRENTES_${ano}_A.XSD"
sed 's#\.\./\.\./bindings/xsd/##' "$fontes/tests/data/monthly/current_accounts/contascorrentes_14.xsd" \
  > "$xsd/dadoscontabeis/ZELTRA_CONTASCORRENTES_14_${anterior}_A.XSD"
