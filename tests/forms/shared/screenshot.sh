#!/usr/bin/env bash
# Pictures of a report screen and of the text register it shows, and of the import engine's
# progress box, on a virtual X server. Usage: tests/forms/shared/screenshot.sh <build folder>
# [out folder] (writes reportscreen.png, registerviewer.png, importprogress.png and
# missingnumbers-servererror.png). Needs the
# private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/shared/test_forms_shared" 'ReportScreenTest.Pictures:ImportRows.PictureOfTheProgressBox:MissingCheck.PictureOfARefusedRead'
ls "$OUT"/reportscreen.png "$OUT"/registerviewer.png "$OUT"/importprogress.png "$OUT"/missingnumbers-servererror.png
