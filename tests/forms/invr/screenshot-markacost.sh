#!/usr/bin/env bash
# Pictures of the charges summary, the average-cost screen and its feeding window with typed
# amounts on a virtual X server of 1366 x 768. Usage:
# tests/forms/invr/screenshot-markacost.sh <build folder> [out folder]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/invr/test_markacost" 'MarkaCost.Pictures' 1366x768
ls "$OUT"/anamchrgsum.png "$OUT"/anamarkatrdsal.png "$OUT"/anamarkatrdsal_masfeed.png
