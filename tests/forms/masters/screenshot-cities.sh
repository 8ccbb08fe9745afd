#!/usr/bin/env bash
# Pictures of the city entry screen with a directory search and of the agent list on a virtual X server.
# Usage: tests/forms/masters/screenshot-cities.sh <build folder> [out folder]
set -euo pipefail
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
mkdir -p "$OUT"
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
ZAV_SCREENSHOT_DIR="$OUT" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
  "$BUILD/tests/forms/masters/test_masters" --gtest_filter='Cities.EntryWithASearchResultOnScreen:Agents.ListOnScreen'
echo "$OUT/city-entry.png $OUT/agent-list.png"
