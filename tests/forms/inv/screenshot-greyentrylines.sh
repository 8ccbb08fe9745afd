#!/usr/bin/env bash
# The picture of a stored grey purchase with its lines and its deal label, on a virtual X server.
# Usage: tests/forms/inv/screenshot-greyentrylines.sh <build folder> [out folder]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/screens}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/inv/test_invshowadd" 'GreyLines.OnShowWithLines' 1366x768
ls "$OUT"/invshowgreyadd-lines.png
