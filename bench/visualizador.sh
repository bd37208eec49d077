#!/usr/bin/env bash
# Times the document viewer on BenchArvore's current-accounts document (200,000 records by default, the
# import benchmark's file): "Validar" against xmllint --noout --schema with the tests' schema, and opening
# the file in the viewer offscreen with its status against a bare libxml2 parse. Each step runs in its
# own process and prints its peak memory.
# Usage: bench/visualizador.sh [BUILD_DIR] [REGISTROS]
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$raiz/build-bench}
n=${2:-200000}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target BenchArvore BenchVisualizador >/dev/null
trab=$(mktemp -d)
trap 'rm -rf "$trab"' EXIT
doc="$trab/CONTAS-CORRENTES.XML"
xsd="$raiz/tests/data/bindings/xsd/contascorrentes.xsd"
ZELTRA_BENCH_ARQUIVO="$doc" "$build/bench/BenchArvore" "$n" ordenado >/dev/null

echo "document: $n records, $(du -m "$doc" | cut -f1) MiB"
"$build/bench/BenchVisualizador" parse "$doc"
/usr/bin/time -f "xmllint  %e s  peak RSS %M KiB" xmllint --noout --schema "$xsd" "$doc" 2>&1 | grep -v validates || true
"$build/bench/BenchVisualizador" valida "$doc" "$xsd"
"$build/bench/BenchVisualizador" abre "$doc"
