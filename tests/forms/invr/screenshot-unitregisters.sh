#!/usr/bin/env bash
# Pictures of the unit registers and checks of a process house (the multiple challan register,
# the unit challan register, the missing unit challan and batch numbers, the party-wise L.R. report).
# Usage: tests/forms/invr/screenshot-unitregisters.sh <build folder> [out folder] [display number]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
zav_wm_shots "${1:?build folder}" "${2:-$1}" "${3:-78}" test_unitregisters=UnitRegisters.Pictures -- stk_cost_unitmultireg registerunitchallan 'rptmissing*' rpt_cost_lrpartywise
