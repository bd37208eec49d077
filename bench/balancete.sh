#!/usr/bin/env bash
# Builds (once, kept in the build folder) a synthetic municipality with 1,000,000 journal lines and times
# the month's trial balance against the bare aggregation of the same journal rows.
# Usage: bench/balancete.sh [BUILD_DIR] [MES] [ENTIDADE]
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$raiz/build-bench}
mes=${2:-12}
entidade=${3:-1}
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target BenchBalancete GeraMunicipio
banco="$build/bench/MUNICIPIO_1M.FDB"
if [ ! -f "$banco" ]; then
  echo "Building the synthetic municipality (1,000,000 journal lines); this takes a few minutes..."
  rm -f "$banco.novo"
  GERA_MUNICIPIO="$build/db/GeraMunicipio" "$raiz/scripts/gera-municipio.sh" "$banco.novo" \
    --entidades 3 --contas 1500 --lancamentos 1000000 --ano 2024
  mv -f "$banco.novo" "$banco"
fi
"$build/bench/BenchBalancete" "$banco" "$mes" "$entidade"
