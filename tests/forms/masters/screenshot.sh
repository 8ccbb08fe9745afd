#!/usr/bin/env bash
# Pictures of the transporter list, the branch entry screen, the schedule list, the account entry
# screen (edit mode, a fully filled party), the account delete-and-merge screen after a check and
# the account list with a filter set and its panel filled, on a virtual X server.
# Usage: tests/forms/masters/screenshot.sh <build folder> [out folder]
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/masters/test_masters" 'SmallMasters.TransporterListAndBranchEntryOnScreen:Schedules.ListWithItsDetailsOnScreen:AccountEntry.AFullyFilledPartyInEditModeOnScreen:DelMergeScreens.AccountScreenAfterACheckOnScreen:AccountList.AFilteredListWithItsPanelOnScreen'
echo "$OUT/transporter-list.png $OUT/branch-entry.png $OUT/schedule-list.png $OUT/account-entry.png $OUT/masacc_delmrg.png $OUT/account-list.png"
