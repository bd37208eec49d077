#!/usr/bin/env bash
# Times the document viewer on BenchArvore's current-accounts document (200,000 records by default, the
# import benchmark's file), each side in its own process, the two sides of a ratio run alternately:
#   "Validar" (the shared validator)      against  xmllint --stream --noout --schema (the tests' schema),
#     on the document and on a copy with an error on its last line (the error's line text read back)
#   opening the file offscreen (its text shown, then its status)  against  xmllint --stream --noout
# Each pair's ratio is printed, then their median and range; the viewer prints its peak memory, when its
# first screen was drawn (summed up over the pairs too) and the longest its event loop was held.
# Usage: bench/visualizador.sh [BUILD_DIR] [REGISTROS] [PARES]
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$raiz/build-bench}
n=${2:-200000}
pares=${3:-3}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j4 --target BenchArvore BenchVisualizador >/dev/null
trab=$(mktemp -d)
trap 'rm -rf "$trab"' EXIT
doc="$trab/CONTAS-CORRENTES.XML"
xsd="$raiz/tests/data/bindings/xsd/contascorrentes.xsd"
ZELTRA_BENCH_ARQUIVO="$doc" "$build/bench/BenchArvore" "$n" ordenado >/dev/null
agora() { date +%s.%N; }
mediana() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# intervalo FORMAT: "min-max" of the numbers on standard input.
intervalo() { sort -g | awk -v f="$1" '{ v[NR] = $1 } END { printf f "-" f, v[1], v[NR] }'; }

# pareia NOME "COMANDO DO PROGRAMA" "COMANDO DE REFERÊNCIA": wall time of each process, alternating.
pareia() {
  local nome=$1 nosso=$2 referencia=$3 razoes=() textos=() a b t0 t1 t2 saida r
  for ((i = 1; i <= pares; i++)); do
    if ((i % 2)); then
      t0=$(agora); saida=$(eval "$nosso"); t1=$(agora); eval "$referencia" >/dev/null 2>&1; t2=$(agora)
      a=$(echo "$t1 - $t0" | bc -l); b=$(echo "$t2 - $t1" | bc -l)
    else
      t0=$(agora); eval "$referencia" >/dev/null 2>&1; t1=$(agora); saida=$(eval "$nosso"); t2=$(agora)
      b=$(echo "$t1 - $t0" | bc -l); a=$(echo "$t2 - $t1" | bc -l)
    fi
    r=$(echo "$a / $b" | bc -l)
    razoes+=("$r")
    if [[ $saida =~ text\ shown\ after\ ([0-9.]+) ]]; then textos+=("${BASH_REMATCH[1]}"); fi
    printf 'pair %d: %.3f s / %.3f s  ratio %.2f   (%s)\n' "$i" "$a" "$b" "$r" "$saida"
  done
  printf '%s: median ratio %.2f (pairs %s)\n' "$nome" "$(printf '%s\n' "${razoes[@]}" | mediana)" \
    "$(printf '%s\n' "${razoes[@]}" | intervalo %.2f)"
  if ((${#textos[@]})); then
    printf 'text shown after: median %.3f s (pairs %s s)\n' "$(printf '%s\n' "${textos[@]}" | mediana)" \
      "$(printf '%s\n' "${textos[@]}" | intervalo %.3f)"
  fi
}

echo "document: $n records, $(du -m "$doc" | cut -f1) MiB"
pareia "Validar / xmllint --stream --schema" "\"$build/bench/BenchVisualizador\" valida \"$doc\" \"$xsd\"" \
  "xmllint --stream --noout --schema \"$xsd\" \"$doc\""
quebrado="$trab/QUEBRADO.XML"
cp "$doc" "$quebrado"
printf '<fim>\n' >>"$quebrado"
pareia "Validar, error on the last line / xmllint --stream --schema" \
  "\"$build/bench/BenchVisualizador\" valida \"$quebrado\" \"$xsd\"" \
  "xmllint --stream --noout --schema \"$xsd\" \"$quebrado\" || true"
pareia "opening with status / xmllint --stream" "\"$build/bench/BenchVisualizador\" abre \"$doc\"" \
  "xmllint --stream --noout \"$doc\""
