#!/usr/bin/env bash
# Installs what is missing, builds, lays out the demo municipality in demo/ and starts the program on it.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/install-deps.sh"
cmake -S "$raiz" -B "$raiz/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$raiz/build"
"$raiz/scripts/cria-demo.sh" "$raiz/demo" "$raiz/build" "$@"
ZELTRA_PASTA_PROGRAMA="$raiz/demo" exec "$raiz/build/src/zeltra"
