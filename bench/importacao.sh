#!/usr/bin/env bash
# Times the import of BenchArvore's current-accounts document (200,000 records by default) written to
# disk, each side in its own process, the two sides of a ratio run alternately (pairs):
#   preparation and schema validation  against  xmllint --stream --noout --schema (the tests' schema)
#   the import's load                  against  a streamed read inserting each record's same columns (one
#                                               prepared INSERT per staging table, one transaction)
# Each pair's ratio is printed, then their median; the import's steps print their peak memory.
# Usage: bench/importacao.sh [BUILD_DIR] [REGISTROS] [PARES]
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$raiz/build-bench}
n=${2:-200000}
pares=${3:-3}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j4 --target BenchArvore BenchImportacao bancos_teste >/dev/null
isql=$(command -v isql-fb || command -v isql)
trab=$(mktemp -d)
trap 'rm -rf "$trab"' EXIT
doc="$trab/CONTAS-CORRENTES.XML"
xsd="$raiz/tests/data/bindings/xsd/contascorrentes.xsd"
plano="$build/testdata/TCE_PCASP.FDB"
ZELTRA_BENCH_ARQUIVO="$doc" "$build/bench/BenchArvore" "$n" ordenado >/dev/null

# A fresh database: the demo exercise of 2023 with the document's entity (court code 12) as entity 2.
novo() {
  cp -f "$build/testdata/DEMO2023.FDB" "$1"
  chmod 600 "$1"
  echo "UPDATE TABEMPRESA SET CODZELTRA = 12 WHERE EMPRESA = 2; COMMIT;" | "$isql" -q -user SYSDBA "$1" >/dev/null
}
agora() { date +%s.%N; }
# The seconds a BenchImportacao step prints (its own clock: database opening left out).
segundos() { awk '{ print $2 }' <<<"$1"; }
mediana() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "document: $n records, $(du -m "$doc" | cut -f1) MiB"
"$build/bench/BenchImportacao" parse "$doc"

echo "-- preparation and validation / xmllint --stream --schema (wall time of each process)"
razoes=()
for ((i = 1; i <= pares; i++)); do
  if ((i % 2)); then
    t0=$(agora); saida=$("$build/bench/BenchImportacao" preparo "$doc" "$xsd"); t1=$(agora)
    xmllint --stream --noout --schema "$xsd" "$doc" 2>/dev/null; t2=$(agora)
    p=$(echo "$t1 - $t0" | bc -l); x=$(echo "$t2 - $t1" | bc -l)
  else
    t0=$(agora); xmllint --stream --noout --schema "$xsd" "$doc" 2>/dev/null; t1=$(agora)
    saida=$("$build/bench/BenchImportacao" preparo "$doc" "$xsd"); t2=$(agora)
    x=$(echo "$t1 - $t0" | bc -l); p=$(echo "$t2 - $t1" | bc -l)
  fi
  r=$(echo "$p / $x" | bc -l)
  razoes+=("$r")
  printf 'pair %d: preparation %.3f s  xmllint --stream %.3f s  ratio %.2f   (%s)\n' "$i" "$p" "$x" "$r" "$saida"
done
printf 'preparation / xmllint --stream --schema: median ratio %.2f\n' "$(printf '%s\n' "${razoes[@]}" | mediana)"

echo "-- load / streamed read and insert (each into a fresh copy of the demo database)"
razoes=()
for ((i = 1; i <= pares; i++)); do
  novo "$trab/CARGA.FDB"
  novo "$trab/INSERE.FDB"
  if ((i % 2)); then
    c=$("$build/bench/BenchImportacao" carga "$doc" "$trab/CARGA.FDB" "$plano")
    s=$("$build/bench/BenchImportacao" insere "$doc" "$trab/INSERE.FDB" "$plano")
  else
    s=$("$build/bench/BenchImportacao" insere "$doc" "$trab/INSERE.FDB" "$plano")
    c=$("$build/bench/BenchImportacao" carga "$doc" "$trab/CARGA.FDB" "$plano")
  fi
  r=$(echo "$(segundos "$c") / $(segundos "$s")" | bc -l)
  razoes+=("$r")
  printf 'pair %d: ratio %.2f\n  %s\n  %s\n' "$i" "$r" "$c" "$s"
done
printf 'load / streamed insert: median ratio %.2f\n' "$(printf '%s\n' "${razoes[@]}" | mediana)"
