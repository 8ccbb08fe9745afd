#!/usr/bin/env bash
# Pictures of the unit challan item window of a lot with its piece grid open, and of the despatch
# piece grid, at 1366x768 on a virtual X server under a window manager (openbox).
# Usage: tests/forms/inv/screenshot-puclot.sh <build folder> [out folder]. Needs the private server running.
set -euo pipefail
if [ "${1:-}" = "--inside" ]; then
  openbox >/dev/null 2>&1 &
  sleep 1
  env ZAV_SCREENSHOT_DIR="$3" "$2/tests/forms/inv/test_lineentry" --gtest_filter='PucLotTest.OnShow:LotLineTest.OnShow'
  exit 0
fi
BUILD=$(realpath "${1:?build folder}")
OUT=$(realpath -m "${2:-$BUILD/screens}")
mkdir -p "$OUT"
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24" bash "$0" --inside "$BUILD" "$OUT"
ls "$OUT"/invshowpuc_prd_lot.png "$OUT"/invmtr_lotissueadd_gd.png
