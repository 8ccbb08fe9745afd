#!/usr/bin/env bash
# Pictures of the four process stock report screens on a virtual X server of 1366 x 768.
# Usage: tests/forms/invr/screenshot-processstock.sh <build folder> [out folder]. Needs the private
# server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/invr/test_processstock" 'ProcessStockReports.Pictures' 1366x768
ls "$OUT"/stkprocess*.png
