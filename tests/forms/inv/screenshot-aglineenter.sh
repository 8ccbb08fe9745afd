#!/usr/bin/env bash
# A picture of the agency line after Enter from the product through every box to Save, at
# 1366 x 768 under a window manager (writes ag_invshowprdadd-enter-to-save.png). Needs the
# private server running.
# Usage: tests/forms/inv/screenshot-aglineenter.sh <build folder> [out folder] [display number]
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
zav_wm_shots "${1:?build folder}" "${2:-$1}" "${3:-79}" forms/inv/test_invshowadd=AgencyLines.EnterGoesFromTheProductThroughEveryBoxToSave -- ag_invshowprdadd-enter-to-save
