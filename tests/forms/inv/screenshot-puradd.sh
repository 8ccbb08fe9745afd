#!/usr/bin/env bash
# Pictures of the consumables voucher entry (a new purchase bill with two lines, a new godown
# issue) at 1366 x 768, on a virtual X server.
# Usage: tests/forms/inv/screenshot-puradd.sh <build folder> [folder]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/inv/test_invshowadd" 'PurEntryTest.NewVouchersOnShow' 1366x768
ls "$OUT"/invshowpuradd*.png
