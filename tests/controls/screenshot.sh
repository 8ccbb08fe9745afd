#!/usr/bin/env bash
# Screenshot of the test screen built from the screen controls, on a virtual X server.
# Usage: tests/controls/screenshot.sh <build folder> [out.png]   (also writes out-menu.png)
set -euo pipefail
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/controls-screen.png}")
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
ZAV_SCREENSHOT="$OUT" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
  "$BUILD/tests/controls/test_controls" --gtest_filter='TestScreen.*'
echo "$OUT"
