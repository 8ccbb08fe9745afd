#!/usr/bin/env bash
# Pictures of the creditors' and debtors' FIFO outstanding with ageing on a virtual X server of
# 1366 x 768. Usage: tests/forms/invr/screenshot-fifoageing.sh <build folder> [out folder]
# (writes rptpurcrdfifo.png and rptmasfifolgr_os.png). Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/invr/test_forms_invr" 'FifoAgeingScreen.Picture' 1366x768
ls "$OUT"/rptpurcrdfifo.png "$OUT"/rptmasfifolgr_os.png
