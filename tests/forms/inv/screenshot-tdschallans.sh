#!/usr/bin/env bash
# Pictures of the TDS challan list and the challan entry on a virtual X server.
# Usage: tests/forms/inv/screenshot-tdschallans.sh <build folder> [folder].
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/inv/test_forms_inv" 'TdsScreensTest.List*' 1366x768
ls "$OUT"/tdsshow*.png
