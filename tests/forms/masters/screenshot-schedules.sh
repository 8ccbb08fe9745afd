#!/usr/bin/env bash
# A picture of the schedule entry with the focus on "SET SECHEDULE AS" after Tab, at 1366 x 768
# under a window manager (writes schedule-entry-settype.png). Needs the private server running.
# Usage: tests/forms/masters/screenshot-schedules.sh <build folder> [out folder] [display number]
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
zav_wm_shots "${1:?build folder}" "${2:-$1}" "${3:-79}" forms/masters/test_masters=Schedules.TabAndEnterReachEveryFieldAndEscAsksFirst -- schedule-entry-settype
