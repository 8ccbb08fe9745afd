#!/usr/bin/env bash
# Pictures of the city entry screen with a directory search and of the agent list on a virtual X server.
# Usage: tests/forms/masters/screenshot-cities.sh <build folder> [out folder]
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/masters/test_masters" 'Cities.EntryWithASearchResultOnScreen:Agents.ListOnScreen'
echo "$OUT/city-entry.png $OUT/agent-list.png"
