#!/usr/bin/env bash
# Screenshot of the test entry screen with lookups and text boxes, one lookup open, on a
# virtual X server. Usage: tests/controls/screenshot-lookup.sh <build folder> [out.png]
set -euo pipefail
. "$(dirname "$0")/../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/lookup-screen.png}")
zav_test_shots ZAV_SCREENSHOT "$OUT" "$BUILD/tests/controls/test_lookup" 'Narration.EntryScreenWithLookupsAndTextBoxes'
echo "$OUT"
