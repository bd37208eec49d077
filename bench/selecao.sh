#!/usr/bin/env bash
# Builds (once, kept in the build folder) a synthetic municipality with 100,000 commitments, liquidations
# and payments over their processes and adjustments, the same file holding the reference UFESP index, and
# times each tab of the record selection against the same listing without its per-row look-ups, on a fresh
# copy of it.
# Usage: bench/selecao.sh [BUILD_DIR] [ENTIDADE] [REPETICOES] [ABAS]
# ABAS: the kinds to time by their file codes ("LICITACAO,EMPENHO"); all of them by default.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$raiz/build-bench}
entidade=${2:-1}
repeticoes=${3:-3}
abas=${4:-}
source "$raiz/bench/municipio.sh"
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target BenchSelecao GeraMunicipio
# The name changes with what the generator writes, so an older database is built again.
municipio=$(municipio_gerado SELECAO_100K_NLICITACAO.FDB --entidades 3 --contas 200 --lancamentos 10000 --ano 2024 \
  --selecao 100000)
banco=$(copia_de_trabalho "$municipio" SELECAO_100K_NLICITACAO_TRABALHO.FDB)
"$build/bench/BenchSelecao" "$banco" 12 "$entidade" "$repeticoes" ${abas:+"$abas"}
