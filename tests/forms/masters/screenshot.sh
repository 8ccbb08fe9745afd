#!/usr/bin/env bash
# Pictures of the transporter list, the branch entry screen, the schedule list, the account entry
# screen (edit mode, a fully filled party), the account delete-and-merge screen after a check and
# the account list with a filter set and its panel filled, on a virtual X server.
# Usage: tests/forms/masters/screenshot.sh <build folder> [out folder]
set -euo pipefail
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
mkdir -p "$OUT"
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
ZAV_SCREENSHOT_DIR="$OUT" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
  "$BUILD/tests/forms/masters/test_masters" --gtest_filter='SmallMasters.TransporterListAndBranchEntryOnScreen:Schedules.ListWithItsDetailsOnScreen:AccountEntry.AFullyFilledPartyInEditModeOnScreen:DelMergeScreens.AccountScreenAfterACheckOnScreen:AccountList.AFilteredListWithItsPanelOnScreen'
echo "$OUT/transporter-list.png $OUT/branch-entry.png $OUT/schedule-list.png $OUT/account-entry.png $OUT/masacc_delmrg.png $OUT/account-list.png"
