#!/usr/bin/env bash
# Pictures of the alternate grey line form (a purchase line with its lot label) and the short
# job-receipt form, on a virtual X server.
# Usage: tests/forms/inv/screenshot-greyforms.sh <build folder> [out folder]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/greyforms}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/inv/test_lineentry" 'GreyFormTest.Screenshots' 1366x768
ls "$OUT"
