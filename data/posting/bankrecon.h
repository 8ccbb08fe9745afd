#pragma once
// The bank reconciliation of one bank book: its rows over a period with their clearing dates,
// the statement on a date (the balance as per the books, the deposits and issues the bank had
// not cleared by then, the balance as per the bank that follows), and the clearing date of one
// row set or cleared. A row counts as cleared on a date when its `clear` is not 0 and its
// clearing date is not after that date: a row whose `clear` is 0 is pending whatever `clrdate`
// holds (the voucher save writes the cheque or voucher date there).
#include "cashvoucher.h"
#include "decimal.h"
#include <QDate>
#include <QString>
#include <optional>

enum class ReconRows { Uncleared = 1, Cleared = 2, All = 3 };

// The book's rows (every branch) dated from `from` to `to` of the kind asked (uncleared: not
// cleared by `to`; cleared: cleared by `to`), in entry order,
// with the columns date (YYYYMMDD), vn, vndt, masname, narration, deposit, withdrawal, clrdate
// (empty when the row is pending), clear, storedclr (the stored clearing date, YYYYMMDD), amt and uid.
QString bankReconRowsSql(qint64 book, const QDate& from, const QDate& to, ReconRows rows);

struct BankReconFoot {
    Decimal books;      // balance as per the books on the date (money in the bank above 0)
    Decimal deposits;   // deposited up to the date, not cleared by it
    Decimal issues;     // issued up to the date, not cleared by it (as a positive figure)
    Decimal bank() const { return books - deposits + issues; }
};
// The statement of `book` on `to`, over every branch's rows. None when the server refused a read.
std::optional<BankReconFoot> bankReconFoot(const CashBook& book, const QDate& to);

// What the row looked like when it was listed: the update touches it only if it still does.
struct ReconSeen {
    qint64 uid = 0;
    QString date8;      // entry date
    Decimal amt;
    bool clear = false;
    QDate clrdate;      // as stored (may be empty)
};
enum class ReconOutcome { Done, BeforeEntry, Changed, Failed };
// Sets the row's clearing date to `on` with a non-zero `clear`, or (an empty `on`) makes it
// pending again (clear 0, clearing date 1 January 1990). One conditional update of the row of
// `book` as it was seen: Changed when another desktop changed or deleted it meanwhile;
// BeforeEntry (nothing written) for a clearing date before the entry date.
ReconOutcome setReconciled(qint64 book, const ReconSeen& seen, const QDate& on);

inline const QString kReconBeforeEntry = QStringLiteral("Clearing date cannot be before the entry date");
inline const QString kReconChanged =
    QStringLiteral("This entry was changed or deleted on another desktop meanwhile; the list is read again");
