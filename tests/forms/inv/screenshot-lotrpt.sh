#!/usr/bin/env bash
# Pictures of the lot-wise grey meter report entry with its receipt list, of its piece screen
# and of the report list, on a 1366 x 768 display with a window manager (the shared desktop
# tool's, display N).
# Usage: tests/forms/inv/screenshot-lotrpt.sh <build folder> <out folder> <N>. Needs the private
# server running and the desktop started (desktop start N).
set -euo pipefail
BUILD=$(realpath "${1:?build folder}")
OUT=$(realpath -m "${2:?out folder}")
mkdir -p "$OUT"
cp "$(dirname "$0")/../../../.zav/data.dsn" "$BUILD/bin/data.dsn"
cd "$BUILD"
DISPLAY=":${3:?display}" QT_QPA_PLATFORM=xcb ZAV_SCREENSHOT_DIR="$OUT" XDG_RUNTIME_DIR=$(mktemp -d) \
  "$BUILD/tests/forms/inv/test_forms_inv" --gtest_filter='LotReports.PieceScreen*:LotReportList.ListPicture'
ls "$OUT"
