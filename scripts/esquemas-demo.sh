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
cp -f "$b/cadastroscontabeis.xsd" "$xsd/cadcontabeis/ZELTRA_CADASTROSCONTABEIS_${ano}_A.XSD"
cp -f "$b/balancete.xsd" "$xsd/dadoscontabeis/ZELTRA_CONTASCONTABEIS_${ano}_A.XSD"
cp -f "$b/contascorrentes.xsd" "$xsd/dadoscontabeis/ZELTRA_CONTASCORRENTES_${ano}_A.XSD"
sed 's#\.\./\.\./bindings/xsd/##' "$fontes/tests/data/monthly/current_accounts/contascorrentes_14.xsd" \
  > "$xsd/dadoscontabeis/ZELTRA_CONTASCORRENTES_14_${anterior}_A.XSD"
