#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, when missing. The printouts' "Arial"
# and "Courier New" resolve through fontconfig's aliases to Liberation Sans and Mono, their metric twins;
# DejaVu is the printout tests' second font set (tests/fontes-dejavu.conf).
set -euo pipefail
pkgs=(g++ cmake ninja-build pkg-config git
      qt6-base-dev libqt6printsupport6 libgl-dev qt6-translations-l10n
      libxml2-dev libxml2-utils
      googletest libgtest-dev libgmock-dev
      firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils
      libxlsxwriter-dev poppler-utils clang-format
      fonts-liberation2 fonts-dejavu-core)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
