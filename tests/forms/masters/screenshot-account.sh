#!/usr/bin/env bash
# A picture of the account entry screen in edit mode for a fully filled party, on a virtual X server.
# Usage: tests/forms/masters/screenshot-account.sh <build folder> [out folder]
set -euo pipefail
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
mkdir -p "$OUT"
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
ZAV_SCREENSHOT_DIR="$OUT" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
  "$BUILD/tests/forms/masters/test_masters" --gtest_filter='AccountEntry.AFullyFilledPartyInEditModeOnScreen'
echo "$OUT/account-entry.png"
