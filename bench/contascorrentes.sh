#!/usr/bin/env bash
# Times the month's current-accounts document and the staging of kind 1 against its bare grouping query on
# the synthetic municipality of 1,000,000 journal lines that bench/balancete.sh builds and keeps in the
# build folder. The run writes staging rows and journal corrections, so it works on a copy, which gets
# the current-account tables when the municipality predates them.
# Usage: bench/contascorrentes.sh [BUILD_DIR] [MES] [ENTIDADE]
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$raiz/build-bench}
mes=${2:-12}
entidade=${3:-1}
municipio="$build/bench/MUNICIPIO_1M.FDB"
[ -f "$municipio" ] || "$raiz/bench/balancete.sh" "$build" "$mes" "$entidade"
cmake --build "$build" --target BenchContasCorrentes
banco="$build/bench/MUNICIPIO_1M_CC.FDB"
cp -f "$municipio" "$banco"
isql=$(command -v isql-fb || command -v isql)
if ! echo "SELECT COUNT(*) FROM ADP_CCR_DISPONIBILIDADE;" | "$isql" -q -user SYSDBA "$banco" >/dev/null 2>&1; then
  "$isql" -q -b -ch UTF8 -user SYSDBA "$banco" -i "$raiz/db/principal/500_contas_correntes.sql"
fi
"$build/bench/BenchContasCorrentes" "$banco" "$mes" "$entidade"
