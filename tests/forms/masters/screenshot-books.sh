#!/usr/bin/env bash
# Pictures of the book entry screen's "Sales" page and of the book list on a virtual X server.
# Usage: tests/forms/masters/screenshot-books.sh <build folder> [out folder]
set -euo pipefail
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
mkdir -p "$OUT"
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
ZAV_SCREENSHOT_DIR="$OUT" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
  "$BUILD/tests/forms/masters/test_masters" --gtest_filter='Books.SalesPageAndBookListOnScreen'
echo "$OUT/book-entry-sales.png $OUT/book-list.png"
