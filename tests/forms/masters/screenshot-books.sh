#!/usr/bin/env bash
# Pictures of the book entry screen's "Sales" page and of the book list on a virtual X server.
# Usage: tests/forms/masters/screenshot-books.sh <build folder> [out folder]
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/masters/test_masters" 'Books.SalesPageAndBookListOnScreen'
echo "$OUT/book-entry-sales.png $OUT/book-list.png"
