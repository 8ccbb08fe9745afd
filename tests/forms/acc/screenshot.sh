#!/usr/bin/env bash
# Pictures of the opening balances list, of the opening bills of an account with a few rows, of
# the bill-to-bill window with ticked bills, of a journal entry with three lines and of a GST
# payment in a bank book, of a bank book's list, the account book selection, the discount feed,
# the bank statement import after a run, the bank slip register, the slip entry and the slip
# search, on a virtual
# X server. Usage: tests/forms/acc/screenshot.sh <build
# folder> [out folder] (writes accopbal.png, accbillopdue.png, accbilldue.png, jrnlshowadd.png and
# accshowadd-gst-payment.png). Needs the private server running.
set -euo pipefail
. "$(dirname "$0")/../../support/screenshot-lib.sh"
BUILD=${1:?build folder}
OUT=$(realpath -m "${2:-$BUILD}")
zav_test_shots ZAV_SCREENSHOT_DIR "$OUT" "$BUILD/tests/forms/acc/test_forms_acc" 'AccScreens.ListShowsBranchOpeningsTotalsAndDifferences:AccScreens.OpeningBillsAddEditDeleteAndPostTheOpening:BillDue.PictureWithTickedBills:JournalScreens.LineProposalsBalanceTheJournal:CashEntry.PictureOfAGstPayment:CashBookList.ClearingDatesAndTheirOrder:AccountBookSelection.RulesSendEachTaskToItsScreen:DiscountFeed.BankBookListsEveryBranchCashBookOne:BankImportScreen.ImportFromTheBookListsTheRowsAfter:BankSlips.PayInSlipOfTheSelectedSlip:BankSlips.EntryProposesSavesAndWritesContraRows:BankSlipSearch.ListsEveryBookPendingWithTheSettledAndNoSlipWithoutParty'
ls "$OUT"/accopbal.png "$OUT"/accbillopdue.png "$OUT"/accbilldue.png "$OUT"/jrnlshowadd.png "$OUT"/accshowadd-gst-payment.png "$OUT"/accshow-bank.png "$OUT"/accbkslc.png "$OUT"/discfeedbulk.png "$OUT"/acc_bnkexcellimport.png "$OUT"/accbslip.png "$OUT"/accbslipadd.png "$OUT"/accbslipsrch.png
