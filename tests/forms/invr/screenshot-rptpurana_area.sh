#!/usr/bin/env bash
# The area-wise grey purchase summary screen on a virtual display of 1366 x 768 under openbox:
# the whole display as the window manager frames it (rptpurana_area-1366x768.png) and the screen alone
# (rptpurana_area.png). Usage: tests/forms/invr/screenshot-rptpurana_area.sh <build folder> [out folder].
# Needs the private server running.
set -euo pipefail
if [ "${1:-}" = "--inside" ]; then
  TEST=$2 OUT=$3
  openbox >/dev/null 2>&1 &
  sleep 1
  ZAV_SCREENSHOT_DIR="$OUT" ZAV_SCREENSHOT_ROOT="$OUT/rptpurana_area-1366x768.png" "$TEST" --gtest_filter='RegisterPur.AreaPictures'
  exit 0
fi
BUILD=$(realpath "${1:?build folder}")
OUT=$(realpath -m "${2:-$BUILD}")
mkdir -p "$OUT"
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24" bash "$0" --inside "$BUILD/tests/forms/invr/test_registerpur" "$OUT"
ls "$OUT"/rptpurana_area-1366x768.png "$OUT"/rptpurana_area.png
