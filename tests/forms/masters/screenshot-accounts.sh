#!/usr/bin/env bash
# Picture of the account list with a city and agent filter set and the panel filled, on a
# virtual X server.
# Usage: tests/forms/masters/screenshot-accounts.sh <build folder> [out folder]
set -euo pipefail
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
mkdir -p "$OUT"
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
ZAV_SCREENSHOT_DIR="$OUT" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
  "$BUILD/tests/forms/masters/test_masters" --gtest_filter='AccountList.AFilteredListWithItsPanelOnScreen'
echo "$OUT/account-list.png"
