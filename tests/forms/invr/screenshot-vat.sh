#!/usr/bin/env bash
# Pictures of the VAT returns (the VAT Centre, the 07-A annexure, its detailed register and input-credit
# layout, the purchase summary, 08-A, VAT 48 and the tax-category-wise screen in both modes).
# Usage: tests/forms/invr/screenshot-vat.sh <build folder> [out folder] [display number]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
zav_wm_shots "${1:?build folder}" "${2:-$1}" "${3:-86}" test_forms_invr=Vat.Pictures -- vatcnt vat07a vat07adetail vat07a_01072014 vat07summ vat08a vat48 vatpuroutofstate_pur vatpuroutofstate_sal
