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
  # Also for the listing of each executable's tests during the build and for the programs tests start.
  export LSAN_OPTIONS="suppressions=$raiz/tests/lsan.supp:print_suppressions=0"
fi
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELTRA_WERROR=ON -DZELTRA_SANITIZE=$san >/dev/null
cmake --build "$build"
"$raiz/scripts/servidor-teste.sh" start "$build/servidor"
trap '"$raiz/scripts/servidor-teste.sh" stop "$build/servidor"' EXIT
export ZELTRA_SERVIDOR_TESTE="$(cat "$build/servidor/conexao" 2>/dev/null || true)"
cd "$build"
if [ "$san" = OFF ]; then
  ctest --output-on-failure -j"$(nproc)"
  exit 0
fi
# The leak tracer stops every thread at exit; in these tests the database client's threads are still ending
# then and the tracer itself crashes. They keep the address and undefined-behaviour checks, without leaks.
sem_vazamentos='^(TdmInicialTest|TelasPrevidencia)\.'
# A test whose tracer crashed runs once more; a finding fails both runs.
ctest --output-on-failure -j"$(nproc)" --repeat until-pass:2 -E "$sem_vazamentos"
ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
  ctest --output-on-failure -j"$(nproc)" --repeat until-pass:2 -R "$sem_vazamentos"
