#!/usr/bin/env bash
# The program's peak resident memory on the demo (start, March's run with the trial balance and the current
# accounts, March's trial balance viewed), offscreen, each run in a fresh process on a fresh demo laid out
# by scripts/cria-demo.sh, where a process of its own has first done what the user does before March (the
# closing current accounts of the exercise before loaded, January and February run).
# Usage: bench/memoria-demo.sh [BUILD_DIR] [RODADAS]
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$raiz/build-bench}
rodadas=${2:-3}
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target BenchMemoriaDemo bancos_demo
trab=$(mktemp -d)
trap 'rm -rf "$trab"' EXIT
for i in $(seq "$rodadas"); do
  echo "== run $i"
  rm -rf "$trab/demo"
  "$raiz/scripts/cria-demo.sh" "$trab/demo" "$build" --novo >/dev/null
  QT_QPA_PLATFORM=offscreen "$build/bench/BenchMemoriaDemo" "$trab/demo" prepara
  QT_QPA_PLATFORM=offscreen "$build/bench/BenchMemoriaDemo" "$trab/demo"
done
