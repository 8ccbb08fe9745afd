#!/usr/bin/env bash
# A picture of the sales voucher entry with a new invoice, on a virtual X server.
# Usage: tests/forms/inv/screenshot-entry.sh <build folder> [out.png]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/invshowadd.png}")
zav_test_shots ZAV_SCREENSHOT "$OUT" "$BUILD/tests/forms/inv/test_invshowadd" 'EntryTest.NewInvoiceOnShow'
ls "$OUT"
