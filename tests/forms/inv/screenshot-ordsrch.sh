#!/usr/bin/env bash
# Pictures of the order searches with an order and its lines, on a virtual X server.
# Usage: tests/forms/inv/screenshot-ordsrch.sh <build folder> [out folder] (writes
# invordsrch.png and invordsrch_bales.png). Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/inv/test_forms_inv" 'OrderSearchTest.Picture:BaleOrderSearchTest.Picture' 1366x768
ls "$OUT"/invordsrch.png "$OUT"/invordsrch_bales.png
