#!/usr/bin/env bash
# A picture of a cash receipt typed through by Enter up to Save, on a virtual X server of
# 1366 x 768 with a window manager. Usage: tests/forms/acc/screenshot-enter.sh <build folder>
# [out folder] (writes accshowadd-enter-save.png). Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=$(realpath "${1:?build folder}")
zav_wm_shots "$BUILD" "${2:-$BUILD}" "${ZAV_DISPLAY:-73}" 'forms/acc/test_forms_acc=CashEntry.EnterGoesFromTheVoucherNumberToSave' -- accshowadd-enter-save
