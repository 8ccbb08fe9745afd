#!/usr/bin/env bash
# Pictures of the sales voucher entry's lines with the footer and of its Challans page, on a
# virtual X server.
# Usage: tests/forms/inv/screenshot-lines.sh <build folder> [out folder]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT "$OUT/invshowadd-lines.png" "$BUILD/tests/forms/inv/test_invshowadd" 'FooterTest.EscCtrlNAndF12'
zav_test_shots ZAV_SCREENSHOT2 "$OUT/invshowadd-challans.png" "$BUILD/tests/forms/inv/test_invshowadd" 'FooterTest.EscCtrlNAndF12'
ls "$OUT"/invshowadd-lines.png "$OUT"/invshowadd-challans.png
