#!/usr/bin/env bash
# Pictures of the account ledger's View page gathered over two firms, the outstanding options,
# the outstanding screen's detail grid, the book report menu and the financial book on a virtual X server of 1366 x 768. Usage:
# tests/forms/accr/screenshot.sh <build folder> [out folder] (writes ledger-view.png, ledger-print.png,
# duelist.png, finbkslc.png, finbook.png, book_daily_slip_bal.png, jcbbuk.png, dueshow3.png, legentsrch.png, dueshow3-mix-out.png, lgrsum.png, lgr_bal.png, due_lgr_recon.png, duelist_billrecdtl.png,
# osprint-question.png and osprint-viewer.png). Needs the private
# server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/accr/test_forms_accr" 'LedgerMixFirm.GathersTheFirmsWithOneRunningBalance:Duelist.Picture:BookReports.Pictures:Dueshow3.Picture:DueDmpViewer.Picture:LedgerSearch.Picture:MixDues.Picture:LedgerReports.Pictures:Recon.Picture:BillLedger.Picture' 1366x768
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/accr/test_forms_accr" 'LedgerPrinting.ListFiltersSortingsAndTheViewPageHandOver' 1366x768
ls "$OUT"/ledger-print.png
ls "$OUT"/ledger-view.png "$OUT"/duelist.png "$OUT"/finbkslc.png "$OUT"/finbook.png "$OUT"/book_daily_slip_bal.png "$OUT"/jcbbuk.png "$OUT"/dueshow3.png "$OUT"/legentsrch.png "$OUT"/dueshow3-mix-out.png "$OUT"/lgrsum.png "$OUT"/lgr_bal.png "$OUT"/due_lgr_recon.png "$OUT"/duelist_billrecdtl.png "$OUT"/osprint-question.png "$OUT"/osprint-viewer.png
