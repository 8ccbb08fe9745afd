#!/usr/bin/env bash
# The backup utility tried as a user on a virtual X server against the private server:
#  1. the sign-in's Exit on a data source that names the local server asks "Take Backup " and,
#     answered Yes, starts zavutility;
#  2. zavutility's list of databases, and a backup in progress (a company-year is given many
#     ledger rows first, so that the dump lasts long enough to be seen), while the process list
#     is searched for the server's password.
# The first-run preparation makes a company where there is none. The backup goes to the
# program folder's backup/ unless another folder was chosen before.
# Usage: tests/app/zavutility/screenshot.sh <build folder> [out folder]
set -euo pipefail
BUILD=$(realpath "${1:?build folder}")
OUT=$(realpath -m "${2:-$BUILD}")
BIN="$BUILD/bin"
ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
mkdir -p "$OUT"
cp "$ROOT/.zav/data.dsn" "$BIN/data.dsn"
[ -f "$BIN/CSETUP.DBF" ] || QT_QPA_PLATFORM=offscreen "$BIN/zavfirstrun" >/dev/null
SQL=(mariadb --defaults-file="$ROOT/.zav/my.cnf" -u"$(id -un)" --protocol=socket -N)
DB=$("${SQL[@]}" -e "SELECT dbname FROM ZAVWEFTRA_1_1.years ORDER BY id LIMIT 1")
PWFILE="${ZAV_PASSWORD_FILE:-${ZAV_CONFIG_DIR:-${XDG_CONFIG_HOME:-$HOME/.config}/zav}/dbpassword}"
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
LOG="$OUT/zavutility-exit.log"
rm -f "$LOG"

# 1. The sign-in's Exit, its question answered Yes by the scripted responder.
ZAV_MSG_SCRIPT=Yes ZAV_MSG_LOG="$LOG" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$1/zavlauncher" & sleep 3
  win=$(xdotool search --name "Company Selection" | head -1)
  xdotool windowfocus "$win"; sleep 0.3; xdotool key --window "$win" Escape
  sleep 3
  pgrep -a -f "$1/zavutility" >"$2" || echo "zavutility was not started" >"$2"
  for p in $(pgrep -f "^$1/zavutility\$"); do kill "$p"; done' _ "$BIN" "$OUT/zavutility-started.txt"
cat "$LOG" "$OUT/zavutility-started.txt"

# 2. The utility on its own: its list, then a backup in progress.
"${SQL[@]}" "$DB" -e "DELETE FROM zlgr WHERE ID_UADD = 'SHOT';
  INSERT INTO zlgr (AMT, CHQNAR, UID, ID_UADD) SELECT seq, REPEAT('NARRATION ', 20), seq, 'SHOT' FROM seq_1_to_1500000"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$1" & pid=$!
  sleep 4
  import -window root "$2/zavutility-list.png"
  win=$(xdotool search --name "ZAV Backup Utility" | head -1)
  xdotool windowfocus "$win"; sleep 0.3
  xdotool key --window "$win" alt+b
  sleep 2.5
  import -window root "$2/zavutility-progress.png"
  ps -eo args >"$2/zavutility-ps.txt"
  sleep 30
  import -window root "$2/zavutility-done.png"
  kill "$pid"; wait "$pid" 2>/dev/null || true' _ "$BIN/zavutility" "$OUT"
"${SQL[@]}" "$DB" -e "DELETE FROM zlgr WHERE ID_UADD = 'SHOT'"
grep "mariadb-dump" "$OUT/zavutility-ps.txt" || echo "no dump running when the process list was read"
if grep -qF "$(cat "$PWFILE")" "$OUT/zavutility-ps.txt"; then echo "PASSWORD IN THE PROCESS LIST"; exit 1; fi
echo "no password in the process list"
ls "$OUT"/zavutility-*.png
