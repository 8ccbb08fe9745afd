#!/usr/bin/env bash
# A picture of the stamp line of an order with its bales and stamp list, on a virtual X server.
# Usage: tests/forms/inv/screenshot-stampline.sh <build folder> [out.png]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/invshowprdadd_stamp.png}")
zav_test_shots ZAV_SCREENSHOT "$OUT" "$BUILD/tests/forms/inv/test_lineentry" 'StampTest.Screenshot'
ls "$OUT"
