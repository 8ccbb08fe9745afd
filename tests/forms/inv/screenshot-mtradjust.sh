#!/usr/bin/env bash
# A picture of "Meter Report Adjustment" with ticked invoices and reports, on a virtual X server of
# 1366 x 768.
# Usage: tests/forms/inv/screenshot-mtradjust.sh <build folder> [out folder]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/mtradjust-shots}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/inv/test_forms_inv" 'MeterAdjustmentScreen.OffersTicksAndFigures' 1366x768
ls "$OUT"
