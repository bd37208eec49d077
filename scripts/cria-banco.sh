#!/usr/bin/env bash
# Creates a Firebird database file (dialect 3, WIN1252) and runs the given SQL files into it, in order.
# Usage: cria-banco.sh DESTINO.FDB arquivo.sql...
set -euo pipefail
destino=$1; shift
isql=$(command -v isql-fb || command -v isql)
mkdir -p "$(dirname "$destino")"
tmp="$destino.tmp"
rm -f "$tmp"
script=$(mktemp)
trap 'rm -f "$script"' EXIT
{
  echo "SET SQL DIALECT 3;"
  echo "SET NAMES UTF8;"
  echo "CREATE DATABASE '$tmp' USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252;"
  for f in "$@"; do
    echo "-- $f"
    cat "$f"
    echo
    echo "COMMIT;"
  done
} > "$script"
"$isql" -q -b -ch UTF8 -i "$script" -m
mv -f "$tmp" "$destino"
