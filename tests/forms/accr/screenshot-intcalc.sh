#!/usr/bin/env bash
# A picture of the interest screen on a virtual X server of 1366 x 768. Usage:
# tests/forms/accr/screenshot-intcalc.sh <build folder> [out folder] (writes intcalc.png). Needs the
# private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/accr/test_forms_accr" 'Interest.Picture' 1366x768
ls "$OUT"/intcalc.png
