#!/usr/bin/env bash
# Pictures of the transport bale summary with its bale range filled and of the stamp master
# list with two parties ticked, on a virtual X server of 1366 x 768. Usage:
# tests/forms/invr/screenshot.sh <build folder> [out folder] (writes tptbalesummary.png and
# stampmasterlist.png). Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/invr/test_forms_invr" 'BaleSummary.Picture:StampList.Picture' 1366x768
ls "$OUT"/tptbalesummary.png "$OUT"/stampmasterlist.png
