#!/usr/bin/env bash
# Picture of the grey voucher list on a voucher found by its lot number, with its Find page and
# commands, on a virtual X server of 1366 x 768.
# Usage: tests/forms/inv/screenshot-greyfind.sh <build folder> [out.png]. Needs the private server running.
set -euo pipefail
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/invshowgrey-find.png}")
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
env ZAV_SCREENSHOT="$OUT" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24" \
  "$BUILD/tests/forms/inv/test_invshow" --gtest_filter='GreyActions.Finds'
ls "$OUT"
