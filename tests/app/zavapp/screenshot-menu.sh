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
  . "$(dirname "$0")/../../support/screenshot-lib.sh"
  if [ "$WM" = openbox ]; then openbox >/dev/null 2>&1 & sleep 1; fi
  zav_signin "$BIN" "$NAME" "$PASS" shot
  xdotool key F10
  shot first-heading
  xdotool key Escape
  xdotool key alt+m
  shot masters
  xdotool key Escape
  exit 0
fi
ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
. "$ROOT/tests/support/screenshot-lib.sh"
zav_setup "$ROOT" "shots" "$@"
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
for wm in none openbox; do
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" --inside "$BIN" "$OUT" "$wm" "$NAME" "$PASS"
done
