#!/usr/bin/env bash
# Pictures of the FIFO unit despatch list and of its entry's L.R. page, on a virtual X server.
# Usage: tests/forms/inv/screenshot-fifodespatch.sh <build folder> [out folder]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/screens}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/inv/test_invshowadd" 'FifoDespatch.OnShow' 1366x768
ls "$OUT"/*pgu_fifo-*.png
