#!/usr/bin/env bash
# Pictures of the Cost Reports menu's pages, the four batch registers and the consumption summary
# on a virtual X server of 1366 x 768 under openbox.
# Usage: tests/forms/invr/screenshot-batchregisters.sh <build folder> [out folder]. Needs the private server running.
set -euo pipefail
if [ "${1:-}" = "--inside" ]; then
  openbox >/dev/null 2>&1 &
  sleep 1
  env ZAV_SCREENSHOT_DIR="$3" QT_QPA_PLATFORM=xcb "$2" --gtest_filter='UnitBatchRegisters.Picture'
  exit 0
fi
BUILD=$(realpath "${1:?build folder}")
OUT=$(realpath -m "${2:-$BUILD}")
mkdir -p "$OUT"
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
xvfb-run -a -s "-screen 0 1366x768x24" "$0" --inside "$BUILD/tests/forms/invr/test_forms_invr" "$OUT"
ls "$OUT"/costreports-*.png "$OUT"/registerjetbatch.png "$OUT"/registerferbatch.png "$OUT"/registerblchbatch.png "$OUT"/registerchembatch.png "$OUT"/sumclrcons.png
