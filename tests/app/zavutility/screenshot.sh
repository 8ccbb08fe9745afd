#!/usr/bin/env bash
# Screenshots of the backup utility on a virtual X server against the private server: its list
# of databases, and a backup in progress (a company-year given many ledger rows first, so that
# the dump lasts long enough to be seen). The first-run preparation makes a company where there
# is none. The backup goes to a folder of its own.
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
"${SQL[@]}" "$DB" -e "DELETE FROM zlgr WHERE ID_UADD = 'SHOT';
  INSERT INTO zlgr (AMT, CHQNAR, UID, ID_UADD) SELECT seq, REPEAT('NARRATION ', 20), seq, 'SHOT' FROM seq_1_to_1500000"
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$1" & pid=$!
  sleep 4
  import -window root "$2/zavutility-list.png"
  win=$(xdotool search --name "ZAV Backup Utility" | head -1)
  xdotool windowfocus "$win"; sleep 0.3
  xdotool key --window "$win" alt+b
  sleep 2.5
  import -window root "$2/zavutility-progress.png"
  sleep 25
  import -window root "$2/zavutility-done.png"
  kill "$pid"; wait "$pid" 2>/dev/null || true' _ "$BIN/zavutility" "$OUT"
"${SQL[@]}" "$DB" -e "DELETE FROM zlgr WHERE ID_UADD = 'SHOT'"
ls "$OUT"/zavutility-*.png
