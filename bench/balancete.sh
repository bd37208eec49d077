#!/usr/bin/env bash
# Builds (once, kept in the build folder) a synthetic municipality with 1,000,000 journal lines and times
# the month's trial balance against the bare aggregation of the same journal rows, on a fresh copy of it.
# Usage: bench/balancete.sh [BUILD_DIR] [MES] [ENTIDADE]
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$raiz/build-bench}
mes=${2:-12}
entidade=${3:-1}
source "$raiz/bench/municipio.sh"
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target BenchBalancete GeraMunicipio
municipio=$(municipio_gerado MUNICIPIO_1M.FDB --entidades 3 --contas 1500 --lancamentos 1000000 --ano 2024)
banco=$(copia_de_trabalho "$municipio" MUNICIPIO_1M_BALANCETE.FDB)
"$build/bench/BenchBalancete" "$banco" "$mes" "$entidade"
