#!/usr/bin/env bash
# Pictures of the interest memo register and the sales register on a 1366 x 768 virtual X server
# with a window manager (openbox), so the windows have their frames.
# Usage: tests/forms/invr/screenshot-memoregister.sh <build folder> [out folder] [display number].
# Needs the private server running.
set -euo pipefail
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
N=${3:-84}
mkdir -p "$OUT"
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
Xvfb ":$N" -screen 0 1366x768x24 >/dev/null 2>&1 &
XPID=$!
WPID=""
trap 'kill $WPID $XPID 2>/dev/null || true' EXIT
for _ in $(seq 50); do DISPLAY=":$N" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=":$N" openbox >/dev/null 2>&1 &
WPID=$!
sleep 1
DISPLAY=":$N" ZAV_SCREENSHOT_DIR="$OUT" QT_QPA_PLATFORM=xcb "$BUILD/tests/forms/invr/test_forms_invr" --gtest_filter='MemoRegister.Pictures'
DISPLAY=":$N" ZAV_SCREENSHOT_DIR="$OUT" QT_QPA_PLATFORM=xcb "$BUILD/tests/forms/invr/test_registerpur" --gtest_filter='RegisterPur.Pictures'
ls "$OUT"/register_sdr.png "$OUT"/registerSales.png
