#!/usr/bin/env bash
# Picture of the process house's job-work invoice line with chart and colour shown, on a virtual
# X server of 1366 x 768 under openbox (the window's frame included).
# Usage: tests/forms/inv/screenshot-procline.sh <build folder> [out.png]. Needs the private server running.
set -euo pipefail
if [ "${1:-}" = "--inside" ]; then
  openbox >/dev/null 2>&1 &
  sleep 1
  ZAV_SCREENSHOT="$3" "$2" --gtest_filter='ProcLineTest.Screenshot'
  exit 0
fi
BUILD=$(realpath "${1:?build folder}")
OUT=$(realpath -m "${2:-$BUILD/invshowprocprdadd-1366x768.png}")
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24" bash "$0" --inside "$BUILD/tests/forms/inv/test_lineentry" "$OUT"
ls "$OUT"
