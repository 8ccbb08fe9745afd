#!/usr/bin/env bash
# Pictures of the VAT returns (the VAT Centre, the 07-A annexure, its detailed register and input-credit
# layout, the purchase summary, 08-A, VAT 48 and the tax-category-wise screen in both modes)
# on a 1366 x 768 virtual X server with a window manager (openbox), so the windows have
# their frames. Usage: tests/forms/invr/screenshot-vat.sh <build folder> [out folder]
# [display number]. Needs the private server running.
set -euo pipefail
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
N=${3:-86}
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
DISPLAY=":$N" ZAV_SCREENSHOT_DIR="$OUT" QT_QPA_PLATFORM=xcb "$BUILD/tests/forms/invr/test_forms_invr" --gtest_filter='Vat.Pictures'
for f in vatcnt vat07a vat07adetail vat07a_01072014 vat07summ vat08a vat48 vatpuroutofstate_pur vatpuroutofstate_sal; do ls "$OUT/$f.png"; done
