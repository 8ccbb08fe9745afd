#!/usr/bin/env bash
# Pictures of the interest memo register and the sales register.
# Usage: tests/forms/invr/screenshot-memoregister.sh <build folder> [out folder] [display number]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
zav_wm_shots "${1:?build folder}" "${2:-$1}" "${3:-84}" test_forms_invr=MemoRegister.Pictures test_registerpur=RegisterPur.Pictures -- register_sdr registerSales
