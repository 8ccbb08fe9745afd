#!/usr/bin/env bash
# Pictures of the unit selection, the dyeing batch list and the chemical and farmatex recipe
# screens, on a virtual display of 1366 x 768 under openbox.
# Usage: tests/forms/inv/screenshot-jetbatchlist.sh <build folder> [out folder]. Needs the private server running.
set -euo pipefail
if [ "${1:-}" = "--inside" ]; then
  openbox >/dev/null 2>&1 &
  sleep 1
  ZAV_SCREENSHOT_DIR=$4 QT_QPA_PLATFORM=xcb "$2" --gtest_filter='JetBatchList.ScreensOnTheDesktop'
  ZAV_SCREENSHOT_DIR=$4 QT_QPA_PLATFORM=xcb "$3" --gtest_filter='FarmaRecipe.ScreensOnTheDesktop'
  exit 0
fi
BUILD=$(realpath "${1:?build folder}")
OUT=$(realpath -m "${2:-$BUILD/shots}")
mkdir -p "$OUT"
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
xvfb-run -a -s "-screen 0 1366x768x24" "$0" --inside "$BUILD/tests/forms/inv/test_forms_inv" "$BUILD/tests/forms/masters/test_masters" "$OUT"
ls "$OUT"/invunitslc-*.png "$OUT"/invjetshow-*.png "$OUT"/mas*bom*-*.png
