#!/usr/bin/env bash
# Pictures of "Master Print" and of "Sticker Printing" with selected stickers on a virtual X server,
# and the first pages of the lists' PDFs (fitted account list, bank details, credit limits).
# Usage: tests/forms/masters/screenshot-accountlists.sh <build folder> [out folder]
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/masters/test_masters" 'AccountLists.MasterPrintOnScreen:Stickers.SelectedRowsOnScreen:PrintedLists.*'
echo "$OUT/master-print.png $OUT/sticker-printing.png $OUT/accountlist-fitted.png $OUT/bankdetail-landscape.png $OUT/creditlimit-amounts.png"
