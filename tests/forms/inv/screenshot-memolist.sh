#!/usr/bin/env bash
# A picture of the interest memo list showing a memo with its lines, on a virtual X server.
# Usage: tests/forms/inv/screenshot-memolist.sh <build folder> [out.png]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/drshow.png}")
zav_test_shots ZAV_SCREENSHOT "$OUT" "$BUILD/tests/forms/inv/test_forms_inv" 'MemoListTest.AddressLineAndLines' 1366x768
ls "$OUT"
