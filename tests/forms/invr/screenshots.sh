#!/usr/bin/env bash
# Runs picture tests on a 1366 x 768 virtual X server with a window manager (openbox), so the
# windows have their frames, then lists the pictures they must have made.
# Usage: tests/forms/invr/screenshots.sh <build folder> <out folder> <display number>
#        <test program>=<test filter> ... -- <picture> ...
# (test programs relative to <build folder>/tests/forms/invr). Needs the private server running.
set -euo pipefail
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:?out folder}")
N=${3:?display number}
shift 3
runs=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do runs+=("$1"); shift; done
[ $# -gt 0 ] && shift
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
for r in "${runs[@]}"; do
  DISPLAY=":$N" ZAV_SCREENSHOT_DIR="$OUT" QT_QPA_PLATFORM=xcb "$BUILD/tests/forms/invr/${r%%=*}" --gtest_filter="${r#*=}"
done
for f in "$@"; do ls "$OUT"/$f.png; done
