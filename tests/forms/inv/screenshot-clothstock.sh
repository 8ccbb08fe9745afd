#!/usr/bin/env bash
# Pictures of the cloth stock entry list (an entry with lines) and of a cost-centre entry with its
# batch-wise line screen, on a virtual X server of 1366 x 768.
# Usage: tests/forms/inv/screenshot-clothstock.sh <build folder> [out folder]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/clothstock-shots}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/inv/test_forms_inv" \
  'ClothStockTest.ListStepsTheStageOfItsBookBranchAndYearOnly:ClothStockTest.CostCentreLinesKeepTheirPartyAndShowBatchAndLot' 1366x768
ls "$OUT"
