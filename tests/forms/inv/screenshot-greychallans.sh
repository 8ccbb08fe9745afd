#!/usr/bin/env bash
# The pictures of a process bill's Challans page with challans ticked and of "G.D. Generate", on a
# virtual X server.
# Usage: tests/forms/inv/screenshot-greychallans.sh <build folder> [out folder]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/screens}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/inv/test_invshowadd" 'GdGeneration.ScreensShown' 1366x768
ls "$OUT"/invshowgreyadd-challans.png "$OUT"/gdgenerate.png
