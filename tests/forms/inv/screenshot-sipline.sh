#!/usr/bin/env bash
# Picture of the order-linked challan line with a ticked order line and its colour balance, on a
# virtual X server. Usage: tests/forms/inv/screenshot-sipline.sh <build folder> [out.png]
# Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/invshowprdsipadd.png}")
zav_test_shots ZAV_SCREENSHOT "$OUT" "$BUILD/tests/forms/inv/test_invshowprdsipadd" 'SipLineTest.PickTakesTheBalance*'
ls "$OUT"
