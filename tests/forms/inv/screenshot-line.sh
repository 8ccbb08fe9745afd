#!/usr/bin/env bash
# A picture of the line-item screen with two bundle rows, on a virtual X server.
# Usage: tests/forms/inv/screenshot-line.sh <build folder> [out.png]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/invshowprdadd.png}")
zav_test_shots ZAV_SCREENSHOT "$OUT" "$BUILD/tests/forms/inv/test_lineentry" 'LineTest.BundleRowsOnShow'
ls "$OUT"
