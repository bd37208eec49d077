#!/usr/bin/env bash
# Checks that the tracked C++ sources follow the root .clang-format; changes no file.
# Exits non-zero and lists the differences when a file is not formatted.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"
if [ ! -f .clang-format ]; then
  echo "formato.sh: sem .clang-format na raiz; nada a verificar."
  exit 0
fi
"$raiz/scripts/install-deps.sh"
clang-format --version
git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run --Werror
