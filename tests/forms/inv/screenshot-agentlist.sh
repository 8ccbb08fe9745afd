#!/usr/bin/env bash
# A picture of the sales header with its Agent list open, on a virtual X server of 1366 x 768
# with a window manager. Usage: tests/forms/inv/screenshot-agentlist.sh <build folder> [out folder]
# (writes invshowadd-agentlist.png). Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=$(realpath "${1:?build folder}")
zav_wm_shots "$BUILD" "${2:-$BUILD}" "${ZAV_DISPLAY:-73}" 'forms/inv/test_invshowadd=EntryTest.TheAgentListOpensWholeOverTheWindow' -- invshowadd-agentlist
