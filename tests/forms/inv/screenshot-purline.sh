#!/usr/bin/env bash
# A picture of the consumables line screen of a godown issue with the product's stock shown,
# at 1366 x 768, on a virtual X server.
# Usage: tests/forms/inv/screenshot-purline.sh <build folder> [folder]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/inv/test_invshowadd" 'PurLineTest.StockOfAGodownIssueWithItsSavedLines' 1366x768
ls "$OUT"/invshowpurprdadd*.png
