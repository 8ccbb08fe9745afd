#!/usr/bin/env bash
# Screenshot of the company-setup program's window with its company-year list, on a virtual X
# server, against the private server's system database. The first-run preparation makes the
# appearance store and a company where there is none.
# Usage: tests/app/zavcomp/screenshot.sh <build folder> [out.png]
set -euo pipefail
BUILD=$(realpath "${1:?build folder}")
OUT=$(realpath -m "${2:-$BUILD/zavcomp-list.png}")
BIN="$BUILD/bin"
ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
cp "$ROOT/.zav/data.dsn" "$BIN/data.dsn"
[ -f "$BIN/CSETUP.DBF" ] || QT_QPA_PLATFORM=offscreen "$BIN/zavfirstrun" >/dev/null
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$1" & pid=$!
  sleep 4
  import -window root "$2"
  kill "$pid"; wait "$pid" 2>/dev/null || true' _ "$BIN/zavcomp" "$OUT"
echo "$OUT"
