#!/usr/bin/env bash
# Pictures of the farmatex batch entry on its marka and its consumption page and of a mercerise
# batch of process type 3, and of the trade batch entry with its line panel and both line screens, on a virtual X server of 1366 x 768 under openbox.
# Usage: tests/forms/inv/screenshot-finishbatch.sh <build folder> [out folder]. Needs the private server running.
set -euo pipefail
BUILD=$(realpath "${1:?build folder}")
OUT=$(realpath -m "${2:-$BUILD/finishbatch-shots}")
mkdir -p "$OUT"
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
ZAV_SCREENSHOT_DIR="$OUT" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24" sh -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  "$1" --gtest_filter="FinishBatch.Pictures*:FinishBatch.MerceriseSerials*:FinishBatch.TradeLine*"
  rc=$?
  kill $wm
  exit $rc' sh "$BUILD/tests/forms/inv/test_finishbatch"
ls "$OUT"
