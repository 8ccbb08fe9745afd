#!/usr/bin/env bash
# Screenshot of the test screen built from the screen controls, on a virtual X server.
# Usage: tests/controls/screenshot.sh <build folder> [out.png]   (also writes out-menu.png)
set -euo pipefail
. "$(dirname "$0")/../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/controls-screen.png}")
zav_test_shots ZAV_SCREENSHOT "$OUT" "$BUILD/tests/controls/test_controls" 'TestScreen.*'
echo "$OUT"
