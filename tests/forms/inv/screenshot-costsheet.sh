#!/usr/bin/env bash
# Pictures of the quality cost sheet list and of a sheet after "Calculate Meter", on a virtual X
# server of 1366 x 768 under openbox.
# Usage: tests/forms/inv/screenshot-costsheet.sh <build folder> [out folder]. Needs the private server running.
set -euo pipefail
if [ "${1:-}" = "--inside" ]; then
  openbox >/dev/null 2>&1 &
  sleep 1
  ZAV_SCREENSHOT_DIR=$3 "$2" --gtest_filter='QualityCost.Pictures'
  exit 0
fi
BUILD=$(realpath "${1:?build folder}")
OUT=$(realpath -m "${2:-$BUILD/costsheet-shots}")
mkdir -p "$OUT"
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24" bash "$0" --inside "$BUILD/tests/forms/inv/test_costsheet" "$OUT"
ls "$OUT"
