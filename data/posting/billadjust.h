#pragma once
// Bill-to-bill adjustment vouchers of a book whose code is 'ADJ' (tbilladj): one voucher matches
// a party's open credit items against its open debit items, in the bill-to-bill window, and
// stores one bill-wise row (olgr) per matched item, settling it by the amount matched. The rows
// sum to 0 and touch one party only, so the voucher writes no ledger line and the party's ledger
// balance stays as it was; only its bill-wise outstanding changes.
#include "billdue.h"
#include <QDate>
#include <QString>

struct BillAdjVoucher {
    qint64 uid = 0;         // 0: a new voucher
    qint64 book = 0, party = 0;
    QDate date;
    qint64 vn = 0;          // the voucher's number, given by the save to a new voucher
    QString narration;
};

// The window's request for the voucher: the party's items dated up to the voucher date, nothing
// to place (credits matched against debits leave 0), subtype ADJ; a saved voucher restores its
// own matches.
BillDueRequest billAdjRequest(const BillAdjVoucher& v, const QString& set);

// The matches of the set: the adjusted rows' total of credit moved, and a refusal, empty when
// the set may be saved (something matched, credits equal debits to the paisa, no discount,
// interest, TDS or scheme, no item adjusted beyond its outstanding or on its own side).
struct BillAdjMatch {
    Decimal moved;
    int rows = 0;
    QString refusal;
};
BillAdjMatch billAdjMatch(const QString& set);

// Saves the voucher from the set in one transaction: the book's row locked (the number taken
// under it for a new voucher), a saved voucher's row locked and required, the party's items the
// set adjusts read again under the party's lock, then the header and the bill-wise rows (a saved
// voucher's old rows replaced, their ids kept). False with the message in `why`; nothing is then
// written and the set stands as it was.
bool saveBillAdjustment(BillAdjVoucher& v, const QString& set, QString* why);
// Deletes voucher `uid` of `book` with its bill-wise rows, logged, in one transaction. False with
// the message in `why`.
bool deleteBillAdjustment(qint64 book, qint64 uid, QString* why);

inline const QString kBillAdjNothing = QStringLiteral("No bill adjusted: adjust the party's bills first");
inline const QString kBillAdjUnbalanced = QStringLiteral("Amount Not Adjusted Completly ");
inline const QString kBillAdjAllowance =
    QStringLiteral("An adjustment settles the party's bills against each other only: remove the discount, interest, TDS and scheme");
inline const QString kBillAdjChanged =
    QStringLiteral("The party's bills were adjusted on another desktop meanwhile: the adjustment was not saved. Adjust the bills again.");
inline const QString kBillAdjGone = QStringLiteral("This voucher was deleted on another desktop meanwhile");
inline const QString kBillAdjFailed = QStringLiteral("Error updating Bill to Bill Entry");
