# Sourced by the benchmarks that run on a synthetic municipality (after setting `raiz` and `build`).
# The database the generator makes is kept in the build folder as it was made and no benchmark opens
# it: each benchmark runs on a copy of its own, made afresh for every run, so that no result depends on
# what another benchmark (or an earlier run) wrote.

# municipio_gerado NOME [gera-municipio.sh options...]: prints the kept database's path, built when missing.
municipio_gerado() {
  local nome=$1
  shift
  local banco="$build/bench/$nome"
  if [ ! -f "$banco" ]; then
    echo "Building the synthetic municipality $nome ($*); this takes a few minutes..." >&2
    rm -f "$banco.novo"
    GERA_MUNICIPIO="$build/db/GeraMunicipio" "$raiz/scripts/gera-municipio.sh" "$banco.novo" "$@" >&2
    mv -f "$banco.novo" "$banco"
  fi
  echo "$banco"
}

# copia_de_trabalho ORIGEM NOME: prints the path of a fresh copy of ORIGEM named NOME beside it.
copia_de_trabalho() {
  local copia
  copia="$(dirname "$1")/$2"
  rm -f "$copia"
  cp "$1" "$copia.novo"
  mv -f "$copia.novo" "$copia"
  echo "$copia"
}
