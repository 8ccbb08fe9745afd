#!/usr/bin/env bash
# A picture of the yarn agency's voucher list on an order with its balances, on a virtual X
# server of 1366 x 768.
# Usage: tests/forms/inv/screenshot-aginvshow.sh <build folder> [out.png]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD/ag_invshow.png}")
zav_test_shots ZAV_SCREENSHOT "$OUT" "$BUILD/tests/forms/inv/test_invshowcmds" 'AgencyList.OrderWithBalancesOnShow' 1366x768
ls "$OUT"
