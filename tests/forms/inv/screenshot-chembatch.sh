#!/usr/bin/env bash
# Pictures of the chemical batch entry with its lines and of the chemical batch list on its tally
# page, on a virtual X server of 1366 x 768 under openbox.
# Usage: tests/forms/inv/screenshot-chembatch.sh <build folder> [out folder]. Needs the private server running.
set -euo pipefail
BUILD=$(realpath "${1:?build folder}")
OUT=$(realpath -m "${2:-$BUILD/chembatch-shots}")
mkdir -p "$OUT"
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
ZAV_SCREENSHOT_DIR="$OUT" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24" sh -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  "$1" --gtest_filter="ChemBatch.Pictures"
  rc=$?
  kill $wm
  exit $rc' sh "$BUILD/tests/forms/inv/test_chembatch"
ls "$OUT"
