#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test.
# ZELTRA_SANITIZE=1 builds with the address and undefined-behaviour sanitizers.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/install-deps.sh"
build="$raiz/build-testes"
san=OFF; [ "${ZELTRA_SANITIZE:-0}" = "1" ] && san=ON
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELTRA_WERROR=ON -DZELTRA_SANITIZE=$san >/dev/null
cmake --build "$build"
"$raiz/scripts/servidor-teste.sh" start "$build/servidor"
trap '"$raiz/scripts/servidor-teste.sh" stop "$build/servidor"' EXIT
export ZELTRA_SERVIDOR_TESTE="$(cat "$build/servidor/conexao" 2>/dev/null || true)"
cd "$build" && ctest --output-on-failure -j"$(nproc)"
