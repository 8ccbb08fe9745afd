#!/usr/bin/env bash
# Pictures of the time schedule's list and entry and of the synchronisation of debtors and
# creditors from another firm, on a virtual X server of 1366 x 768 under openbox (the windows'
# frames included). Usage: tests/forms/util/screenshot.sh <build folder> [out folder] (writes
# util_scheduler.png, util_scheduleradd.png and util_syncmaster.png). Needs the private server
# running.
set -euo pipefail
if [ "${1:-}" = "--inside" ]; then
  openbox >/dev/null 2>&1 &
  sleep 1
  ZAV_SCREENSHOT_DIR="$3" "$2" --gtest_filter='Scheduler.Picture:SyncMaster.Picture'
  exit 0
fi
BUILD=$(realpath "${1:?build folder}")
OUT=$(realpath -m "${2:-$BUILD}")
mkdir -p "$OUT"
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24" bash "$0" --inside "$BUILD/tests/forms/util/test_forms_util" "$OUT"
ls "$OUT"/util_scheduler.png "$OUT"/util_scheduleradd.png "$OUT"/util_syncmaster.png
