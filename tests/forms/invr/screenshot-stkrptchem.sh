#!/usr/bin/env bash
# The consumable stock ledger, statement and menu and the meter report with its mode screen on a
# virtual display of 1366 x 768 under openbox (<screen>-1366x768.png each).
# Usage: tests/forms/invr/screenshot-stkrptchem.sh <build folder> [out folder]. Needs the private server running.
set -euo pipefail
if [ "${1:-}" = "--inside" ]; then
  TEST=$2 OUT=$3
  openbox >/dev/null 2>&1 &
  sleep 1
  ZAV_SCREENSHOT_ROOT="$OUT" "$TEST" --gtest_filter='ChemStockReports.Pictures'
  exit 0
fi
BUILD=$(realpath "${1:?build folder}")
OUT=$(realpath -m "${2:-$BUILD}")
mkdir -p "$OUT"
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24" bash "$0" --inside "$BUILD/tests/forms/invr/test_stkrptchem" "$OUT"
ls "$OUT"/*-1366x768.png
