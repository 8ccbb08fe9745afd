#!/usr/bin/env bash
# Pictures of the sales voucher list showing an invoice with lines, taxes and footer, on a
# virtual X server. Usage: tests/forms/inv/screenshot.sh <build folder> [out.png]
# (writes out-1.png ... out-4.png, one per page). Needs the private server running.
set -euo pipefail
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/invshow.png}")
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
ZAV_SCREENSHOT="$OUT" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
  "$BUILD/tests/forms/inv/test_invshow" --gtest_filter='InvShow.LinesTaxesAndTotals'
ls "${OUT%.png}"-*.png
