#!/usr/bin/env bash
# A picture of an invoice printed through the plain workbook template (its PDF page). Usage:
# tests/forms/inv/screenshot-workbook.sh <build folder> [out folder]. Needs the private server.
set -euo pipefail
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/printscreens}")
mkdir -p "$OUT"
ZAV_SCREENSHOT_DIR="$OUT" QT_QPA_PLATFORM=offscreen "$BUILD/tests/forms/inv/test_forms_inv" \
  --gtest_filter='WorkbookRunTest.PrintedInvoiceAsItsReaderSeesIt' >/dev/null
ls "$OUT"
