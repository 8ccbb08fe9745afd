#pragma once
// Opening balances and opening bills of accounts.
//
// An account's opening in a branch is one `tmas` row (id = the account, id_mbrnch, opbal;
// credit positive), unique per account and branch, so every writer sets it with one upsert and
// two desktops never leave two rows. `mas.opbal` is the sum over the account's branches (0 with
// none). An account that keeps bill-wise outstanding may instead hold opening bills: `olgr` rows
// whose `uid` and `id_mbook` are both kOpeningUid; unless the setting OSDATEEFF is on, their sum
// in a branch is the branch opening.
//
// Every procedure here runs its statements inside one transaction on the company connection
// (joining the caller's when one is open, as a savepoint) and checks each one: on a failure
// nothing of the call stays, and the server's reason is in `error`. None of them shows a
// message; the screens do.
#include "decimal.h"
#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

// `uid` and `id_mbook` of every opening bill.
inline constexpr qint64 kOpeningUid = 999999999;

struct OpeningResult {
    bool ok = false;
    bool posted = false;        // tmas and mas.opbal were written (false: OSDATEEFF kept them)
    Decimal branchOpening;      // the branch opening written
    Decimal total;              // mas.opbal afterwards
    QString error;
};

// Posts an account's opening in a branch. With `net` (the net feed) the branch opening is that
// amount; without it the sum of the account's opening bills in the branch, and nothing is written
// while OSDATEEFF is on. Then mas.opbal = the sum over branches.
OpeningResult postOpening(qint64 account, qint64 branch, const std::optional<Decimal>& net = std::nullopt);

class Connection;
// Locks the account (its mas row, then its opening row of the branch, made at 0 when there is
// none) inside the open transaction: whoever reads an opening bills' sum, a branch opening or
// the account's total to write back takes this lock first.
bool lockOpening(Connection* c, qint64 account, qint64 branch);

// Removes every opening balance (tmas emptied, mas.opbal 0 on every account); opening bills stay.
OpeningResult deleteAllOpenings();

// One opening bill as the screens and the import write it.
struct OpeningBill {
    QString bn;                 // bill number as typed ("0" for an unadjusted receipt)
    QDate billDate;             // bndt
    QDate date;                 // olgr.date: the bill date, or the as-on date of an import
    Decimal amt;                // credit positive, debit negative
    qint64 agent = 0;           // id_magt
};

// A branch argument meaning every branch (a branch's own id may be 0, the head office).
inline constexpr qint64 kAllBranches = -1;
// The condition that finds an account's opening bills in a branch (or kAllBranches).
QString openingBillsWhere(qint64 account, qint64 branch);
// The condition that finds one opening bill for change and deletion: its trimmed bill number and
// bill date, account and branch (two bills of one number and date are found together).
QString openingBillWhere(qint64 account, qint64 branch, const QString& bn, const QDate& billDate);

// Reads an account's opening bills in a branch, ordered by bill date and number, into the local
// result set `cursor` (columns bn, bndt, absamt, cd, disc, intr, tds, amt, id_magt, date, euid;
// bndt a date, the first seven as the list shows them). Negative on failure.
int readOpeningBills(qint64 account, qint64 branch, const QString& cursor);

// Saves one opening bill in a branch and posts the opening, in one transaction. With `replace`
// the bill of that old number and date is deleted first (an edit).
struct ReplacedBill {
    QString bn;
    QDate billDate;
};
OpeningResult saveOpeningBill(qint64 account, qint64 branch, const OpeningBill& bill,
                              const std::optional<ReplacedBill>& replace = std::nullopt);
// Deletes the opening bill(s) of that number and date and posts the opening, in one transaction.
OpeningResult deleteOpeningBill(qint64 account, qint64 branch, const QString& bn, const QDate& billDate);

// Replaces all of an account's opening bills (every branch) by `bills` written in `branch`, and
// its openings (every branch) by `opening` in `branch` (none: no opening), in one transaction:
// the import from the older installation.
OpeningResult replaceOpenings(qint64 account, qint64 branch, const QVector<OpeningBill>& bills,
                              const std::optional<Decimal>& opening);
