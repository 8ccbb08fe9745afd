#!/usr/bin/env bash
# A picture of the combined memo line screen after a recalculation, on a virtual X server.
# Usage: tests/forms/inv/screenshot-memolines.sh <build folder> [out.png]. Needs the private
# server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/drshowprdadd.png}")
zav_test_shots ZAV_SCREENSHOT "$OUT" "$BUILD/tests/forms/inv/test_forms_inv" 'MemoLinesTest.CombinedLineLooksUpItsBillAndWorksOutTheInterest'
ls "$OUT"
