#pragma once
// The bill-wise side of a cash or bank voucher: what the entry takes back from the bill-to-bill
// window (the bill list, the allowances, the discount text, the narration), a new part made
// without the window, the back-dated allowances of old bills, and at saving the voucher's
// bill-wise rows, the ledger rows of the adjustment accounts and the back-dated journal.
//
// The adjustment set (CashVoucher::idf1) and the back-dated table (CashVoucher::didf) are local
// sets of the olgr layout. The save works on copies of both, so after a refused save they are
// exactly as the window left them and a second save writes the same rows.
#include "cashvoucher.h"
#include "decimal.h"
#include <QDate>
#include <QString>

// What the walk over the adjustment set finds.
struct AdjustmentWalk {
    QString bills;              // trimmed numbers of the adjusted rows, ", " between them
    Decimal billsTotal;         // open amounts of the adjusted bills owed on the voucher's side, positive
    Decimal disc, intr, tds, scheme;
    bool oldBill = false;       // an adjusted row with an allowance dated before the year start
};
AdjustmentWalk walkAdjustment(const QString& set, bool receipt, const QDate& yearStart);

// "Dis:2.00%": the discount as a percentage of the bills' total; empty when either is 0.
QString discountText(const Decimal& disc, const Decimal& billsTotal);

// 1 April of the financial year of `d`.
QDate financialYearStart(const QDate& d);
// The date back-dated allowances post on: the voucher date with DISREMPOST, else the day
// before the year start.
QDate backDatePostingDate(const QDate& voucherDate);

// The back-dated table made empty (created with the olgr layout when it is not open).
bool emptyBackTable(const QString& backSet);
// Yes to old bills: the back-dated table becomes a copy of the whole adjustment set dated
// `postDate`, and the set's allowances (disc, intr, tds, bcomm, sretadj) become 0.
bool moveAllowancesBack(const QString& set, const QString& backSet, const QDate& postDate);

// Narration lines of 30 characters: each line in turn is trimmed and filled up with the next
// characters of `text`; what does not fit is dropped.
void fillNarration(QString (&lines)[4], const QString& text);
// An edit: " " and `discText` appended to the first line without "dis:" (any case) whose
// trimmed length is at most 20; nothing when there is no such line or no text.
void appendDiscountText(QString (&lines)[4], const QString& discText);

inline const QString kAlreadyAdjusted = QStringLiteral("Amount Already Adjusted, Plz open Adjust Bill to Bill");
// "Create New Part": the whole amount as one new part of `set` (created when not open), numbered
// from the party's parts of the day and never one the party already has. Refused (its message
// shown) when the set already holds an adjusted amount or cannot be made.
bool addNewPart(const QString& set, const QString& backSet, qint64 party, const QDate& date, bool receipt,
                const Decimal& amount);

// The bill-wise step of the save, inside its transaction: the voucher's bill-wise rows, the
// adjustment accounts' ledger rows (OSMULTIACS) and, with ISBKDTDISC, the back-dated journal
// (an edited voucher's old journal removed first). False stops the save (its message shown).
bool saveCashBillWise(const CashBook& book, const CashVoucher& v, qint64 uid);

inline const QString kNoJournalBook = QStringLiteral("Journal Book J01 not found, Back Date Posting not possible");
