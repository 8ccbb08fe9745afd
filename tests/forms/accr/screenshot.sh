#!/usr/bin/env bash
# Pictures of the book report menu and the financial book on a virtual X server. Usage:
# tests/forms/accr/screenshot.sh <build folder> [out folder] (writes finbkslc.png and
# finbook.png). Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/accr/test_forms_accr" 'BookReports.Pictures'
ls "$OUT"/finbkslc.png "$OUT"/finbook.png
