#!/usr/bin/env bash
# scripts/server start never puts a password on a client's command line (the process list
# shows command lines): every mariadb call it makes is recorded, and none names the password.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
real=$(command -v mariadb) || { echo "no mariadb client"; exit 1; }
cat > "$dir/mariadb" <<SH
#!/usr/bin/env bash
printf '%s\n' "\$*" >> "$dir/argv"
exec "$real" "\$@"
SH
chmod +x "$dir/mariadb"
# The server the suite runs against keeps its port: a start on the default port would rewrite the
# checkout's connection files under the tests still running beside this one.
if [ -z "${ZAV_PORT:-}" ] && [ -f "$ROOT/.zav/my.cnf" ]; then
  ZAV_PORT=$(sed -n 's/^port=\([0-9]*\)$/\1/p' "$ROOT/.zav/my.cnf" | head -1)
  [ -n "$ZAV_PORT" ] && export ZAV_PORT
fi
PATH="$dir:$PATH" "$ROOT/scripts/server" start >/dev/null || { echo "FAIL: server start"; exit 1; }
[ -s "$dir/argv" ] || { echo "FAIL: no client call recorded"; exit 1; }
CONFIG_DIR="${ZAV_CONFIG_DIR:-${XDG_CONFIG_HOME:-$HOME/.config}/zav}"
pw=$(cat "${ZAV_PASSWORD_FILE:-$CONFIG_DIR/dbpassword}")
if grep -qF -- "$pw" "$dir/argv" || grep -q "IDENTIFIED" "$dir/argv"; then
  echo "FAIL: a password on a command line"; exit 1
fi
echo ok
