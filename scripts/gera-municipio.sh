#!/usr/bin/env bash
# Builds an exercise database with a synthetic municipality, for benchmarks.
# Usage: gera-municipio.sh DESTINO.FDB [--entidades N] [--contas N] [--lancamentos N] [--ano YYYY] [--semente N]
#                           [--selecao N]
# --selecao N adds N commitments with their liquidations, invoices and payments, over the bidding processes,
# contracts and adjustments the record-selection screen lists (none by default).
# GERA_MUNICIPIO names the generator binary; without it the generator is compiled into a temporary folder.
set -euo pipefail
destino=$1; shift
raiz=$(cd "$(dirname "$0")/.." && pwd)
isql=$(command -v isql-fb || command -v isql)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
gera=${GERA_MUNICIPIO:-}
if [ -z "$gera" ]; then
  gera="$tmp/GeraMunicipio"
  "${CXX:-g++}" -std=c++20 -O2 "$raiz/db/gerador/GeraMunicipio.cpp" -o "$gera"
fi
"$raiz/scripts/cria-banco.sh" "$destino" "$raiz"/db/principal/*.sql
"$gera" "$@" > "$tmp/municipio.sql"
"$isql" -q -b -ch UTF8 -user SYSDBA "$destino" -i "$tmp/municipio.sql" -m
