#!/usr/bin/env bash
# Picture of the despatch line screen with a pending received line marked, on a virtual X server.
# Usage: tests/forms/inv/screenshot-gdline.sh <build folder> [out folder]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/gdline}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/inv/test_lineentry" 'GdLineTest.Screenshot' 1366x768
ls "$OUT"
