#!/usr/bin/env bash
# A Firebird server of the tests' own on 127.0.0.1, with a password set here, so one test can prove
# the host:path road. Started directly (no service manager). Usage: servidor-teste.sh start|stop PASTA
set -euo pipefail
acao=$1; pasta=$2
porta=${ZELTRA_PORTA_TESTE:-30531}
base=/usr/lib/x86_64-linux-gnu/firebird/3.0
if [ "$acao" = stop ]; then
  if [ -f "$pasta/pid" ]; then
    pid=$(cat "$pasta/pid")
    kill "$pid" 2>/dev/null || true
    # The engine may take its time to close, or not close on TERM at all: it must not keep the port.
    for _ in $(seq 25); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
    if kill -0 "$pid" 2>/dev/null; then kill -9 "$pid" 2>/dev/null || true; fi
  fi
  rm -f "$pasta/pid" "$pasta/conexao"
  exit 0
fi
if ! dpkg-query -W -f='${Status}' firebird3.0-server 2>/dev/null | grep -q 'install ok installed'; then
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends firebird3.0-server >/dev/null \
    || { echo "servidor Firebird indisponível; o teste do servidor será ignorado"; exit 0; }
fi
"$0" stop "$pasta"
# Another process on the port would answer in this server's place, with another password.
if (echo > "/dev/tcp/127.0.0.1/$porta") 2>/dev/null; then
  echo "a porta $porta já está em uso; o teste do servidor será ignorado"
  exit 0
fi
rm -rf "$pasta"; mkdir -p "$pasta/raiz" "$pasta/trava"
# A copy of the engine's folder, so its own configuration below takes effect.
for f in UDF intl lib plugins firebird.msg plugins.conf; do cp -rL "$base/$f" "$pasta/raiz/"; done
cp /var/lib/firebird/3.0/system/security3.fdb "$pasta/security3.fdb"
cat > "$pasta/raiz/firebird.conf" <<CONF
RemoteBindAddress = 127.0.0.1
RemoteServicePort = $porta
SecurityDatabase = $pasta/security3.fdb
UdfAccess = None
CONF
: > "$pasta/raiz/databases.conf"
senha=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
# The password is set through the embedded engine on the server's own security database.
FIREBIRD="$pasta/raiz" FIREBIRD_LOCK="$pasta/trava" isql-fb -q -user SYSDBA "$pasta/security3.fdb" >/dev/null <<SQL
CREATE OR ALTER USER SYSDBA PASSWORD '$senha' USING PLUGIN Srp;
COMMIT;
SQL
FIREBIRD="$pasta/raiz" FIREBIRD_LOCK="$pasta/trava" /usr/sbin/firebird > "$pasta/log" 2>&1 &
echo $! > "$pasta/pid"
for _ in $(seq 50); do
  if (echo > "/dev/tcp/127.0.0.1/$porta") 2>/dev/null; then
    echo "127.0.0.1/$porta|SYSDBA|$senha" > "$pasta/conexao"
    exit 0
  fi
  sleep 0.2
done
echo "servidor Firebird não respondeu na porta $porta; o teste do servidor será ignorado"
"$0" stop "$pasta"
