#!/usr/bin/env bash
# Builds (once, kept in the build folder) a synthetic municipality with 1,000,000 journal lines and its
# closing postings, and times one entity's balances run against the bare aggregation of the same rows, on a
# fresh copy of it.
# Usage: bench/balancos.sh [BUILD_DIR] [ENTIDADE]
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$raiz/build-bench}
entidade=${2:-1}
source "$raiz/bench/municipio.sh"
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target BenchBalancos GeraMunicipio
municipio=$(municipio_gerado MUNICIPIO_1M.FDB --entidades 3 --contas 1500 --lancamentos 1000000 --ano 2024)
banco=$(copia_de_trabalho "$municipio" MUNICIPIO_1M_BALANCOS.FDB)
"$build/bench/BenchBalancos" "$banco" 12 "$entidade"
