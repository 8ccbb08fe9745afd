#!/usr/bin/env bash
# The picture of the outstanding options on a virtual X server of 1366 x 768.
# Usage: tests/forms/accr/screenshot.sh <build folder> [out folder] (writes duelist.png).
set -euo pipefail
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
mkdir -p "$OUT"
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
env ZAV_SCREENSHOT_DIR="$OUT" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24" \
  "$BUILD/tests/forms/accr/test_forms_accr" --gtest_filter='Duelist.Picture'
ls "$OUT"/duelist.png
