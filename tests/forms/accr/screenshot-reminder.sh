#!/usr/bin/env bash
# Pictures of the payment reminder's options and of its screen with a party, and the printed
# letter, on a virtual X server of 1366 x 768. Usage: tests/forms/accr/screenshot-reminder.sh
# <build folder> [out folder] (writes due_reminder.png, due_remshow.png, reminder-letter.pdf and
# reminder-letter.png). Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/accr/test_forms_accr" 'Reminder.Picture' 1366x768
pdftoppm -png -r 80 -singlefile "$OUT"/reminder-letter.pdf "$OUT"/reminder-letter
ls "$OUT"/due_reminder.png "$OUT"/due_remshow.png "$OUT"/reminder-letter.png
