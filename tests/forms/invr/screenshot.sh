#!/usr/bin/env bash
# Pictures of the transport bale summary with its bale range filled, of the stamp master list
# with two parties ticked, of the insurance register screen and of the transport bill feed, on
# a virtual X server of 1366 x 768. Usage: tests/forms/invr/screenshot.sh <build folder> [out
# folder] (writes tptbalesummary.png, stampmasterlist.png, insuranceregister.png and
# tptbillfeed.png). Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/invr/test_forms_invr" 'BaleSummary.Picture:StampList.Picture:InsuRegister.Picture' 1366x768
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/inv/test_forms_inv" 'BillFeed.Picture' 1366x768
ls "$OUT"/tptbalesummary.png "$OUT"/stampmasterlist.png "$OUT"/insuranceregister.png "$OUT"/tptbillfeed.png
# The felt finishing registers: a register screen, the sales register and its viewer.
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/invr/test_forms_invr" 'FeltRegisters.Pictures' 1366x768
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/invr/test_forms_invr" 'FeltRegisterViewer.Picture' 1366x768
ls "$OUT"/fltrpts_fltmasprd.png "$OUT"/ffp_salereg.png "$OUT"/ffp_salereg-viewer.png
# The packing-slip reports menu and its report screen in the stamp summary mode.
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/invr/test_forms_invr" 'PackingSlips.Picture' 1366x768
ls "$OUT"/packingslipmenu.png "$OUT"/packingslipreport.png
# The felt finish reports menu and the projection screen.
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/invr/test_forms_invr" 'FeltReports.Pictures' 1366x768
ls "$OUT"/fltrpts.png "$OUT"/fltrpts_saleproj.png
# The order report menu and the due register screen.
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/invr/test_forms_invr" 'OrderReports.Picture' 1366x768
ls "$OUT"/orderreportmenu.png "$OUT"/orderdueregister.png
# The order-bale report menu and the due and dispatched bale register screen.
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/invr/test_forms_invr" 'OrderBales.MenuCaptionsCarryTheBookWordWithoutABlank:OrderBales.Picture' 1366x768
ls "$OUT"/orderbalemenu.png "$OUT"/orderbaleregister.png
# The agent/party order-book quick report screen.
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/invr/test_forms_invr" 'QuickAgentOrders.Picture' 1366x768
ls "$OUT"/quickagentorder.png
# The quick reports menu, the party dispatch report screen and the pending L.R. screen.
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/invr/test_forms_invr" 'QuickDispatchReports.Picture' 1366x768
ls "$OUT"/quickrpt.png "$OUT"/quick_party_dispatch.png "$OUT"/quick_tpt_lr_pending.png
