#!/usr/bin/env bash
# Pictures of the product-wise purchase analysis, the marka-wise menu and its three despatch
# screens on a virtual X server of 1366 x 768. Usage:
# tests/forms/invr/screenshot-markapurchase.sh <build folder> [out folder]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/invr/test_markapurchase" 'MarkaPurchase.MenuByCostCentre:MarkaDespatchTest.Pictures' 1366x768
ls "$OUT"/rptsalesmarkawise.png "$OUT"/anacprdpur.png "$OUT"/anamarkasal.png "$OUT"/anamarkasal_job.png "$OUT"/anamarkasalreg.png
