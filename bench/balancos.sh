#!/usr/bin/env bash
# Builds (once, kept in the build folder) a synthetic municipality with 1,000,000 journal lines and its
# closing postings, and times one entity's balances run against the bare aggregation of the same rows.
# Usage: bench/balancos.sh [BUILD_DIR] [ENTIDADE]
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$raiz/build-bench}
entidade=${2:-1}
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target BenchBalancos GeraMunicipio
banco="$build/bench/MUNICIPIO_1M_ANUAL.FDB"
if [ ! -f "$banco" ]; then
  echo "Building the synthetic municipality (1,000,000 journal lines); this takes a few minutes..."
  rm -f "$banco.novo"
  GERA_MUNICIPIO="$build/db/GeraMunicipio" "$raiz/scripts/gera-municipio.sh" "$banco.novo" \
    --entidades 3 --contas 1500 --lancamentos 1000000 --ano 2024
  mv -f "$banco.novo" "$banco"
fi
"$build/bench/BenchBalancos" "$banco" 12 "$entidade"
