#!/usr/bin/env bash
# Pictures of the lot-wise unit despatch list and entry, and the page of a despatch meter report,
# on a virtual X server.
# Usage: tests/forms/inv/screenshot-lotdespatch.sh <build folder> [out folder]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/screens}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/inv/test_invshowadd" 'LotDespatch.OnShow' 1366x768
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/inv/test_forms_inv" 'DespatchMeterReportTest.BlockGrowthWeightsAndTpCounts' 1366x768
ls "$OUT"/invshowgreypgu*.png "$OUT"/meter_report_despatch.png
