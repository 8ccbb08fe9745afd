#!/usr/bin/env bash
# Pictures of the grey voucher entry, a new purchase and a new unit challan, on a virtual X server.
# Usage: tests/forms/inv/screenshot-greyentry.sh <build folder> [out folder]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/screens}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/inv/test_invshowadd" 'GreyEntry.OnShow' 1366x768
ls "$OUT"/invshowgreyadd-*.png
