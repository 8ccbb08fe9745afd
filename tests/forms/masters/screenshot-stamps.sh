#!/usr/bin/env bash
# Picture of the stamp entry of many parties with its party list, on a virtual X server.
# Usage: tests/forms/masters/screenshot-stamps.sh <build folder> [out folder]
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/masters/test_masters" 'Stamps.StampEntryWithItsPartiesOnScreen'
echo "$OUT/masstampadd.png"
