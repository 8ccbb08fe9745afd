#!/usr/bin/env bash
# A picture of the TDS register screen with its parties listed, on a virtual X server of
# 1366 x 768. Usage: tests/forms/invr/screenshot-tds.sh <build folder> [out folder] (writes
# tdsregister.png). Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/invr/test_tdsreports" 'TdsRegister.Picture' 1366x768
ls "$OUT"/tdsregister.png
