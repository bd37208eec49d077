#!/usr/bin/env bash
# Builds (once, kept in the build folder) a synthetic municipality with 100,000 commitments, liquidations
# and payments over their processes and adjustments, the same file holding the reference UFESP index, and
# times each tab of the record selection against the bare listing query of that tab.
# Usage: bench/selecao.sh [BUILD_DIR] [ENTIDADE] [REPETICOES] [ABAS]
# ABAS: the kinds to time by their file codes ("LICITACAO,EMPENHO"); all of them by default.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$raiz/build-bench}
entidade=${2:-1}
repeticoes=${3:-3}
abas=${4:-}
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target BenchSelecao GeraMunicipio
# The name changes with what the generator writes, so an older database is built again.
banco="$build/bench/SELECAO_100K_UFESP.FDB"
if [ ! -f "$banco" ]; then
  echo "Building the synthetic municipality (100,000 commitments for the record selection); this takes a few minutes..."
  rm -f "$banco.novo"
  GERA_MUNICIPIO="$build/db/GeraMunicipio" "$raiz/scripts/gera-municipio.sh" "$banco.novo" \
    --entidades 3 --contas 200 --lancamentos 10000 --ano 2024 --selecao 100000
  mv -f "$banco.novo" "$banco"
fi
"$build/bench/BenchSelecao" "$banco" 12 "$entidade" "$repeticoes" ${abas:+"$abas"}
