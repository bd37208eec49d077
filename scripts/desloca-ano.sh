#!/usr/bin/env bash
# Copies SQL files moving every date and year one exercise back (2024 -> 2023, 2023 -> 2022), so the demo
# municipality also exists as the exercise before, on which the monthly screen offers every document.
# Usage: desloca-ano.sh DESTINO arquivo.sql...
set -euo pipefail
destino=$1; shift
mkdir -p "$destino"
for f in "$@"; do
  sed -e 's/2023/2022/g' -e 's/2024/2023/g' -e "s/'2023-02-29'/'2023-02-28'/g" "$f" > "$destino/$(basename "$f")"
done
