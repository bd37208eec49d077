#!/usr/bin/env bash
# Installs what is missing, builds, lays out the demo municipality in demo/ and starts it the way users do:
# the stand-in for the suite's main module hands the user over and starts the program.
# Without a display the start-up is checked headless and the script ends.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/install-deps.sh"
# Only what the demo runs: the program, the stand-in and the demo's databases (no tests).
cmake -S "$raiz" -B "$raiz/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELTRA_TESTS=OFF >/dev/null
cmake --build "$raiz/build" --target zeltra qorn bancos_demo
"$raiz/scripts/cria-demo.sh" "$raiz/demo" "$raiz/build" "$@"
export ZELTRA_PASTA_PROGRAMA="$raiz/demo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Sem tela disponível: verificando a inicialização sem janelas."
  export QT_QPA_PLATFORM=offscreen ZELTRA_MENSAGENS=terminal ZELTRA_VERIFICA_INICIO=1
fi
exec "$raiz/build/tools/qorn" --login CONTADOR --usuario "JOÃO FICTÍCIO DA SILVA" --zeltra "$raiz/build/src/zeltra"
