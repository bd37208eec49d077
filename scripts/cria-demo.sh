#!/usr/bin/env bash
# Lays out a demo installation in PASTA: QORN.INI, ZELTRA.INI and the databases of the demo municipality.
# Existing databases are kept, so work done in the demo is not lost; pass --novo to start over.
# Usage: cria-demo.sh PASTA BUILD_DIR [--novo]
set -euo pipefail
pasta=$1; build=$2; novo=${3:-}
mkdir -p "$pasta/BANCO" "$pasta/DADOS" "$pasta/ARQUIVOS" "$pasta/REFERENCIA" "$pasta/SAIDA" "$pasta/XSD" "$pasta/ENTRADA"
copia() { # origem destino
  if [ "$novo" = "--novo" ] || [ ! -f "$2" ]; then cp -f "$1" "$2"; chmod 600 "$2"; fi
}
# Exercise 2023 is the one the settings open (every monthly document is offered); 2024 follows it.
copia "$build/testdata/DEMO2023.FDB" "$pasta/BANCO/QORN2023.FDB"
copia "$build/testdata/DEMO.FDB" "$pasta/BANCO/QORN2024.FDB"
copia "$build/testdata/PRINCIPAL.FDB" "$pasta/BANCO/QORN2022.FDB"
copia "$build/testdata/TCE_PCASP.FDB" "$pasta/REFERENCIA/TCE_PCASP.FDB"
copia "$build/testdata/TCE.FDB" "$pasta/REFERENCIA/TCE.FDB"
if [ "$novo" = "--novo" ] || [ ! -f "$pasta/QORN.INI" ]; then
  printf '%s\r\n' '[QORN]' 'ANO=2023' 'TERMINAL=0' '' '[BANCO]' 'SERVIDOR=' 'USUARIO=SYSDBA' 'SENHA=masterkey' '' \
    '[CAMINHOS]' 'B=BANCO' 'BA=BANCO' 'D=DADOS' 'AP=ARQUIVOS' 'TD=REFERENCIA' > "$pasta/QORN.INI"
fi
# The folders are relative to the program's folder, so a copy of the demo writes into itself.
if [ "$novo" = "--novo" ] || [ ! -f "$pasta/ZELTRA.INI" ]; then
  printf '%s\r\n' '[PATH]' 'COLETOR=' 'XSDOFICIAL=XSD/' '' '[98765432/0001-98]' 'DIR2023=SAIDA/' 'DIR2024=SAIDA/' \
    'SIAFI_CODIGO=00000000000000000000000000000062910000' 'SIAFI_ITEM=' > "$pasta/ZELTRA.INI"
else
  # A demo laid out before named its own folders in full.
  abs=$(cd "$pasta" && pwd)
  sed -i "s#=$abs/\(XSD\|SAIDA\)/#=\1/#" "$pasta/ZELTRA.INI"
fi
# Other entities' files to load, and the project's own schemas under the names the import looks for.
fontes=$(cd "$(dirname "$0")/.." && pwd)
cp -f "$fontes"/db/demo/entrada/*.XML "$pasta/ENTRADA/"
"$fontes/scripts/esquemas-demo.sh" "$fontes" "$pasta/XSD" 2023
# Stand-in for the suite's planning module: the budget-guidelines document is generated only when its
# executable lies in the program's folder.
[ -f "$pasta/MERUVA.EXE" ] || : > "$pasta/MERUVA.EXE"
