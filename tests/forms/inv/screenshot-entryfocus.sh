#!/usr/bin/env bash
# Pictures of where the keyboard is: the grey purchase header as it opens at the party, where
# Enter starts, and the dyeing batch after its header save, the focus on the marka lines' Add;
# on a virtual display of 1366 x 768 under openbox.
# Usage: tests/forms/inv/screenshot-entryfocus.sh <build folder> [out folder] [display number]. Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
zav_wm_shots "${1:?build folder}" "${2:-$1}" "${3:-75}" forms/inv/test_invshowadd=GreyEntry.EnterWalksTheHeaderFromTheParty \
  '../inv/test_forms_inv=JetBatchEntry.HeaderSaveHandsTheFocus*' -- greyheader-enter-party-1366x768 jetbatch-after-header-save-1366x768
