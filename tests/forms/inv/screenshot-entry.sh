#!/usr/bin/env bash
# A picture of the sales voucher entry with a new invoice, on a virtual X server.
# Usage: tests/forms/inv/screenshot-entry.sh <build folder> [out.png]. Needs the private server running.
set -euo pipefail
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/invshowadd.png}")
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
ZAV_SCREENSHOT="$OUT" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
  "$BUILD/tests/forms/inv/test_invshowadd" --gtest_filter='EntryTest.NewInvoiceOnShow'
ls "$OUT"
