#!/usr/bin/env bash
# Screenshot of the test entry screen with lookups and text boxes, one lookup open, on a
# virtual X server. Usage: tests/controls/screenshot-lookup.sh <build folder> [out.png]
set -euo pipefail
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/lookup-screen.png}")
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
ZAV_SCREENSHOT="$OUT" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
  "$BUILD/tests/controls/test_lookup" --gtest_filter='Narration.EntryScreenWithLookupsAndTextBoxes'
echo "$OUT"
