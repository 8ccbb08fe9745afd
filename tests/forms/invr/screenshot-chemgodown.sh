#!/usr/bin/env bash
# Pictures of the godown-wise colour and chemical stock menu and its three report screens on a
# virtual X server of 1366 x 768. Usage: tests/forms/invr/screenshot-chemgodown.sh <build folder> [out folder].
# Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/invr/test_chemgodown" \
  'ChemGodownReports.AbstractByHand:ChemGodownReports.ConsumptionByUnit:GodownIssueRegister.OneGodownAndAll:ChemGodownReports.MenuHands*' 1366x768
ls "$OUT"/stkrptchem_gdwn*.png "$OUT"/stklgrcprd_gdwn_all.png "$OUT"/registergdwnissue.png
