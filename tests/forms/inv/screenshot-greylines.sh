#!/usr/bin/env bash
# Pictures of the grey line screen (a unit challan line) and the grey sales line (a bale of four
# pieces), on a virtual X server.
# Usage: tests/forms/inv/screenshot-greylines.sh <build folder> [out folder]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/greylines}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/inv/test_lineentry" 'GreyLineTest.Screenshots' 1366x768
ls "$OUT"
