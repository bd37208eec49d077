#!/usr/bin/env bash
# Builds (once, kept in the build folder) a synthetic municipality with 1,000,000 journal lines, then, on a
# fresh copy of it, times the trial balance's current-account detail against bare groupings of the same
# journal rows and renders the printout with detail to PDF offscreen: once with every detailable account,
# once with a tenth of them, so that peak memory can be read against the page count.
# Usage: bench/impressao-balancete.sh [BUILD_DIR] [MES] [ENTIDADE] [LANCAMENTOS]
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$raiz/build-bench}
mes=${2:-12}
entidade=${3:-1}
lancamentos=${4:-1000000}
source "$raiz/bench/municipio.sh"
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target BenchImpressaoBalancete GeraMunicipio
if [ "$lancamentos" = 1000000 ]; then
  nome=MUNICIPIO_1M
else
  nome=MUNICIPIO_$lancamentos
fi
municipio=$(municipio_gerado "$nome.FDB" --entidades 3 --contas 1500 --lancamentos "$lancamentos" --ano 2024)
banco=$(copia_de_trabalho "$municipio" "${nome}_IMPRESSAO.FDB")
# A database built before the supplier index was added gets it here (the file is idempotent).
"$(command -v isql-fb || command -v isql)" -q -b -user SYSDBA "$banco" \
  -i "$raiz/db/principal/616_fornecedor_indice.sql" >/dev/null
export QT_QPA_PLATFORM=offscreen
echo "== every detailable account =="
"$build/bench/BenchImpressaoBalancete" "$banco" "$mes" "$entidade" 3 1
echo "== every tenth detailable account =="
"$build/bench/BenchImpressaoBalancete" "$banco" "$mes" "$entidade" 3 10
