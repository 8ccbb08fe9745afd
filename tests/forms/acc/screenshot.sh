#!/usr/bin/env bash
# Pictures of the opening balances list and of the opening bills of an account with a few
# rows, on a virtual X server. Usage: tests/forms/acc/screenshot.sh <build folder> [out folder]
# (writes accopbal.png and accbillopdue.png). Needs the private server running.
set -euo pipefail
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
mkdir -p "$OUT"
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
ZAV_SCREENSHOT_DIR="$OUT" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
  "$BUILD/tests/forms/acc/test_forms_acc" \
  --gtest_filter='AccScreens.ListShowsBranchOpeningsTotalsAndDifferences:AccScreens.OpeningBillsAddEditDeleteAndPostTheOpening'
ls "$OUT"/accopbal.png "$OUT"/accbillopdue.png
