#!/usr/bin/env bash
# Pictures of the grey report list with a linked report selected, and of the report entry, on a
# virtual X server of 1366 x 768.
# Usage: tests/forms/inv/screenshot-greyrpt.sh <build folder> [out folder]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/greyrpt-shots}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/inv/test_forms_inv" \
  'GreyReports.LinkedReportsAreKeptAndFreeOnesAskBeforeTheDelete:GreyReports.EntryPicture' 1366x768
ls "$OUT"
