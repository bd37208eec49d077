#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test.
# ZELTRA_SANITIZE=1 builds in build-testes-san with the address and undefined-behaviour sanitizers; any
# finding fails its test. Only the Firebird client's own leaks are suppressed (tests/lsan.supp).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/install-deps.sh"
build="$raiz/build-testes"
san=OFF
if [ "${ZELTRA_SANITIZE:-0}" = "1" ]; then
  san=ON
  build="$raiz/build-testes-san"
  # Also for the listing of each executable's tests during the build and for the programs tests start;
  # see tests/CMakeLists.txt for why __tls_get_addr is not followed.
  export LSAN_OPTIONS="suppressions=$raiz/tests/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0"
fi
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELTRA_WERROR=ON -DZELTRA_SANITIZE=$san >/dev/null
cmake --build "$build"
"$raiz/scripts/servidor-teste.sh" start "$build/servidor"
trap '"$raiz/scripts/servidor-teste.sh" stop "$build/servidor"' EXIT
export ZELTRA_SERVIDOR_TESTE="$(cat "$build/servidor/conexao" 2>/dev/null || true)"
cd "$build"
ctest --output-on-failure -j"$(nproc)"
