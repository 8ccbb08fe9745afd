#!/usr/bin/env bash
# Picture of the job challan line against inward stock with an inward line found and the
# party's balance caption, on a virtual X server.
# Usage: tests/forms/inv/screenshot-inwardline.sh <build folder> [out.png]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/invshowprdadd_out_inward_stock.png}")
zav_test_shots ZAV_SCREENSHOT "$OUT" "$BUILD/tests/forms/inv/test_lineentry" 'SourceLineTest.InwardNumberProposes*' 1366x768
ls "$OUT"
