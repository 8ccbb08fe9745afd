#!/usr/bin/env bash
# Pictures of the inventory check list (its menu, the missing invoice, packing slip and party job
# checks), the entry tax register and the registers menu.
# Usage: tests/forms/invr/screenshot-invcheck.sh <build folder> [out folder] [display number]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
zav_wm_shots "${1:?build folder}" "${2:-$1}" "${3:-83}" test_invcheck=InventoryCheck.Pictures -- rptinvcheck rptmissingbills rptmissingslip rptmissingpjr registeretax acregister
