#!/usr/bin/env bash
# Pictures of Order Management with an action chosen and of Rate Update in Invoice, on a virtual
# X server of 1366 x 768.
# Usage: tests/forms/inv/screenshot-orders.sh <build folder> [out folder]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/orders-shots}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/inv/test_forms_inv" \
  'OrderMgmtTest.ChoosingAnActionThenNoKeepsItAndYesWrites:RateUpdScreenTest.ListsSlipLinesWithOnlyTheNewRateOpenAndSaves' 1366x768
ls "$OUT"
