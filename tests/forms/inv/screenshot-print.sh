#!/usr/bin/env bash
# Pictures of the voucher print screen and the interest memo print screen with rows marked, on a
# virtual X server. Usage: tests/forms/inv/screenshot-print.sh <build folder> [out folder]. Needs
# the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/printscreens}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/inv/test_forms_inv" 'MemoPrintTest.BothScreensShowTheirMarks' 1366x768
ls "$OUT"
