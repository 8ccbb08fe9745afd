#!/usr/bin/env bash
# Pictures of the sales voucher list showing an invoice with lines, taxes and footer, on a
# virtual X server. Usage: tests/forms/inv/screenshot.sh <build folder> [out.png]
# (writes out-1.png ... out-4.png, one per page). Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/invshow.png}")
zav_test_shots ZAV_SCREENSHOT "$OUT" "$BUILD/tests/forms/inv/test_invshow" 'InvShow.LinesTaxesAndTotals'
ls "${OUT%.png}"-*.png
