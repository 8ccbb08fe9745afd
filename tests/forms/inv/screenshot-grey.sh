#!/usr/bin/env bash
# Pictures of the grey voucher list showing a job receipt with its lines, header and footer, on a
# virtual X server of 1366 x 768. Usage: tests/forms/inv/screenshot-grey.sh <build folder> [out.png]
# (writes out-1.png, out-2.png, one per page). Needs the private server running.
set -euo pipefail
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/invshowgrey.png}")
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
env ZAV_SCREENSHOT="$OUT" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24" \
  "$BUILD/tests/forms/inv/test_invshow" --gtest_filter='InvShowGrey.JobReceiptOfAFeltJober'
ls "${OUT%.png}"-*.png
