#!/usr/bin/env bash
# The picture of the account ledger's View page gathered over two firms, on a virtual X server.
# Usage: tests/forms/accr/screenshot.sh <build folder> [out folder] (writes ledger-view.png).
# Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/accr/test_forms_accr" 'LedgerMixFirm.GathersTheFirmsWithOneRunningBalance'
ls "$OUT"/ledger-view.png
