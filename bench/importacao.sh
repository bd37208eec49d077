#!/usr/bin/env bash
# Times the import of BenchArvore's current-accounts document (200,000 records by default) written to
# disk: (a) bare libxml2 parse, (b) xmllint --noout --schema with the tests' schema, (c) the import's
# preparation and validation, (d) the import's load into a fresh copy of the demo database, (e) parse
# plus one prepared INSERT per record in one transaction. Each step runs in its own process and
# prints its peak memory.
# Usage: bench/importacao.sh [BUILD_DIR] [REGISTROS]
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$raiz/build-bench}
n=${2:-200000}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target BenchArvore BenchImportacao bancos_teste >/dev/null
isql=$(command -v isql-fb || command -v isql)
trab=$(mktemp -d)
trap 'rm -rf "$trab"' EXIT
doc="$trab/CONTAS-CORRENTES.XML"
xsd="$raiz/tests/data/bindings/xsd/contascorrentes.xsd"
ZELTRA_BENCH_ARQUIVO="$doc" "$build/bench/BenchArvore" "$n" ordenado >/dev/null

# A fresh database: the demo exercise of 2023 with the document's entity (court code 12) as entity 2;
# staging tables of kinds kept elsewhere get a stand-in when this tree does not have them yet.
novo() {
  cp -f "$build/testdata/DEMO2023.FDB" "$1"
  chmod 600 "$1"
  local sql="UPDATE TABEMPRESA SET CODZELTRA = 12 WHERE EMPRESA = 2;"
  for t in ADP_CCR_FORNECEDOR ADP_CCR_EMISSAOEMPENHO; do
    if ! echo "SELECT 'EXISTE' FROM RDB\$RELATIONS WHERE RDB\$RELATION_NAME = '$t';" |
      "$isql" -q -user SYSDBA "$1" | grep -q EXISTE; then
      local extra="TIPO VARCHAR(2), NUMERO VARCHAR(30)"
      [ "$t" = ADP_CCR_EMISSAOEMPENHO ] && extra="ORGAO INTEGER, UO INTEGER, UE INTEGER, FUNCAO VARCHAR(4),
        SUBFUNCAO VARCHAR(4), PROGRAMA VARCHAR(6), ACAO VARCHAR(6), CLASSIFICACAO VARCHAR(12),
        FONTERECURSOS VARCHAR(10), CODIGOAPLICACAO VARCHAR(20), NUMEROEMPENHO VARCHAR(20), ANOEMPENHO VARCHAR(4),
        TIPOEMPENHO VARCHAR(2), REGIMEDESPESA VARCHAR(2), DESPESASEMLICITACAO VARCHAR(2), TIPOCREDOR VARCHAR(2),
        NUMEROCREDOR VARCHAR(30), DATAEMISSAO VARCHAR(10), TIPOCONVENIO VARCHAR(2), TIPOCONTRATO VARCHAR(2)"
      sql="$sql CREATE TABLE $t (CODIGO BIGINT, ENTIDADE_QORN INTEGER, ENTIDADE_ZELTRA INTEGER, MES VARCHAR(2),
        EXERC VARCHAR(4), CONTACONTABIL VARCHAR(21), CONTA_ANTERIOR VARCHAR(18), SALDOINICIAL NUMERIC(18,2),
        NATINICIAL CHAR(1), MOVIMENTOCREDITO NUMERIC(18,2), MOVIMENTODEBITO NUMERIC(18,2),
        SALDOFINAL NUMERIC(18,2), NATFINAL CHAR(1), $extra);"
    fi
  done
  echo "$sql COMMIT;" | "$isql" -q -user SYSDBA "$1" >/dev/null
}

echo "document: $n records, $(du -m "$doc" | cut -f1) MiB"
"$build/bench/BenchImportacao" parse "$doc"
/usr/bin/time -f "xmllint  %e s  peak RSS %M KiB" xmllint --noout --schema "$xsd" "$doc" 2>&1 | grep -v validates || true
"$build/bench/BenchImportacao" preparo "$doc" "$xsd"
novo "$trab/CARGA.FDB"
"$build/bench/BenchImportacao" carga "$doc" "$trab/CARGA.FDB"
novo "$trab/INSERE.FDB"
"$build/bench/BenchImportacao" insere "$doc" "$trab/INSERE.FDB"
