#!/usr/bin/env bash
# Pictures of the farmatex batch list on its tally page, of its trade-costing variant and of the
# mercerise batch list, on a virtual display of 1366 x 768 under openbox.
# Usage: tests/forms/inv/screenshot-batchlist.sh <build folder> [out folder]. Needs the private server running.
set -euo pipefail
if [ "${1:-}" = "--inside" ]; then
  openbox >/dev/null 2>&1 &
  sleep 1
  ZAV_SCREENSHOT_DIR=$3 QT_QPA_PLATFORM=xcb "$2" --gtest_filter='BatchList.DisplayOfBatchLinesAndTotals:BatchList.ProductWiseListOfTradeCosting'
  exit 0
fi
BUILD=$(realpath "${1:?build folder}")
OUT=$(realpath -m "${2:-$BUILD/shots}")
mkdir -p "$OUT"
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
xvfb-run -a -s "-screen 0 1366x768x24" "$0" --inside "$BUILD/tests/forms/inv/test_finishbatchlist" "$OUT"
ls "$OUT"/invfershow-*.png "$OUT"/invfershow_prd-*.png "$OUT"/invblchshow-*.png
