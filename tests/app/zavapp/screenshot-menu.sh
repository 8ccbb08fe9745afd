#!/usr/bin/env bash
# Screenshots of the sign-in and of the main window's menu as a user gets them: the launcher on
# a virtual X server, once without a window manager and once under openbox, driven with the
# keyboard and the mouse (xdotool). The sign-in uses ZAV_SUPERVISOR_NAME and
# ZAV_SUPERVISOR_PASSWORD, which also make the first supervisor where a company-year has none.
# Usage: tests/app/zavapp/screenshot-menu.sh <build folder> [out folder]
set -euo pipefail
if [ "${1:-}" = "--inside" ]; then
  BIN=$2 OUT=$3 WM=$4 NAME=$5 PASS=$6
  shot() { sleep "${2:-1}"; import -window root "$OUT/$WM-$1.png"; echo "$OUT/$WM-$1.png"; }
  window() {   # the first window whose title holds $1, waiting for it
    local w=""
    for _ in $(seq 100); do
      w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
      [ -n "$w" ] && { echo "$w"; return 0; }
      sleep 0.2
    done
    echo "screenshot: no window \"$1\"" >&2
    return 1
  }
  # Without a window manager the keyboard follows the pointer: the pointer rests on the window
  # being typed into.
  point() { xdotool mousemove --window "$1" 40 20; }
  if [ "$WM" = openbox ]; then openbox >/dev/null 2>&1 & sleep 1; fi
  "$BIN/zavlauncher" >/dev/null 2>&1 &
  list=$(window "Company Selection")
  shot companies
  xdotool mousemove --window "$list" 120 78 click --repeat 2 --delay 120 1
  login=$(window "Login")
  point "$login"
  xdotool type --delay 40 "$NAME"
  xdotool key Return
  shot login-after-enter
  xdotool type --delay 40 "$PASS"
  xdotool key Return
  dates=$(window "Working dates")
  point "$dates"
  shot workdates
  xdotool key Return
  main=$(window "ZAV:")
  point "$main"
  shot main 4
  xdotool key F10
  shot first-heading
  xdotool key Escape
  xdotool key alt+m
  shot masters
  xdotool key Escape
  exit 0
fi
BUILD=$(realpath "${1:?build folder}")
OUT=$(realpath -m "${2:-$BUILD/shots}")
BIN="$BUILD/bin"
ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
NAME="${ZAV_SUPERVISOR_NAME:-ADMIN}"
PASS="${ZAV_SUPERVISOR_PASSWORD:-admin1}"
mkdir -p "$OUT" "$BIN/tempdb" "$BIN/tempdata" "$BIN/excel"
cp "$ROOT/.zav/data.dsn" "$BIN/data.dsn"
QT_QPA_PLATFORM=offscreen "$BIN/zavfirstrun" >/dev/null
need=0
"$BIN/zavlauncher" --needs-supervisor || need=$?
if [ "$need" -eq 3 ]; then
  printf '%s\n%s\n' "$NAME" "$PASS" | env -u ZAV_SUPERVISOR_NAME -u ZAV_SUPERVISOR_PASSWORD "$BIN/zavlauncher" --first-supervisor
fi
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
for wm in none openbox; do
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" --inside "$BIN" "$OUT" "$wm" "$NAME" "$PASS"
done
