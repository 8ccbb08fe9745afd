#!/usr/bin/env bash
# Pictures of the consumables voucher list (a purchase bill with taxes: its lines and footer) and
# of a bill's Challans page with a challan ticked, at 1366 x 768, on a virtual X server.
# Usage: tests/forms/inv/screenshot-purlist.sh <build folder> [folder]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/inv/test_invshow" 'InvShowPur.APurchaseWithTaxesOnShow' 1366x768
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/inv/test_invshowadd" 'PurChallanTest.ChallansPageOnShow' 1366x768
ls "$OUT"/invshowpur*.png
