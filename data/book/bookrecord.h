#pragma once
// The book record: one row of `mbook` per voucher series. A book's kind (`type`) never changes;
// cash, bank, sales and purchase books carry the code of their kind, an other book one of the
// other-book codes, and a journal book J01. A book is written in two steps: the insert of what
// every book has, then the update of its kind's columns; a cash or bank book also owns one
// account in `mas` (its `id_mbook` the book, the book's `id_mas` that account), renamed and
// moved with every save and created again when it is gone. Readers use bookLocked() and
// journalBook(); the vouchers' own reads of a book stay theirs.
#include "decimal.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class Connection;

namespace book {

// Kind letters of `mbook.type`.
inline constexpr char16_t kCash = u'C', kBank = u'B', kSales = u'S', kPurchase = u'P', kOther = u'O', kJournal = u'J';

// The code a new book of the kind takes: CAS, BNK, SLI, PUR, OTH (an other book until its
// chosen code is stored), J01; empty for an unknown kind.
QString kindCode(QChar type);
// The word the book list groups by: CASH, BANK, SALES, PURCHASE, and OTHERS for every other kind.
QString kindWord(QChar type);
// The code of an other book saved without a chosen kind ("BILL TO BILL ADJUSTMENT").
inline const QString kDefaultOtherCode = QStringLiteral("ADJ");
// Other-book codes whose sub-kind is stored; the others store 0.
bool otherKeepsSubKind(const QString& code);

// The columns of each kind's page that a save takes from BookEntry::values (lower case).
const QStringList& pageColumns(QChar type);

struct BookEntry {
    qint64 id = 0;              // the book to change; 0 adds one
    QChar type;                 // the kind; an edit keeps the stored kind whatever this holds
    QString name;
    QString code;               // other books: the chosen code (empty: ADJ)
    QDate booklock;             // "Entry Lock Upto"; null: no lock
    bool newposting = false;    // stored for sales, purchase and other books only
    bool nongst = false;        // likewise
    bool inactive = false;
    // The page's columns (pageColumns()) by lower-case name: texts, numbers, ticks; dates
    // (bsliplock) as QDate. A column left out is stored empty.
    QVariantMap values;
    Decimal opbal;              // cash and bank: signed opening balance of an account the save creates
};

struct BookSaveResult {
    bool ok = false;
    qint64 id = 0;              // the book written
    qint64 account = 0;         // cash and bank: its account
    QString error;              // why it failed
};

// The statements of one save on `c`, inside the caller's transaction (the insert checked and its
// id read back before anything else is written); the edit audit when `id` is set. Nothing is
// shown; on failure the caller rolls back.
BookSaveResult write(Connection* c, const BookEntry& e, const QString& timeStmp);
// write() in a transaction of its own on the company connection; a failure is rolled back and
// shown as "Server Error".
BookSaveResult save(const BookEntry& e);

// The path stored for a file field: below the program folder relative with "/", else as chosen
// with "/". Stored paths name layouts and templates; they are never run.
QString storedPath(const QString& path);

// A lock date (YYYYMMDD, blank: none) locks vouchers dated on or before it; with `after2000`
// only a lock later than 1 April 2000 counts.
bool lockedBy(const QString& booklock, const QDate& date, bool after2000 = false);
// A voucher screen's refusal of a locked date: `lead` and the lock date, then the book and where
// its lock is changed.
QString lockRefusal(const QString& lead, const QString& bookName, const QDate& lock);
// The lock of book `id` on `date`; a book that cannot be read locks nothing.
bool bookLocked(qint64 id, const QDate& date, bool after2000 = false);
// Sets the lock of every book of every kind (a null date clears them). False when refused.
bool lockAllBooks(Connection* c, const QDate& upto);

// The journal book the journal vouchers use (code J01); 0 when there is none.
qint64 journalBook();

} // namespace book
