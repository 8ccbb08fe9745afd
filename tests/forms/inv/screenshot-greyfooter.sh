#!/usr/bin/env bash
# Pictures of both footer pages of a stored grey purchase bill, on a virtual X server.
# Usage: tests/forms/inv/screenshot-greyfooter.sh <build folder> [out folder]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/screens}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/inv/test_invshowadd" 'GreyLines.FooterCalculatesAndPostsFromTheScreen' 1366x768
ls "$OUT"/invshowgreyadd-amounts.png "$OUT"/invshowgreyadd-lrdetails.png
