#!/usr/bin/env bash
# Pictures of the policy list, the policy and line entries and the L.R. details screen, on a
# virtual X server. Usage: tests/forms/inv/screenshot-insurance.sh <build folder> [out folder]
# (writes insushow.png, insushowadd.png, insushowlineadd.png and updatelr.png). Needs the
# private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/inv/test_forms_inv" 'InsuranceScreenTest.Pictures:LrScreenTest.Picture' 1366x768
ls "$OUT"/insushow.png "$OUT"/insushowadd.png "$OUT"/insushowlineadd.png "$OUT"/updatelr.png
