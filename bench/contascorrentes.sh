#!/usr/bin/env bash
# Times every built current-account kind against the bare grouping of its journal rows on the kind's own
# key (groups beside staged rows), and the month's current-accounts document (time, file size, peak
# memory), on the synthetic municipality of 1,000,000 journal lines kept in the build folder (built when
# missing, as bench/balancete.sh builds it); the municipality stores the available funds of its twelve
# months and keys every kind's journal lines. The months before the timed one are staged first, untimed.
# The run writes staging rows and journal corrections, so it works on a fresh copy. BENCH_TAG=N stages and
# times one kind alone.
# Usage: bench/contascorrentes.sh [BUILD_DIR] [MES] [ENTIDADE]
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$raiz/build-bench}
mes=${2:-12}
entidade=${3:-1}
source "$raiz/bench/municipio.sh"
isql=$(command -v isql-fb || command -v isql)
guardadas() {
  echo "SELECT COUNT(*) FROM ADP_CCR_DISPONIBILIDADE;" | "$isql" -q -user SYSDBA "$1" 2>/dev/null |
    grep -Eq '^ *[1-9][0-9]* *$' &&
    echo "SELECT COUNT(*) FROM TABRECEITA;" | "$isql" -q -user SYSDBA "$1" 2>/dev/null |
    grep -Eq '^ *[1-9][0-9]* *$' &&
    echo "SELECT COUNT(*) FROM RDB\$INDICES WHERE RDB\$INDEX_NAME = 'IX_CONDIA_TCE_BALCO_UG';" |
    "$isql" -q -user SYSDBA "$1" 2>/dev/null | grep -Eq '^ *1 *$'
}
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target BenchContasCorrentes GeraMunicipio
if [ -f "$build/bench/MUNICIPIO_1M.FDB" ] && ! guardadas "$build/bench/MUNICIPIO_1M.FDB"; then
  echo "The synthetic municipality predates its current-account keys, indices or creditors; building it again."
  rm -f "$build/bench/MUNICIPIO_1M.FDB"
fi
municipio=$(municipio_gerado MUNICIPIO_1M.FDB --entidades 3 --contas 1500 --lancamentos 1000000 --ano 2024)
banco=$(copia_de_trabalho "$municipio" MUNICIPIO_1M_CC.FDB)
"$build/bench/BenchContasCorrentes" "$banco" "$mes" "$entidade"
