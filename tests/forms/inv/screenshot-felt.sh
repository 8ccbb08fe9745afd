#!/usr/bin/env bash
# Pictures of the felt finish party report list (a report with lines), its entry and line window,
# and the report-to-invoice screen, on a virtual X server of 1366 x 768.
# Usage: tests/forms/inv/screenshot-felt.sh <build folder> [out folder]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/felt-shots}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/inv/test_forms_inv" \
  'FeltScreensTest.ListStepsReportsOfEqualDateAndNumberByUid:FeltScreensTest.LineWindowChecksSavesAndProposesTheNextOutNumber:FeltScreensTest.GenerationBillsTheChosenPartyOrNoneAndProposesTheNextNumber' 1366x768
ls "$OUT"
