#!/usr/bin/env bash
# Pictures of entry screens opened fresh, their lookups standing on no master nobody chose: the
# consumable product entry over makes and groups, a cash receipt on a desktop that accepted no
# account yet, and the year-end Setup without parameters and with stored accounts its lists
# cannot hold, on a virtual X server. Usage: tests/forms/masters/screenshot-freshlookups.sh
# <build folder> [out folder] (writes masconsprdadd-fresh.png, accshowadd-fresh-receipt.png,
# yrend-setup-fresh.png and yrend-setup-unlisted.png). Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=$(realpath "${1:?build folder}")
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/masters/test_masters" 'ItemMasters.PictureOfAFreshConsumable' 1366x768
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/acc/test_forms_acc" 'CashEntry.ANewReceiptStartsOnTheAccountLastAcceptedElseEmptyAndAsked' 1366x768
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/util/test_forms_util" 'YearEnd.SetupStartsEmptyAndThePostingReadsWhatItSaved:YearEnd.SetupShowsNoneForStoredAccountsItsListsCannotHoldAndSavesNone' 1366x768
ls "$OUT"/masconsprdadd-fresh.png "$OUT"/accshowadd-fresh-receipt.png "$OUT"/yrend-setup-fresh.png "$OUT"/yrend-setup-unlisted.png
