#!/usr/bin/env bash
# Pictures of "TDS Calculated" (the four-row list read-only, the five-row list after the bill
# amount was changed) on a virtual X server.
# Usage: tests/forms/inv/screenshot-tdsview.sh <build folder> [folder].
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/inv/test_forms_inv" 'TdsViewTest.*' 1366x768
ls "$OUT"/tdsview*.png
